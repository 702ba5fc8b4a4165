/*
 * Checks the case tables, in which a character's toupper, tolower and sort values sit in a
 * 256-entry page chosen by wc >> 8. A page the table leaves out is a null pointer, and maxchar
 * bounds the page array. The tests check which pages are present and the values of chosen rows.
 * They also count mappings whose UTF-8 form grows, and compare the lookup functions with and
 * without the maxchar check. The last test shows how the sort lookup and the case lookups differ
 * for code points the table does not cover.
 */
#include <gtest/gtest.h>

#include <vector>

#include "m_ctype_unicode.h"

namespace {

// Scans page indexes 0 through maxchar >> 8 inclusive and keeps those with a non-null page: 256
// slots for a table with maxchar 0xFFFF.
std::vector<my_wc_t> present_pages(const MY_UNICASE_INFO &uni) {
  std::vector<my_wc_t> pages;
  for (my_wc_t p = 0; p <= uni.maxchar >> 8; p++)
    if (uni.page[p]) pages.push_back(p);
  return pages;
}

TEST(UnicaseTables, PagePresentAsListed) {
  using V = std::vector<my_wc_t>;
  V def = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x1E, 0x1F, 0x21, 0x24, 0xFF};
  EXPECT_EQ(present_pages(my_unicase_default), def);
  EXPECT_EQ(present_pages(my_unicase_mysql500), def);
  EXPECT_EQ(present_pages(my_unicase_turkish), def);
  EXPECT_EQ(present_pages(my_unicase_unicode520),
            (V{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x10, 0x1D, 0x1E, 0x1F,
               0x21, 0x24, 0x2C, 0x2D, 0xA6, 0xA7, 0xFF, 0x104}));
  EXPECT_EQ(present_pages(my_unicase_unicode900).size(), 24u);
  EXPECT_EQ(my_unicase_default.maxchar, 0xFFFFu);
  EXPECT_EQ(my_unicase_unicode520.maxchar, 0x10FFFFu);
}

TEST(UnicaseTables, TellingRows) {
  const MY_UNICASE_CHARACTER *p0 = my_unicase_default.page[0];
  // All upper- and lower-case Latin-1 A variants sort as plain A, 0x41.
  for (my_wc_t c = 0xC0; c <= 0xC5; c++) EXPECT_EQ(p0[c].sort, 0x41u) << c;
  for (my_wc_t c = 0xE0; c <= 0xE5; c++) EXPECT_EQ(p0[c].sort, 0x41u) << c;
  EXPECT_EQ(p0[0xE9].sort, 0x45u);
  EXPECT_EQ(p0[0xFF].sort, 0x59u);
  EXPECT_EQ(p0[0xDF].sort, 0x53u);
  // Æ and æ keep Æ's own value instead of folding to a Latin letter.
  EXPECT_EQ(p0[0xC6].sort, 0xC6u);
  EXPECT_EQ(p0[0xE6].sort, 0xC6u);
  EXPECT_EQ(p0[0xE4].toupper, 0xC4u);
  EXPECT_EQ(p0[0xC4].tolower, 0xE4u);
  const MY_UNICASE_CHARACTER &fffd = my_unicase_default.page[0xFF][0xFD];
  EXPECT_EQ(fffd.toupper, 0xFFFDu);
  EXPECT_EQ(fffd.tolower, 0xFFFDu);
  EXPECT_EQ(fffd.sort, 0xFFFDu);

  // mysql500 differs from the default only in ß's sort value.
  const MY_UNICASE_CHARACTER *m0 = my_unicase_mysql500.page[0];
  // Every entry of page 0 except ß must match the default in sort and toupper.
  for (int c = 0; c < 256; c++) {
    if (c == 0xDF) {
      EXPECT_EQ(m0[c].sort, 0xDFu);
      continue;
    }
    EXPECT_EQ(m0[c].sort, p0[c].sort);
    EXPECT_EQ(m0[c].toupper, p0[c].toupper);
  }
  const MY_UNICASE_CHARACTER *t0 = my_unicase_turkish.page[0];
  EXPECT_EQ(t0[0x49].tolower, 0x131u);
  EXPECT_EQ(t0[0x69].toupper, 0x130u);
  EXPECT_EQ(t0[0xDF].sort, 0xDFu);
  // The pointers are compared, not the contents, so the Turkish table shares the default's page 1
  // array.
  EXPECT_EQ(my_unicase_turkish.page[1], my_unicase_default.page[1]);
}

// UTF-8 byte count of a code point: 0x7F gives 1, 0x80 gives 2, 0x800 gives 3, 0x10000 gives 4.
size_t utf8_len(my_wc_t wc) {
  return wc < 0x80 ? 1 : wc < 0x800 ? 2 : wc < 0x10000 ? 3 : 4;
}

