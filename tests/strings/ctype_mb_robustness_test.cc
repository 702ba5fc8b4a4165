// Bad input never crashes: every operation of every multi-byte and Unicode
// record runs over random and deliberately broken byte strings, each in a
// buffer of exactly its size so that the address sanitizer sees any read
// past the end. On such strings the general and binary comparisons of the
// Unicode sets, which take faster roads where they can, give exactly what
// a plainly written comparison gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "m_ctype_unicode.h"
#include "tests/support/ctype_text.h"

extern CHARSET_INFO *const compiled_mb_collations[];

namespace {

// A heap copy of exactly the string's size.
struct Exact {
  explicit Exact(const std::string &s) : size(s.size()), buf(new char[s.size() + 1]) {
    memcpy(buf.get(), s.data(), s.size());
    buf[s.size()] = 0;
  }
  char *begin() const { return buf.get(); }
  char *end() const { return buf.get() + size; }
  const uchar *ubegin() const { return reinterpret_cast<const uchar *>(begin()); }
  const uchar *uend() const { return reinterpret_cast<const uchar *>(end()); }
  size_t size;
  std::unique_ptr<char[]> buf;
};

void exercise_encoding(const CHARSET_INFO *cs, const std::string &text) {
  Exact in(text);
  int error;
  const MY_CHARSET_HANDLER *h = cs->cset;
  for (const uchar *p = in.ubegin(); p < in.uend();) {
    my_wc_t wc;
    int res = h->mb_wc(cs, &wc, p, in.uend());
    int ctype;
    h->ctype(cs, &ctype, p, in.uend());
    if (h->ismbchar) h->ismbchar(cs, reinterpret_cast<const char *>(p), in.end());
    h->mbcharlen(cs, *p);
    if (res > 0) {
      uchar out[8];
      for (size_t room = 0; room <= 5; room++) h->wc_mb(cs, wc, out, out + room);
    }
    p += res > 0 ? res : 1;
  }
  h->numchars(cs, in.begin(), in.end());
  for (size_t n = 0; n < 6; n++) h->charpos(cs, in.begin(), in.end(), n);
  h->well_formed_len(cs, in.begin(), in.end(), 99, &error);
  h->lengthsp(cs, in.begin(), in.size);
  h->numcells(cs, in.begin(), in.end());
  h->scan(cs, in.begin(), in.end(), MY_SEQ_SPACES);

  // Case conversion: into a buffer sized as callers size it, and in place.
  size_t mult = cs->caseup_multiply > cs->casedn_multiply ? cs->caseup_multiply
                                                          : cs->casedn_multiply;
  Exact src(text);
  std::unique_ptr<char[]> dst(new char[text.size() * mult + 1]);
  h->caseup(cs, src.begin(), src.size, dst.get(), text.size() * mult);
  h->casedn(cs, src.begin(), src.size, dst.get(), text.size() * mult);
  if (cs->mbminlen == 1) {
    Exact str(text.substr(0, text.find('\0')));
    h->caseup_str(cs, str.begin());
    h->casedn_str(cs, str.begin());
  }

  const char *end = in.end();
  h->strntol(cs, in.begin(), in.size, 10, &end, &error);
  h->strntoull(cs, in.begin(), in.size, 16, &end, &error);
  h->strntod(cs, in.begin(), in.size, &end, &error);
  end = in.end();
  h->strtoll10(cs, in.begin(), &end, &error);
  h->strntoull10rnd(cs, in.begin(), in.size, 0, &end, &error);
}

void exercise_collation(const CHARSET_INFO *cs, const std::string &a,
                        const std::string &b) {
  Exact x(a), y(b);
  const MY_COLLATION_HANDLER *c = cs->coll;
  c->strnncoll(cs, x.ubegin(), x.size, y.ubegin(), y.size, false);
  c->strnncoll(cs, x.ubegin(), x.size, y.ubegin(), y.size, true);
  c->strnncollsp(cs, x.ubegin(), x.size, y.ubegin(), y.size);
  size_t keylen = c->strnxfrmlen(cs, x.size * cs->mbmaxlen);
  for (size_t room : {keylen, size_t{0}, size_t{1}, size_t{3}, size_t{7}}) {
    std::unique_ptr<uchar[]> key(new uchar[room + 1]);
    c->strnxfrm(cs, key.get(), room, static_cast<uint>(x.size), x.ubegin(),
                x.size, 0);
    c->strnxfrm(cs, key.get(), room, 2, x.ubegin(), x.size,
                MY_STRXFRM_PAD_TO_MAXLEN);
  }
  uint64 n1 = 1, n2 = 4;
  c->hash_sort(cs, x.ubegin(), x.size, &n1, &n2);
  c->wildcmp(cs, x.begin(), x.end(), y.begin(), y.end(), '\\', '_', '%');
  for (size_t res_length : {size_t{0}, size_t{1}, size_t{5}, size_t{16}}) {
    std::unique_ptr<char[]> min(new char[res_length + 1]);
    std::unique_ptr<char[]> max(new char[res_length + 1]);
    size_t min_len, max_len;
    c->like_range(cs, y.begin(), y.size, '\\', '_', '%', res_length,
                  min.get(), max.get(), &min_len, &max_len);
    EXPECT_LE(min_len, res_length);
    EXPECT_LE(max_len, res_length);
  }
  my_match_t match[2];
  c->strstr(cs, x.begin(), x.size, y.begin(), y.size, match, 2);
  std::string za = a.substr(0, a.find('\0')), zb = b.substr(0, b.find('\0'));
  c->strcasecmp(cs, za.c_str(), zb.c_str());
}

std::vector<std::string> broken_inputs() {
  return {
      "",
      "\xC3",                         // cut two-byte UTF-8
      "\xE2\x82",                     // cut three-byte
      "\xF0\x9F\x98",                 // cut four-byte
      "\xC0\x80",                     // overlong NUL
      "\xED\xA0\x80",                 // UTF-8 surrogate
      "\xF4\x90\x80\x80",             // above U+10FFFF
      "\xF8\x88\x80\x80\x80",         // five-byte form
      std::string("\xD8\x3D", 2),     // lone high surrogate (UTF-16)
      std::string("\xDC\x00\x00", 3), // lone low surrogate, odd length
      std::string("\x00\x11\x00\x00", 4),  // UTF-32 above U+10FFFF
      std::string("\xFF\xFF\xFF\xFF", 4),
      "\x8F\xA2",                     // cut EUC-JP three-byte
      "\x8E",                         // cut katakana prefix
      "@",                            // cut filename escape
      "@00",
      "a%\\",                         // pattern ending in the escape
      "%_%_",
      std::string("  \0 ", 4),
  };
}

TEST(CharsetRobustness, EveryOperationSurvivesBadInput) {
  std::mt19937 rng(20261214);
  std::vector<std::string> inputs = broken_inputs();
  for (int i = 0; i < 300; i++) {
    std::string s(rng() % 13, '\0');
    for (char &c : s) c = static_cast<char>(rng());
    inputs.push_back(s);
  }
  for (CHARSET_INFO *const *cs = compiled_mb_collations; *cs; cs++) {
    for (size_t i = 0; i < inputs.size(); i++) {
      exercise_encoding(*cs, inputs[i]);
      exercise_collation(*cs, inputs[i], inputs[(i * 7 + 3) % inputs.size()]);
    }
    // Code points far outside Unicode.
    uchar out[8];
    for (my_wc_t wc : {0x110000UL, 0x1FFFFFUL, 0x200000UL, 0xFFFFFFFFUL})
      (*cs)->cset->wc_mb(*cs, wc, out, out + sizeof(out));
  }
}

// The comparisons of the general and binary collations of the Unicode sets
// as plainly as they can be written: each character read with the set's
// mb_wc up to the true end, weighed by my_tosort_unicode.
class Plain_unicode_comparison {
 public:
  enum Mode { kPlain, kPrefix, kPadSpace };

