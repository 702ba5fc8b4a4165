// Every registered collation against the table of character sets: found by
// id, by name and by set name, with its set's lengths and default and
// binary ids. Families not yet compiled in are skipped set by set.

#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "m_ctype.h"

// The family lists of strings/ctype_*_list.cc.
extern CHARSET_INFO *const compiled_uca_collations[];
// Each family list is looked at only through its first entry. A null first entry counts as that
// family being absent.
extern CHARSET_INFO *const compiled_uca900_collations[];

namespace {

// One row per character set: its name, its comment, the minimum and maximum bytes per character,
// the default and binary collation ids and names, and how many collations it has.
struct Set_row {
  const char *csname;
  const char *description;
  uint mbminlen, mbmaxlen;
  uint default_id;
  const char *default_name;
  uint binary_id;
  const char *binary_name;
  uint collations;
};

// Rows are looked up by set name. For binary, one collation with id 63 is both the default and the
// binary collation.
const Set_row SETS[] = {
    {"big5", "Big5 Traditional Chinese", 1, 2, 1, "big5_chinese_ci", 84, "big5_bin", 2},
    {"dec8", "DEC West European", 1, 1, 3, "dec8_swedish_ci", 69, "dec8_bin", 2},
    {"cp850", "DOS West European", 1, 1, 4, "cp850_general_ci", 80, "cp850_bin", 2},
    {"hp8", "HP West European", 1, 1, 6, "hp8_english_ci", 72, "hp8_bin", 2},
    {"koi8r", "KOI8-R Relcom Russian", 1, 1, 7, "koi8r_general_ci", 74, "koi8r_bin", 2},
    {"latin1", "cp1252 West European", 1, 1, 8, "latin1_swedish_ci", 47, "latin1_bin", 8},
    {"latin2", "ISO 8859-2 Central European", 1, 1, 9, "latin2_general_ci", 77, "latin2_bin", 5},
    {"swe7", "7bit Swedish", 1, 1, 10, "swe7_swedish_ci", 82, "swe7_bin", 2},
    {"ascii", "US ASCII", 1, 1, 11, "ascii_general_ci", 65, "ascii_bin", 2},
    {"ujis", "EUC-JP Japanese", 1, 3, 12, "ujis_japanese_ci", 91, "ujis_bin", 2},
    {"sjis", "Shift-JIS Japanese", 1, 2, 13, "sjis_japanese_ci", 88, "sjis_bin", 2},
    {"hebrew", "ISO 8859-8 Hebrew", 1, 1, 16, "hebrew_general_ci", 71, "hebrew_bin", 2},
    {"tis620", "TIS620 Thai", 1, 1, 18, "tis620_thai_ci", 89, "tis620_bin", 2},
    {"euckr", "EUC-KR Korean", 1, 2, 19, "euckr_korean_ci", 85, "euckr_bin", 2},
    {"koi8u", "KOI8-U Ukrainian", 1, 1, 22, "koi8u_general_ci", 75, "koi8u_bin", 2},
    {"gb2312", "GB2312 Simplified Chinese", 1, 2, 24, "gb2312_chinese_ci", 86, "gb2312_bin", 2},
    {"greek", "ISO 8859-7 Greek", 1, 1, 25, "greek_general_ci", 70, "greek_bin", 2},
    {"cp1250", "Windows Central European", 1, 1, 26, "cp1250_general_ci", 66, "cp1250_bin", 5},
    {"gbk", "GBK Simplified Chinese", 1, 2, 28, "gbk_chinese_ci", 87, "gbk_bin", 2},
    {"latin5", "ISO 8859-9 Turkish", 1, 1, 30, "latin5_turkish_ci", 78, "latin5_bin", 2},
    {"armscii8", "ARMSCII-8 Armenian", 1, 1, 32, "armscii8_general_ci", 64, "armscii8_bin", 2},
    {"utf8mb3", "UTF-8 Unicode", 1, 3, 33, "utf8mb3_general_ci", 83, "utf8mb3_bin", 28},
    {"ucs2", "UCS-2 Unicode", 2, 2, 35, "ucs2_general_ci", 90, "ucs2_bin", 27},
    {"cp866", "DOS Russian", 1, 1, 36, "cp866_general_ci", 68, "cp866_bin", 2},
    {"keybcs2", "DOS Kamenicky Czech-Slovak", 1, 1, 37, "keybcs2_general_ci", 73, "keybcs2_bin", 2},
    {"macce", "Mac Central European", 1, 1, 38, "macce_general_ci", 43, "macce_bin", 2},
    {"macroman", "Mac West European", 1, 1, 39, "macroman_general_ci", 53, "macroman_bin", 2},
    {"cp852", "DOS Central European", 1, 1, 40, "cp852_general_ci", 81, "cp852_bin", 2},
    {"latin7", "ISO 8859-13 Baltic", 1, 1, 41, "latin7_general_ci", 79, "latin7_bin", 4},
    {"cp1251", "Windows Cyrillic", 1, 1, 51, "cp1251_general_ci", 50, "cp1251_bin", 5},
    {"utf16", "UTF-16 Unicode", 2, 4, 54, "utf16_general_ci", 55, "utf16_bin", 26},
    {"utf16le", "UTF-16LE Unicode", 2, 4, 56, "utf16le_general_ci", 62, "utf16le_bin", 2},
    {"cp1256", "Windows Arabic", 1, 1, 57, "cp1256_general_ci", 67, "cp1256_bin", 2},
    {"cp1257", "Windows Baltic", 1, 1, 59, "cp1257_general_ci", 58, "cp1257_bin", 3},
    {"utf32", "UTF-32 Unicode", 4, 4, 60, "utf32_general_ci", 61, "utf32_bin", 26},
    {"binary", "Binary pseudo charset", 1, 1, 63, "binary", 63, "binary", 1},
    {"geostd8", "GEOSTD8 Georgian", 1, 1, 92, "geostd8_general_ci", 93, "geostd8_bin", 2},
    {"cp932", "SJIS for Windows Japanese", 1, 2, 95, "cp932_japanese_ci", 96, "cp932_bin", 2},
    {"eucjpms", "UJIS for Windows Japanese", 1, 3, 97, "eucjpms_japanese_ci", 98, "eucjpms_bin", 2},
    {"gb18030", "China National Standard GB18030", 1, 4, 248, "gb18030_chinese_ci", 249, "gb18030_bin", 3},
    {"utf8mb4", "UTF-8 Unicode", 1, 4, 255, "utf8mb4_0900_ai_ci", 46, "utf8mb4_bin", 89},
};

// The other 8-bit collations, by id.
const std::map<uint, std::string> OTHER_8BIT = {
    {2, "latin2_czech_cs"},      {5, "latin1_german1_ci"},
    {14, "cp1251_bulgarian_ci"}, {15, "latin1_danish_ci"},
    {20, "latin7_estonian_cs"},  {21, "latin2_hungarian_ci"},
    {23, "cp1251_ukrainian_ci"}, {27, "latin2_croatian_ci"},
    {29, "cp1257_lithuanian_ci"}, {31, "latin1_german2_ci"},
    {34, "cp1250_czech_cs"},     {42, "latin7_general_cs"},
    {44, "cp1250_croatian_ci"},  {48, "latin1_general_ci"},
    {49, "latin1_general_cs"},   {52, "cp1251_general_cs"},
    {94, "latin1_spanish_ci"},   {99, "cp1250_polish_ci"},
};

// Linear search by exact name. It returns null for a set with no row, which the table test rejects
// with ASSERT_NE.
const Set_row *set_row(const char *csname) {
  for (const Set_row &row : SETS)
    if (!strcmp(row.csname, csname)) return &row;
  return nullptr;
}

// A set counts as 8-bit when a character takes at most one byte; utf8mb3 is excluded by name.
bool is_8bit_set(const Set_row &row) {
  return row.mbmaxlen == 1 && strcmp(row.csname, "utf8mb3") != 0;
}

// For each 8-bit row, the primary and binary lookups by set name must give the row's ids and
// names, and the default's comment must equal the description. The remaining 8-bit collations are
// checked only from name to id.
TEST(CharsetTable, EveryOneByteSetIsRegisteredWithItsDefaultAndBinary) {
  for (const Set_row &row : SETS) {
    if (!is_8bit_set(row)) continue;
    SCOPED_TRACE(row.csname);
    const CHARSET_INFO *def = get_charset_by_csname(row.csname, MY_CS_PRIMARY, 0);
    const CHARSET_INFO *bin = get_charset_by_csname(row.csname, MY_CS_BINSORT, 0);
    ASSERT_NE(def, nullptr);
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(def->number, row.default_id);
    EXPECT_STREQ(def->m_coll_name, row.default_name);
    EXPECT_EQ(bin->number, row.binary_id);
    EXPECT_STREQ(bin->m_coll_name, row.binary_name);
    EXPECT_STREQ(def->comment, row.description);
  }
  for (const auto &other : OTHER_8BIT) {
    SCOPED_TRACE(other.second);
    EXPECT_EQ(get_collation_number(other.second.c_str()), other.first);
  }
}

// The Unicode sets take most of their collations from the Unicode Collation
// Algorithm families (utf8mb4's default among them); until those are
// compiled in, only the records present are checked.
bool uca_families_compiled() {
  // Either list having a null first entry makes the Unicode sets and gb18030 wait.
  return compiled_uca_collations[0] != nullptr &&
         compiled_uca900_collations[0] != nullptr;
}

// Returns true only for the listed sets, and only while a family is absent. Every other set is
// checked in full.
bool waits_for_uca(const char *csname) {
  static const char *const sets[] = {"utf8mb3", "utf8mb4", "ucs2",
                                     "utf16",   "utf32",   "gb18030"};
  if (uca_families_compiled()) return false;
  for (const char *set : sets)
    if (!strcmp(set, csname)) return true;
  return false;
}

TEST(CharsetTable, EveryRegisteredCollationAgreesWithItsSetRow) {
  std::map<std::string, uint> per_set;
  for (uint id = 1; id < MY_ALL_CHARSETS_SIZE; id++) {
    CHARSET_INFO *cs = get_charset(id, 0);
    // The file-name set is internal and has no row in the table of sets.
    if (cs == nullptr || !strcmp(cs->csname, "filename")) continue;
    SCOPED_TRACE(cs->m_coll_name);
    // Each record found must map from id to name and back again.
    EXPECT_EQ(cs->number, id);
    EXPECT_EQ(get_collation_number(cs->m_coll_name), id);
    EXPECT_STREQ(get_collation_name(id), cs->m_coll_name);
    EXPECT_TRUE(cs->state & MY_CS_READY);
    EXPECT_TRUE(cs->state & MY_CS_COMPILED);
    const Set_row *row = set_row(cs->csname);
    ASSERT_NE(row, nullptr);
    per_set[cs->csname]++;
    EXPECT_EQ(cs->mbminlen, row->mbminlen);
    EXPECT_EQ(cs->mbmaxlen, row->mbmaxlen);
    // Only the row's default id carries the primary flag.
    EXPECT_EQ(static_cast<bool>(cs->state & MY_CS_PRIMARY), id == row->default_id);
    // The binary flag is on the row's binary id and, besides that, on utf8mb4_0900_bin.
    EXPECT_EQ(static_cast<bool>(cs->state & MY_CS_BINSORT),
              id == row->binary_id || !strcmp(cs->m_coll_name, "utf8mb4_0900_bin"));
    const CHARSET_INFO *primary =
        get_charset_by_csname(cs->csname, MY_CS_PRIMARY, 0);
    // A missing primary is allowed only while the set waits. utf8mb4's default,
    // utf8mb4_0900_ai_ci, is one of the collations it waits for.
    if (primary != nullptr || !waits_for_uca(cs->csname)) {
      ASSERT_NE(primary, nullptr);
      EXPECT_EQ(primary->number, row->default_id);
    }
    // The binary lookup is dereferenced without a check, so each set with any record must have its
    // binary collation.
    EXPECT_EQ(get_charset_by_csname(cs->csname, MY_CS_BINSORT, 0)->number,
              row->binary_id);
    // The binary collation and every 0900 collation are NO_PAD, and all others are PAD_SPACE. For
    // example, utf8mb4_0900_ai_ci is NO_PAD and latin1_bin is PAD_SPACE.
    bool no_pad = id == 63 || strstr(cs->m_coll_name, "_0900_") != nullptr;
    EXPECT_EQ(cs->pad_attribute, no_pad ? NO_PAD : PAD_SPACE);
    if (is_8bit_set(*row)) {
      // 8-bit collations compare at one level, except latin2_czech_cs (id 2) at four and
      // cp1250_czech_cs (id 34) at two.
      uchar expected_levels = id == 2 ? 4 : id == 34 ? 2 : 1;
      EXPECT_EQ(cs->levels_for_compare, expected_levels);
    }
  }
  // A set that is compiled in at all has every one of its collations.
  for (const auto &count : per_set) {
    SCOPED_TRACE(count.first);
    // Waiting sets hold fewer records than their rows list, so their counts are skipped.
    if (waits_for_uca(count.first.c_str())) continue;
    // per_set holds only sets with at least one record, so a set with none is not counted here.
    EXPECT_EQ(count.second, set_row(count.first.c_str())->collations);
  }
}

}  // namespace
