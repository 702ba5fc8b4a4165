// The UCA and gb18030 collations through the registry: found by id and
// name, completed on first use, released and completed again.

#include <gtest/gtest.h>

#include <cstring>

#include "m_ctype.h"
#include "my_sys.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::compare;

TEST(CharsetUca, FoundByIdAndName) {
  const struct {
    const char *name;
    uint id;
  } cases[] = {{"utf16_unicode_ci", 101},       {"ucs2_vietnamese_ci", 151},
               {"utf32_unicode_520_ci", 182},   {"UTF8_UNICODE_CI", 192},
               {"utf8mb3_german2_ci", 212},     {"utf8mb4_unicode_ci", 224},
               {"utf8mb4_unicode_520_ci", 246}, {"gb18030_chinese_ci", 248},
               {"gb18030_bin", 249},            {"gb18030_unicode_520_ci", 250}};
  // Each name lookup must give the listed id, a ready record, and the same pointer an id lookup
  // returns; names are matched without case, as "UTF8_UNICODE_CI" shows.
  for (const auto &c : cases) {
    CHARSET_INFO *cs = get_charset_by_name(c.name, 0);
    ASSERT_NE(cs, nullptr) << c.name;
    EXPECT_EQ(cs->number, c.id) << c.name;
    EXPECT_TRUE(cs->state & MY_CS_READY) << c.name;
    EXPECT_EQ(get_charset(c.id, 0), cs);
  }
  // For gb18030 MY_CS_PRIMARY is expected to pick 248 and MY_CS_BINSORT 249.
  CHARSET_INFO *gb = get_charset_by_csname("gb18030", MY_CS_PRIMARY, 0);
  ASSERT_NE(gb, nullptr);
  EXPECT_EQ(gb->number, 248U);
  EXPECT_EQ(get_charset_by_csname("gb18030", MY_CS_BINSORT, 0)->number,
            249U);
}

TEST(CharsetUca, ContractionsAfterUninit) {
  CHARSET_INFO *czech = get_charset_by_name("utf8mb4_czech_ci", 0);
  ASSERT_NE(czech, nullptr);
  // 'ch' sorting after 'hz' shows the contraction is in effect before the registry is stopped.
  EXPECT_EQ(compare(czech, "ch", "hz"), 1);
  // After charset_uninit the lookup must complete the record again; 'ch' still falls between 'hz'
  // and 'i'.
  charset_uninit();
  czech = get_charset_by_name("utf8mb4_czech_ci", 0);
  ASSERT_NE(czech, nullptr);
  EXPECT_EQ(compare(czech, "ch", "hz"), 1);
  EXPECT_EQ(compare(czech, "ch", "i"), -1);
}

// The runtime's shut-down frees the once-memory that tailored tables live
// in: collations used before it must be rebuilt, not read, after it.
TEST(CharsetUca, UsableAcrossRuntimeRestart) {
  // Remembers whether the runtime was up, so it is left in the same state at the end.
  const bool was_started = my_init_done;
  if (!was_started) ASSERT_FALSE(my_init());
  // Completes three tailored collations before the shut-down, so their tables live in the memory
  // my_end frees.
  for (const char *name : {"utf8mb4_spanish_ci", "utf8mb4_czech_ci",
                           "gb18030_unicode_520_ci"}) {
    ASSERT_NE(get_charset_by_name(name, 0), nullptr) << name;
  }
  // my_end frees the runtime and my_init starts it again; the lookups after this point must
  // rebuild the tables rather than read freed ones.
  my_end(0);
  ASSERT_FALSE(my_init());
  CHARSET_INFO *spanish = get_charset_by_name("utf8mb4_spanish_ci", 0);
  ASSERT_NE(spanish, nullptr);
  // In Spanish the bytes C3 B1 (U+00F1) sort after "nz" and before "o".
  EXPECT_EQ(compare(spanish, "\xC3\xB1", "o"), -1);
  EXPECT_EQ(compare(spanish, "\xC3\xB1", "nz"), 1);
  CHARSET_INFO *czech = get_charset_by_name("utf8mb4_czech_ci", 0);
  ASSERT_NE(czech, nullptr);
  EXPECT_EQ(compare(czech, "ch", "hz"), 1);
  if (!was_started) my_end(0);
}

}  // namespace
