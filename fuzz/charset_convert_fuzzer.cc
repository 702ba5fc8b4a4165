// Feeds the input to the conversions of every compiled multi-byte and
// Unicode character set: the first byte picks the set, the rest is decoded
// character by character, counted, checked for well-formedness, converted
// to utf8mb4 and back, and case-converted. Every result must stay inside
// its buffer; utf8mb4 text that was well formed must come back unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "m_ctype_unicode.h"

extern CHARSET_INFO *const compiled_mb_collations[];

namespace {

size_t count_sets() {
  size_t n = 0;
  while (compiled_mb_collations[n]) n++;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const size_t sets = count_sets();
  if (size < 1) return 0;
  const CHARSET_INFO *cs = compiled_mb_collations[data[0] % sets];
  std::vector<char> text(data + 1, data + size);
  const char *b = text.data();
  const char *e = b + text.size();

  for (const uchar *p = reinterpret_cast<const uchar *>(b);
       p < reinterpret_cast<const uchar *>(e);) {
    my_wc_t wc;
    int res = cs->cset->mb_wc(cs, &wc, p, reinterpret_cast<const uchar *>(e));
    if (res > static_cast<int>(e - reinterpret_cast<const char *>(p))) abort();
    p += res > 0 ? res : 1;
  }
  int error;
  size_t ok = cs->cset->well_formed_len(cs, b, e, text.size(), &error);
  if (ok > text.size()) abort();
  cs->cset->numchars(cs, b, e);
  cs->cset->numcells(cs, b, e);

  // To utf8mb4 and back.
  const CHARSET_INFO *utf8 = &my_charset_utf8mb4_bin;
  uint errors;
  std::vector<char> wide(text.size() * 4 + 4);
  size_t n = my_convert(wide.data(), wide.size(), utf8, b, text.size(), cs,
                        &errors);
  if (n > wide.size()) abort();
  std::vector<char> back(n * 4 + 4);
  size_t m = my_convert(back.data(), back.size(), cs, wide.data(), n, utf8,
                        &errors);
  if (m > back.size()) abort();
  if (cs == utf8 && ok == text.size() &&
      (m != text.size() || (m && memcmp(back.data(), b, m) != 0)))
    abort();

  std::vector<char> upper(text.size() * cs->caseup_multiply + 1);
  std::vector<char> src(text);
  size_t u = cs->cset->caseup(cs, src.data(), src.size(), upper.data(),
                              upper.size() - 1);
  if (u > std::max(upper.size(), src.size())) abort();
  return 0;
}