// Mappings whose UTF-8 form is longer than their source: the case-conversion
// multipliers of records using a table must cover them.
TEST(UnicaseTables, GrowingMappings) {
  // Counts the entries whose mapped code point needs more UTF-8 bytes than the source: Turkish
  // "i", 0x69 to 0x130, goes from one byte to two, and 0x23A to 0x2C65 goes from two bytes to
  // three.
  auto count = [](const MY_UNICASE_INFO &uni, bool upper) {
    int n = 0;
    for (my_wc_t p = 0; p <= uni.maxchar >> 8; p++) {
      if (!uni.page[p]) continue;
      for (int lo = 0; lo < 256; lo++) {
        my_wc_t wc = (p << 8) | lo;
        my_wc_t to = upper ? uni.page[p][lo].toupper : uni.page[p][lo].tolower;
        if (utf8_len(to) > utf8_len(wc)) n++;
      }
    }
    return n;
  };
  EXPECT_EQ(count(my_unicase_default, true), 0);
  EXPECT_EQ(count(my_unicase_default, false), 0);
  EXPECT_EQ(count(my_unicase_turkish, true), 1);
  EXPECT_EQ(count(my_unicase_turkish, false), 1);
  EXPECT_EQ(count(my_unicase_unicode520, true), 8);
  EXPECT_EQ(count(my_unicase_unicode520, false), 2);
  EXPECT_EQ(my_unicase_unicode520.page[0x02][0x3A].tolower, 0x2C65u);
}

// MY_CS_LOWER_SORT gives Ä the lower-case 0xE4 instead of 0x41; a code point on an absent page
// keeps its own value, and one above the default maxchar sorts as 0xFFFD.
TEST(UnicaseTables, SortValue) {
  EXPECT_EQ(my_tosort_unicode(&my_unicase_default, 0xE4, 0), 0x41u);
  EXPECT_EQ(my_tosort_unicode(&my_unicase_default, 0xC4, MY_CS_LOWER_SORT),
            0xE4u);
  EXPECT_EQ(my_tosort_unicode(&my_unicase_default, 0x4E00, 0), 0x4E00u);
  EXPECT_EQ(my_tosort_unicode(&my_unicase_default, 0x1F600, 0), 0xFFFDu);
  EXPECT_EQ(my_tosort_unicode(&my_unicase_unicode520, 0x10400, 0), 0x10400u);
  EXPECT_EQ(my_tosort_unicode(&my_unicase_unicode520, 0x10428, 0), 0x10400u);
  // Up to maxchar the look-up without the check is the same.
  for (const MY_UNICASE_INFO *uni :
       {&my_unicase_default, &my_unicase_unicode520}) {
    // my_tosort_unicode_within takes only the page array and skips the maxchar check, so it is
    // compared on every code point up to maxchar with both flag values; for the 5.2.0 table that
    // is 0x110000 code points per flag.
    for (uint flags : {0u, static_cast<uint>(MY_CS_LOWER_SORT)}) {
      for (my_wc_t wc = 0; wc <= uni->maxchar; wc++) {
        ASSERT_EQ(my_tosort_unicode_within(uni->page, wc, flags),
                  my_tosort_unicode(uni, wc, flags))
            << wc;
      }
    }
  }
}

// Unlike the sort value, a code point the table does not cover keeps its
// case: above maxchar as well as on a page the table leaves out.
TEST(UnicaseTables, UpperAndLowerCase) {
  // Above maxchar the default table returns 0x10428 unchanged here, whereas SortValue gives 0xFFFD
  // for such a code point.
  struct Case {
    const MY_UNICASE_INFO *uni;
    my_wc_t wc, upper, lower;
  };
  const Case cases[] = {
      {&my_unicase_default, 'a', 'A', 'a'},
      {&my_unicase_default, 0xC4, 0xC4, 0xE4},
      {&my_unicase_default, 0x4E00, 0x4E00, 0x4E00},   // absent page
      {&my_unicase_default, 0x10428, 0x10428, 0x10428},  // above maxchar
      {&my_unicase_turkish, 'i', 0x130, 'i'},
      {&my_unicase_unicode520, 0x10428, 0x10400, 0x10428},
      {&my_unicase_unicode520, 0x23A, 0x23A, 0x2C65},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(my_toupper_unicode(c.uni, c.wc), c.upper) << std::hex << c.wc;
    EXPECT_EQ(my_tolower_unicode(c.uni, c.wc), c.lower) << std::hex << c.wc;
  }
}

}  // namespace
