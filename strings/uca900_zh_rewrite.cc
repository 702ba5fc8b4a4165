// The Chinese order of every page that the pinyin pages do not replace:
// Han characters by pinyin first, then all scripts, then the rest.

#include <algorithm>

#include "strings/uca900_cjk_data.h"
#include "strings/uca900_coll_param.h"
#include "strings/uca900_tailoring.h"

uint16 zh_han_weight(my_wc_t wc) {
  const uint32(*begin)[2] = zh_han_to_single_weight;
  const uint32(*end)[2] = zh_han_to_single_weight + zh_han_weight_pairs;
  const uint32(*it)[2] = std::lower_bound(
      begin, end, wc,
      [](const uint32 pair[2], my_wc_t value) { return pair[0] < value; });
  return it != end && (*it)[0] == wc ? static_cast<uint16>((*it)[1]) : 0;
}

namespace {

bool replaced_by_han_page(size_t p) {
  return p >= MIN_ZH_HAN_PAGE && p <= MAX_ZH_HAN_PAGE &&
         zh_han_pages[p - MIN_ZH_HAN_PAGE] != nullptr;
}

// Rewrites the primaries of one code point's elements (column `low`).
void modify_zh_column(uint16 *page, unsigned low) {
  const unsigned count = page[low];
  uint16 *primary = page + 256 + low;
  for (unsigned i = 0; i < count; ++i) {
    uint16 &w = primary[3 * i * 256];
    if (w >= 0x1C47 && w <= 0x54A3) {
      w = static_cast<uint16>(w + (0xBDC4 - 0x1C47));
      continue;
    }
    if (w <= 0xFAFF) continue;
    if (w >= 0xFB40 && w <= 0xFBC1 && i + 1 < count) {
      // An implicit element pair: the code point it stands for may have a
      // pinyin weight (compatibility ideographs, radicals).
      const unsigned base = w <= 0xFB7F ? 0xFB40 : w <= 0xFBBF ? 0xFB80 : 0xFBC0;
      uint16 &next = primary[3 * (i + 1) * 256];
      const my_wc_t wc = (static_cast<my_wc_t>(w - base) << 15) | (next & 0x7FFF);
      const uint16 mapped = zh_han_weight(wc);
      if (mapped != 0) {
        w = mapped;
        next = 0;
      } else {
        w = change_zh_implicit(w);
      }
    } else {
      w = change_zh_implicit(w);
    }
    ++i;  // the second element of the pair keeps its weight
  }
}

}  // namespace

void modify_all_zh_pages(MY_UCA_INFO *dst) {
  const size_t npages = (dst->maxchar + 1) / 256;
  for (size_t p = 0; p < npages; ++p) {
    if (dst->weights[p] == nullptr || replaced_by_han_page(p)) continue;
    for (unsigned low = 0; low < 256; ++low)
      modify_zh_column(dst->weights[p], low);
  }
}
