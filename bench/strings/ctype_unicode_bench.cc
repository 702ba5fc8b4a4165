// Speed of the UTF-8 conversions and the utf8mb4 general comparison, each
// beside the fairest baseline on the same bytes: a plain loop that touches
// every byte once, and glibc iconv for conversion between sets.

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "m_ctype.h"
#include "m_ctype_unicode.h"

namespace {

// Mixed text: mostly ASCII with Latin-1 letters, some CJK and emoji.
std::string mixed_utf8(size_t bytes) {
  int error;
  const char *pieces[] = {"The quick brown fox ", "\xC3\xA4\xC3\xB6\xC3\xBC ",
                          "jumps over ", "\xE4\xB8\x80\xE4\xBA\x8C ",
                          "the lazy dog. ", "\xF0\x9F\x98\x80 "};
  std::string s;
  // Whole pieces are appended until the size reaches `bytes`. The result can therefore overshoot
  // by up to the longest piece, which is 20 bytes.
  for (size_t i = 0; s.size() < bytes; i++) s += pieces[i % 6];
  // Keeps the prefix that utf8mb4 reports as well formed, with at most s.size() characters
  // allowed.
  s.resize(my_charset_utf8mb4_bin.cset->well_formed_len(
      &my_charset_utf8mb4_bin, s.data(), s.data() + s.size(), s.size(),
      &error));
  return s;
}

// Text that latin1 can hold in full.
std::string latin_utf8(size_t bytes) {
  std::string s;
  while (s.size() < bytes) s += "Gr\xC3\xBC\xC3\x9F Gott, caf\xC3\xA9 na\xC3\xAFve ";
  // The length is cut to an even number of bytes. For kBytes = 65536 the parity step drops
  // nothing, so only the overshoot of the last repetition is removed.
  return s.substr(0, bytes - bytes % 2);
}

// Each benchmark input is 64 KiB before the builders adjust its length.
const size_t kBytes = 64 * 1024;

std::vector<char> latin1_text(size_t bytes) {
  std::string u = latin_utf8(bytes);
  // Latin-1 never needs more bytes than the UTF-8 it comes from, so u.size() bytes are enough. The
  // resize keeps only the count that my_convert returns.
  std::vector<char> latin(u.size());
  uint errors;
  latin.resize(my_convert(latin.data(), latin.size(), &my_charset_latin1,
                          u.data(), u.size(), &my_charset_utf8mb4_bin,
                          &errors));
  return latin;
}

// Converts `in` with glibc iconv once per iteration.
void run_iconv(benchmark::State &state, const char *to, const char *from,
               std::vector<char> in) {
  // Four output bytes per input byte cover the largest UTF-8 expansion of a single-byte source.
  std::vector<char> out(in.size() * 4);
  iconv_t cd = iconv_open(to, from);
  for (auto _ : state) {
    char *ip = in.data();
    size_t inleft = in.size();
    char *op = out.data();
    size_t outleft = out.size();
    // Resets the conversion state so that every iteration converts from the initial state,
    // independent of the previous pass.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv(cd, &ip, &inleft, &op, &outleft);
    // Keeping the final output pointer observable stops the conversion from being discarded.
    benchmark::DoNotOptimize(op);
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * in.size());
}

void BM_PlainByteLoop(benchmark::State &state) {
  std::string s = mixed_utf8(kBytes);
  for (auto _ : state) {
    uint64 sum = 0;
    // Summing the bytes forces exactly one read of each byte, the least work any conversion over
    // the same text must do.
    for (unsigned char c : s) sum += c;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * s.size());
}
BENCHMARK(BM_PlainByteLoop);

void BM_Utf8mb4_mb_wc(benchmark::State &state) {
  const CHARSET_INFO *cs = &my_charset_utf8mb4_general_ci;
  std::string s = mixed_utf8(kBytes);
  const uchar *b = reinterpret_cast<const uchar *>(s.data());
  const uchar *e = b + s.size();
  for (auto _ : state) {
    my_wc_t sum = 0, wc;
    // mb_wc returns the byte length of the character it decoded. The text was trimmed to a
    // well-formed prefix, so the loop advances through every character up to e.
    for (const uchar *p = b; p < e;) {
      int res = cs->cset->mb_wc(cs, &wc, p, e);
      p += res;
      sum += wc;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * s.size());
}
BENCHMARK(BM_Utf8mb4_mb_wc);

void BM_Utf8mb4_wc_mb(benchmark::State &state) {
  const CHARSET_INFO *cs = &my_charset_utf8mb4_general_ci;
  std::string s = mixed_utf8(kBytes);
  std::vector<my_wc_t> wcs;
  const uchar *b = reinterpret_cast<const uchar *>(s.data());
  // The code points are decoded once, outside the timed loop, so the timing covers only the
  // encoding step.
  for (const uchar *p = b; p < b + s.size();) {
    my_wc_t wc;
    p += cs->cset->mb_wc(cs, &wc, p, b + s.size());
    wcs.push_back(wc);
  }
  // Re-encoding the same code points yields the original bytes, so s.size() is exactly enough
  // room.
  std::vector<uchar> out(s.size());
  for (auto _ : state) {
    uchar *d = out.data();
    uchar *de = d + out.size();
    // wc_mb returns the number of bytes it wrote, and de bounds every write.
    for (my_wc_t wc : wcs) d += cs->cset->wc_mb(cs, wc, d, de);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(state.iterations() * s.size());
}
BENCHMARK(BM_Utf8mb4_wc_mb);

void BM_MyConvert_Utf8mb4ToLatin1(benchmark::State &state) {
  std::string s = latin_utf8(kBytes);
  std::vector<char> out(s.size());
  uint errors;
  for (auto _ : state) {
    size_t n = my_convert(out.data(), out.size(), &my_charset_latin1, s.data(),
                          s.size(), &my_charset_utf8mb4_bin, &errors);
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(state.iterations() * s.size());
}
BENCHMARK(BM_MyConvert_Utf8mb4ToLatin1);

void BM_Iconv_Utf8ToCp1252(benchmark::State &state) {
  std::string s = latin_utf8(kBytes);
  // run_iconv takes its input by value, so the byte vector is built here from the string.
  run_iconv(state, "CP1252", "UTF-8", std::vector<char>(s.begin(), s.end()));
}
BENCHMARK(BM_Iconv_Utf8ToCp1252);

void BM_MyConvert_Latin1ToUtf8mb4(benchmark::State &state) {
  std::vector<char> latin = latin1_text(kBytes);
  // Each Latin-1 byte becomes one or two UTF-8 bytes, so four per byte leaves ample room.
  std::vector<char> out(latin.size() * 4);
  uint errors;
  for (auto _ : state) {
    size_t m = my_convert(out.data(), out.size(), &my_charset_utf8mb4_bin,
                          latin.data(), latin.size(), &my_charset_latin1,
                          &errors);
    benchmark::DoNotOptimize(m);
  }
  state.SetBytesProcessed(state.iterations() * latin.size());
}
BENCHMARK(BM_MyConvert_Latin1ToUtf8mb4);

void BM_Iconv_Cp1252ToUtf8(benchmark::State &state) {
  run_iconv(state, "UTF-8", "CP1252", latin1_text(kBytes));
}
BENCHMARK(BM_Iconv_Cp1252ToUtf8);

// Two equal strings but for the case of the last letter: the comparison
// walks them whole.
void BM_Strnncollsp_Utf8mb4GeneralCi(benchmark::State &state) {
  const CHARSET_INFO *cs = &my_charset_utf8mb4_general_ci;
  // The appended 'x' makes the last byte ASCII. Changing its case therefore alters a single byte
  // without touching any multi-byte sequence.
  std::string a = mixed_utf8(kBytes) + "x";
  std::string b = a;
  b.back() = 'X';
  for (auto _ : state) {
    // Under the case-insensitive collation 'x' and 'X' weigh the same. No difference shows up
    // before the end, so the whole string is walked.
    int r = cs->coll->strnncollsp(cs, reinterpret_cast<const uchar *>(a.data()),
                                  a.size(),
                                  reinterpret_cast<const uchar *>(b.data()),
                                  b.size());
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(state.iterations() * a.size());
}
BENCHMARK(BM_Strnncollsp_Utf8mb4GeneralCi);

// The baseline: comparing the same bytes through a byte-by-byte loop.
void BM_PlainCompareLoop(benchmark::State &state) {
  std::string a = mixed_utf8(kBytes) + "x";
  std::string b = a;
  b.back() = 'X';
  for (auto _ : state) {
    int r = 0;
    // The loop stops at the first differing byte, which is the last one, so it also reads every
    // byte. r ends as 'x' - 'X' = 32.
    for (size_t i = 0; i < a.size() && !r; i++)
      r = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(state.iterations() * a.size());
}
BENCHMARK(BM_PlainCompareLoop);

}  // namespace
