// The registry serves the Unicode general collations by id, by collation
// name and by character-set name, with "utf8" standing for "utf8mb3".

#include <gtest/gtest.h>

#include "m_ctype.h"
#include "m_ctype_unicode.h"

namespace {

TEST(CharsetRegistryUnicode, Utf8NamesAndIds) {
  // Upper case "UTF8_GENERAL_CI" and the short "utf8_bin" both resolve to the utf8mb3 records.
  EXPECT_EQ(get_charset_by_name("UTF8_GENERAL_CI", 0),
            &my_charset_utf8mb3_general_ci);
  EXPECT_EQ(get_charset_by_name("utf8mb3_bin", 0), &my_charset_utf8mb3_bin);
  EXPECT_EQ(get_charset_by_name("utf8_bin", 0), &my_charset_utf8mb3_bin);
  // The csname "utf8" with MY_CS_PRIMARY gives utf8mb3_general_ci; "utf8mb4" with MY_CS_BINSORT
  // gives its binary record.
  EXPECT_EQ(get_charset_by_csname("utf8", MY_CS_PRIMARY, 0),
            &my_charset_utf8mb3_general_ci);
  EXPECT_EQ(get_charset_by_csname("utf8mb4", MY_CS_BINSORT, 0),
            &my_charset_utf8mb4_bin);
  // An id lookup is expected to leave the utf8mb4 general record ready.
  EXPECT_EQ(get_charset(45, 0), &my_charset_utf8mb4_general_ci);
  EXPECT_TRUE(my_charset_utf8mb4_general_ci.state & MY_CS_READY);
}

TEST(CharsetRegistryUnicode, EveryRecordUnderItsOwnId) {
  struct {
    uint id;
    const char *name;
    const char *csname;
  } rows[] = {
      {33, "utf8mb3_general_ci", "utf8mb3"},
      {45, "utf8mb4_general_ci", "utf8mb4"},
      {46, "utf8mb4_bin", "utf8mb4"},
      {76, "utf8mb3_tolower_ci", "utf8mb3"},
      {83, "utf8mb3_bin", "utf8mb3"},
      {223, "utf8mb3_general_mysql500_ci", "utf8mb3"},
      {35, "ucs2_general_ci", "ucs2"},
      {90, "ucs2_bin", "ucs2"},
      {159, "ucs2_general_mysql500_ci", "ucs2"},
      {54, "utf16_general_ci", "utf16"},
      {55, "utf16_bin", "utf16"},
      {56, "utf16le_general_ci", "utf16le"},
      {62, "utf16le_bin", "utf16le"},
      {60, "utf32_general_ci", "utf32"},
      {61, "utf32_bin", "utf32"},
  };
  // Each row is checked both ways: id to collation and set names, and collation name back to the
  // same id.
  for (const auto &r : rows) {
    const CHARSET_INFO *cs = get_charset(r.id, 0);
    ASSERT_NE(cs, nullptr) << r.id;
    EXPECT_STREQ(cs->m_coll_name, r.name);
    EXPECT_STREQ(cs->csname, r.csname);
    EXPECT_EQ(get_collation_number(r.name), r.id);
  }
  EXPECT_EQ(get_charset(17, 0), nullptr);  // filename is not registered
  // Each of the four sets must have both a primary and a binary collation number, i.e. neither
  // lookup may return 0.
  for (const char *cs : {"ucs2", "utf16", "utf16le", "utf32"}) {
    EXPECT_NE(get_charset_number(cs, MY_CS_PRIMARY), 0u) << cs;
    EXPECT_NE(get_charset_number(cs, MY_CS_BINSORT), 0u) << cs;
  }
}

}  // namespace

namespace {

TEST(CharsetRegistryEastAsian, DefaultAndBinaryCollations) {
  struct {
    const char *csname;
    uint primary, binary;
  } rows[] = {{"big5", 1, 84},   {"ujis", 12, 91},   {"sjis", 13, 88},
              {"euckr", 19, 85}, {"gb2312", 24, 86}, {"gbk", 28, 87},
              {"cp932", 95, 96}, {"eucjpms", 97, 98}};
  // Primary and binary numbers come from the table, and the primary record must carry the same
  // csname and be ready.
  for (const auto &r : rows) {
    EXPECT_EQ(get_charset_number(r.csname, MY_CS_PRIMARY), r.primary)
        << r.csname;
    EXPECT_EQ(get_charset_number(r.csname, MY_CS_BINSORT), r.binary)
        << r.csname;
    const CHARSET_INFO *cs = get_charset(r.primary, 0);
    ASSERT_NE(cs, nullptr);
    EXPECT_STREQ(cs->csname, r.csname);
    EXPECT_TRUE(cs->state & MY_CS_READY);
  }
  // The primary record's comment text is checked for big5.
  EXPECT_STREQ(get_charset(1, 0)->comment, "Big5 Traditional Chinese");
  // sjis (13) is flagged as dangerous to escape with a backslash, euckr (19) is not.
  EXPECT_TRUE(get_charset(13, 0)->escape_with_backslash_is_dangerous);
  EXPECT_FALSE(get_charset(19, 0)->escape_with_backslash_is_dangerous);
}

}  // namespace