  explicit Plain_unicode_comparison(const CHARSET_INFO *cs)
      : cs_(cs),
        utf8_(cs->mbminlen == 1),
        ucs2_(strcmp(cs->csname, "ucs2") == 0) {}

  int compare(std::string a, std::string b, Mode mode) const {
    // ucs2 pads whole units only: a final odd byte takes no part.
    if (mode == kPadSpace && ucs2_) {
      a.resize(a.size() & ~size_t{1});
      b.resize(b.size() & ~size_t{1});
    }
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
      my_wc_t x, y;
      int x_len = decode(a, i, &x);
      int y_len = decode(b, j, &y);
      if (x_len <= 0 || y_len <= 0) return bytes(a, i, b, j);
      x = weight(x);
      y = weight(y);
      if (x != y) return x > y ? 1 : -1;
      i += x_len;
      j += y_len;
    }
    if (mode == kPrefix)
      return static_cast<int>(j) - static_cast<int>(b.size());
    if (mode == kPlain)
      return static_cast<int>(a.size() - i) - static_cast<int>(b.size() - j);
    if (i < a.size()) return tail(a, i);
    return -tail(b, j);
  }

 private:
  int decode(const std::string &s, size_t at, my_wc_t *wc) const {
    const uchar *p = reinterpret_cast<const uchar *>(s.data());
    return cs_->cset->mb_wc(cs_, wc, p + at, p + s.size());
  }

