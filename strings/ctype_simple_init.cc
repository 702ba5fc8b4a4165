// The encoding tables of the 8-bit sets and their first-use completion:
// the code-point-to-byte ranges built from tab_to_uni.

#include <cstdlib>
#include <cstring>

#include "m_ctype.h"
#include "strings/ctype_one_byte.h"

namespace {

struct Uni_page {
  uint count;
  MY_UNI_IDX range;
};

// Fullest pages first, so that a conversion usually finds its range at
// the first try.
int compare_pages(const void *a, const void *b) {
  const Uni_page *p1 = static_cast<const Uni_page *>(a);
  const Uni_page *p2 = static_cast<const Uni_page *>(b);
  int diff = static_cast<int>(p2->count) - static_cast<int>(p1->count);
  return diff ? diff
              : static_cast<int>(p1->range.from) - static_cast<int>(p2->range.to);
}

void count_pages(const uint16 *to_uni, Uni_page *pages) {
  memset(pages, 0, sizeof(Uni_page) * 256);
  for (uint byte = 0; byte < 256; byte++) {
    uint16 wc = to_uni[byte];
    if (wc == 0 && byte != 0) continue;  // unmapped byte
    Uni_page *page = &pages[wc >> 8];
    if (page->count == 0 || wc < page->range.from) page->range.from = wc;
    if (page->count == 0 || wc > page->range.to) page->range.to = wc;
    page->count++;
  }
}

// The bytes of one page's code points; the lowest byte wins when two bytes
// map to one code point. Unmapped bytes (code point 0) stay out: U+0000 is
// byte 0, never an unmapped byte.
uchar *fill_page(MY_CHARSET_LOADER *loader, const uint16 *to_uni,
                 const MY_UNI_IDX &range) {
  size_t size = static_cast<size_t>(range.to - range.from) + 1;
  uchar *tab = static_cast<uchar *>(loader->once_alloc(size));
  if (tab == nullptr) return nullptr;
  memset(tab, 0, size);
  for (uint byte = 1; byte < 256; byte++) {
    uint16 wc = to_uni[byte];
    if (wc == 0) continue;
    if (wc >= range.from && wc <= range.to && tab[wc - range.from] == 0)
      tab[wc - range.from] = static_cast<uchar>(byte);
  }
  return tab;
}

}  // namespace

bool my_cset_init_8bit(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader) {
  cs->pad_char = ' ';
  cs->caseup_multiply = cs->casedn_multiply = 1;
  if (cs->tab_to_uni == nullptr) return true;

  Uni_page pages[256];
  count_pages(cs->tab_to_uni, pages);
  qsort(pages, 256, sizeof(Uni_page), compare_pages);

  uint used = 0;
  for (uint i = 0; i < 256 && pages[i].count; i++) {
    uchar *tab = fill_page(loader, cs->tab_to_uni, pages[i].range);
    if (tab == nullptr) return true;
    pages[i].range.tab = tab;
    used++;
  }
  size_t size = sizeof(MY_UNI_IDX) * (used + 1);
  MY_UNI_IDX *list = static_cast<MY_UNI_IDX *>(loader->once_alloc(size));
  if (list == nullptr) return true;
  memset(list, 0, size);
  for (uint i = 0; i < used; i++) list[i] = pages[i].range;
  cs->tab_from_uni = list;
  return false;
}

size_t my_well_formed_len_ascii(const CHARSET_INFO *, const char *b,
                                const char *e, size_t, int *error) {
  const char *start = b;
  while (b < e && static_cast<uchar>(*b) < 0x80) b++;
  *error = b < e;
  return static_cast<size_t>(b - start);
}

MY_CHARSET_HANDLER my_charset_8bit_handler = one_byte_charset_handler(
    my_cset_init_8bit, my_well_formed_len_8bit, my_mb_wc_8bit, my_wc_mb_8bit);

// The same with the ASCII well-formedness check.
MY_CHARSET_HANDLER my_charset_ascii_handler = one_byte_charset_handler(
    my_cset_init_8bit, my_well_formed_len_ascii, my_mb_wc_8bit, my_wc_mb_8bit);
