// Upper-case-first for tailored characters: their tertiary weights get the
// masks that the scanner puts on the table's own tertiary weights, so that
// tailored and untailored letters order upper case first alike.

#include "m_ctype_uca.h"
#include "strings/uca900_coll_param.h"
#include "strings/uca900_scanner.h"
#include "strings/uca900_tailoring.h"

namespace {

// Level l of element i sits (3*i+l)*stride entries past to, which matches the 256-wide rows of the
// table's pages when stride is 256.
struct Ce_ref {
  uint16 *to;
  size_t stride;
  uint16 &weight(size_t ce, int level) const {
    return to[(3 * ce + level) * stride];
  }
};

// The untailored elements of one code point.
size_t base_ces(my_wc_t wc, uint16 *out, size_t max_ces) {
  // The page index is the code point's high bits; a code point with no page gets its two implicit
  // elements instead.
  const uint16 *page = wc <= 0x10FFFF ? my_uca_v900.weights[wc >> 8] : nullptr;
  if (page == nullptr) {
    uca900_implicit_ces(wc, false, out);
    return 2;
  }
  // A page's first 256 entries hold element counts, and the weights follow in 256-wide rows, one
  // per element and level. Counts beyond max_ces are cut.
  const size_t count = std::min<size_t>(page[wc & 0xFF], max_ces);
  for (size_t i = 0; i < count; ++i) {
    for (int level = 0; level < 3; ++level)
      out[3 * i + level] = page[256 + (3 * i + level) * 256 + (wc & 0xFF)];
  }
  return count;
}

// Walks the elements, carrying the last mask seen onto unmasked tertiaries.
void spread_mask(const Ce_ref &ces, size_t num_ce, uint16 mask) {
  for (size_t i = 0; i < num_ce; ++i) {
    uint16 &tertiary = ces.weight(i, 2);
    // A tertiary above 0x100 already carries a case mask in its high byte; the nonzero tertiaries
    // after it take that mask.
    if (tertiary > 0x100)
      mask = tertiary & 0xFF00;
    else if (tertiary != 0)
      tertiary |= mask;
  }
}

}  // namespace

void change_weight_if_case_first(const MY_COLL_RULE &rule, uint16 *to,
                                 size_t stride, size_t num_ce,
                                 uint16 extra_ce_pri_base) {
  const Ce_ref ces{to, stride};
  for (size_t i = 0; i < num_ce; ++i) {
    // When the elements are already masked, only the spreading is needed.
    if (ces.weight(i, 2) > 0x100) {
      spread_mask(ces, num_ce, 0);
      return;
    }
  }
  // With a primary difference or a before-primary reset, one nonzero tailored primary is left out
  // of the count and skipped at the end.
  const bool shifted_primary = rule.before_level == 1 || rule.diff[0] != 0;
  size_t n_new = 0;
  for (size_t i = 0; i < num_ce; ++i) n_new += ces.weight(i, 0) != 0;
  if (shifted_primary && n_new > 0) --n_new;
  size_t n_base = 0;
  uint16 base[3 * 8];
  for (size_t r = 0; r < MY_UCA_MAX_CONTRACTION && rule.base[r]; ++r) {
    const size_t count = base_ces(rule.base[r], base, 8);
    for (size_t i = 0; i < count; ++i) n_base += base[3 * i] != 0;
  }
  // Each base primary may mask one tailored element. For example, 3 new and 2 base primaries give
  // a budget of 2, while 1 new and 2 base give 0.
  size_t budget = n_new >= n_base ? n_base : (n_new > 0 ? n_new - 1 : 0);
  bool upper = false;
  bool lower = false;
  uint16 mask = 0;
  size_t next = 0;
  for (size_t r = 0; r < MY_UCA_MAX_CONTRACTION && rule.base[r]; ++r) {
    const size_t count = base_ces(rule.base[r], base, 8);
    next = 0;
    for (size_t i = 0; i < count; ++i) {
      if (base[3 * i] == 0) continue;
      const bool is_upper = is_tertiary_weight_upper_case(base[3 * i + 2]);
      (is_upper ? upper : lower) = true;
      if (budget == 0) continue;
      while (next < num_ce && ces.weight(next, 0) == 0) ++next;
      if (next >= num_ce) continue;
      mask = is_upper ? CASE_FIRST_UPPER_MASK : CASE_FIRST_LOWER_MASK;
      ces.weight(next++, 2) |= mask;
      --budget;
    }
  }
  // With fewer new primaries than base ones, the last eligible element gets the combined case,
  // which is mixed when the base elements had both cases.
  if (n_new < n_base) {
    mask = upper && lower ? CASE_FIRST_MIXED_MASK
                          : upper ? CASE_FIRST_UPPER_MASK
                                  : CASE_FIRST_LOWER_MASK;
    size_t skip = shifted_primary ? 1 : 0;
    for (size_t i = num_ce; i-- > 0;) {
      const uint16 primary = ces.weight(i, 0);
      if (primary == 0 || primary >= extra_ce_pri_base) continue;
      if (skip-- > 0) continue;
      ces.weight(i, 2) |= mask;
      break;
    }
  }
  // The spread starts from the first element and carries the last mask onto the unmasked
  // tertiaries.
  spread_mask(ces, num_ce, mask);
}