  my_wc_t weight(my_wc_t wc) const {
    if (cs_->state & MY_CS_BINSORT) return wc;
    // Only the UTF-8 records honour MY_CS_LOWER_SORT.
    return my_tosort_unicode(cs_->caseinfo, wc, utf8_ ? cs_->state : 0);
  }

  // From the first character that does not decode: ucs2 decides by the
  // bytes there, the others by all the bytes left.
  int bytes(const std::string &a, size_t i, const std::string &b,
            size_t j) const {
    if (ucs2_) return static_cast<uchar>(a[i]) - static_cast<uchar>(b[j]);
    size_t a_left = a.size() - i, b_left = b.size() - j;
    size_t n = std::min(a_left, b_left);
    int cmp = n ? memcmp(a.data() + i, b.data() + j, n) : 0;
    return cmp ? cmp : static_cast<int>(a_left) - static_cast<int>(b_left);
  }

  // The longer string's rest against spaces: UTF-8 byte by byte, the
  // others by character, where one that does not decode ends as spaces.
  int tail(const std::string &s, size_t at) const {
    while (at < s.size()) {
      my_wc_t wc = static_cast<uchar>(s[at]);
      int len = 1;
      if (!utf8_ && (len = decode(s, at, &wc)) <= 0) return 0;
      if (wc != ' ') return wc < ' ' ? -1 : 1;
      at += len;
    }
    return 0;
  }

  const CHARSET_INFO *cs_;
  bool utf8_, ucs2_;
};

// What the strings of one set are made of: its characters around the
// space (the first four: padding), ASCII of both cases, Latin and Greek
// letters that fold, the end of the BMP and beyond; and bytes that start no
// character or are cut.
std::vector<std::string> pieces_of(const CHARSET_INFO *cs) {
  std::vector<std::string> pieces;
  for (my_wc_t wc : {0x20, 0x20, 0x1F, 0x21, 0x00, 0x09, 0x41, 0x61, 0x5A,
                     0x7A, 0x7F, 0xC0, 0xC4, 0xDF, 0xE4, 0x3A3, 0x3C3, 0x3BF,
                     0xFFFD, 0xFFFF, 0x10400, 0x10428, 0x1F600}) {
    uchar buf[8];
    int len = cs->cset->wc_mb(cs, wc, buf, buf + sizeof(buf));
    if (len > 0) pieces.emplace_back(reinterpret_cast<char *>(buf), len);
  }
  for (const std::string &bad :
       {std::string("\0", 1), std::string(" "), std::string("\xFF"),
        std::string("\xC3"), std::string("\xD8\x3D"),
        std::string("\xDC\x00", 2), std::string("\xED\xA0\x80"),
        std::string("\x00\x11\x00\x00", 4)})
    pieces.push_back(bad);
  return pieces;
}

std::string random_text(const std::vector<std::string> &pieces,
                        std::mt19937 &rng) {
  std::string s;
  for (size_t n = rng() % 24; n > 0; n--) s += pieces[rng() % pieces.size()];
  return s;
}

// A string that shares a with a prefix: a itself, padded, cut anywhere
// (through a character too), longer, one byte changed, or unrelated.
std::string variant_of(const std::string &a,
                       const std::vector<std::string> &pieces,
                       std::mt19937 &rng) {
  std::string b = a;
  switch (rng() % 6) {
    case 0:
      break;
    case 1:
      for (size_t n = rng() % 9; n > 0; n--) b += pieces[rng() % 4];
      break;
    case 2:
      b.resize(a.empty() ? 0 : rng() % a.size());
      break;
    case 3:
      b += random_text(pieces, rng);
      break;
    case 4:
      if (!b.empty()) b[rng() % b.size()] ^= static_cast<char>(1 << rng() % 8);
      break;
    default:
      b = random_text(pieces, rng);
  }
  return b;
}

int library_compare(const CHARSET_INFO *cs, const std::string &a,
                    const std::string &b, Plain_unicode_comparison::Mode mode) {
  Exact x(a), y(b);
  if (mode == Plain_unicode_comparison::kPadSpace)
    return cs->coll->strnncollsp(cs, x.ubegin(), x.size, y.ubegin(), y.size);
  return cs->coll->strnncoll(cs, x.ubegin(), x.size, y.ubegin(), y.size,
                             mode == Plain_unicode_comparison::kPrefix);
}

// utf16le's reader, but not the function the utf16 comparisons know.
int utf16_unknown_reader(const CHARSET_INFO *cs, my_wc_t *wc, const uchar *s,
                         const uchar *e) {
  return my_charset_utf16le_bin.cset->mb_wc(cs, wc, s, e);
}

// A copy of a record under another name, with another case table or reader.
CHARSET_INFO record_with(const CHARSET_INFO &record, const char *name,
                         const MY_UNICASE_INFO *caseinfo,
                         MY_CHARSET_HANDLER *cset) {
  CHARSET_INFO copy = record;
  copy.m_coll_name = name;
  copy.caseinfo = caseinfo;
  copy.cset = cset;
  return copy;
}

TEST(CharsetRobustness, UnicodeComparisonsMatchAPlainReading) {
  // The records as compiled; two with a table that reaches U+10FFFF, so
  // that the sets beyond the BMP are weighed without the maxchar check;
  // and utf16le with a reader the comparisons must call through the record.
  const MY_UNICASE_INFO *u520 = &my_unicase_unicode520;
  MY_CHARSET_HANDLER unknown = *my_charset_utf16le_bin.cset;
  unknown.mb_wc = utf16_unknown_reader;
  const CHARSET_INFO &mb4 = my_charset_utf8mb4_general_ci;
  const CHARSET_INFO &le = my_charset_utf16le_general_ci;
  const CHARSET_INFO &le_bin = my_charset_utf16le_bin;
  const CHARSET_INFO mb4_520 =
      record_with(mb4, "utf8mb4_general_ci (5.2.0)", u520, mb4.cset);
  const CHARSET_INFO le_520 =
      record_with(le, "utf16le_general_ci (5.2.0)", u520, le.cset);
  const CHARSET_INFO le_unknown = record_with(
      le, "utf16le_general_ci (unknown reader)", le.caseinfo, &unknown);
  const CHARSET_INFO le_bin_unknown = record_with(
      le_bin, "utf16le_bin (unknown reader)", le_bin.caseinfo, &unknown);
  const CHARSET_INFO *const collations[] = {
      &my_charset_ucs2_general_ci,    &my_charset_ucs2_bin,
      &my_charset_ucs2_general_mysql500_ci,
      &my_charset_utf8mb3_general_ci, &my_charset_utf8mb3_tolower_ci,
      &my_charset_utf8mb3_general_mysql500_ci,
      &my_charset_utf8mb4_general_ci, &mb4_520,
      &my_charset_utf16_general_ci,   &my_charset_utf16_bin,
      &my_charset_utf16le_general_ci, &my_charset_utf16le_bin,
      &le_520,                        &le_unknown,
      &le_bin_unknown,                &my_charset_utf32_general_ci,
      &my_charset_utf32_bin};
  const Plain_unicode_comparison::Mode modes[] = {
      Plain_unicode_comparison::kPlain, Plain_unicode_comparison::kPrefix,
      Plain_unicode_comparison::kPadSpace};
  std::mt19937 rng(20260101);
  for (const CHARSET_INFO *cs : collations) {
    SCOPED_TRACE(cs->m_coll_name);
    const Plain_unicode_comparison plain(cs);
    const std::vector<std::string> pieces = pieces_of(cs);
    std::vector<std::string> texts = broken_inputs();
    for (int i = 0; i < 1500; i++) texts.push_back(random_text(pieces, rng));
    for (const std::string &a : texts) {
      const std::string b = variant_of(a, pieces, rng);
      for (auto mode : modes) {
        ASSERT_EQ(library_compare(cs, a, b, mode), plain.compare(a, b, mode))
            << mode << " " << test_support::hex(a) << " / "
            << test_support::hex(b);
        ASSERT_EQ(library_compare(cs, b, a, mode), plain.compare(b, a, mode))
            << mode << " " << test_support::hex(b) << " / "
            << test_support::hex(a);
      }
    }
  }
}

}  // namespace
