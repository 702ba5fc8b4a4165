/*
 * Checks the column-size and display-length helpers against tables of column type, metadata and
 * expected result. Where a size depends on the stored value, each case carries the bytes the
 * helper reads, built with event_layout's u8/u16/u32/le. Every row is fed through the same loop
 * and tagged with its name, so a failure names the column type. Further tests cover the all-ones
 * result for unknown types and the binary lengths of temporal and decimal values.
 */
#include "libbinlogevents/binary_log_funcs.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/libbinlogevents/event_layout.h"

using namespace event_layout;

namespace {

// One row: `data` holds the leading length bytes a length-prefixed value starts with, `metadata`
// is the column metadata, and `size` is the byte count the helper must return.
struct Size_case {
  const char *name;
  unsigned char type;
  std::string data;
  unsigned int metadata;
  uint32_t size;
};

TEST(CalcFieldSizeTest, SizesByTypeAndMetadata) {
  // The metadata decides the prefix width. For example, a VARCHAR with metadata 255 uses a 1-byte
  // prefix, so 5 + 1 = 6, while metadata 300 needs 2 bytes, giving 300 + 2 = 302. For BIT, 0x0103
  // means 1 whole byte plus 3 bits, so 2 bytes; 0x0100 means 1 byte.
  const Size_case cases[] = {
      {"tiny", MYSQL_TYPE_TINY, "", 0, 1},
      {"year", MYSQL_TYPE_YEAR, "", 0, 1},
      {"short", MYSQL_TYPE_SHORT, "", 0, 2},
      {"int24", MYSQL_TYPE_INT24, "", 0, 3},
      {"long", MYSQL_TYPE_LONG, "", 0, 4},
      {"timestamp", MYSQL_TYPE_TIMESTAMP, "", 0, 4},
      {"longlong", MYSQL_TYPE_LONGLONG, "", 0, 8},
      {"datetime", MYSQL_TYPE_DATETIME, "", 0, 8},
      {"date", MYSQL_TYPE_DATE, "", 0, 3},
      {"newdate", MYSQL_TYPE_NEWDATE, "", 0, 3},
      {"time", MYSQL_TYPE_TIME, "", 0, 3},
      {"null", MYSQL_TYPE_NULL, "", 0, 0},
      {"float", MYSQL_TYPE_FLOAT, "", 4, 4},
      {"double", MYSQL_TYPE_DOUBLE, "", 8, 8},
      {"old decimal", MYSQL_TYPE_DECIMAL, "", 12, 12},
      {"varchar short", MYSQL_TYPE_VARCHAR, u8(5) + "hello", 255, 6},
      {"varchar long", MYSQL_TYPE_VARCHAR, u16(300), 300, 302},
      {"decimal(10,2)", MYSQL_TYPE_NEWDECIMAL, "", 10 * 256 + 2, 5},
      {"decimal(65,30)", MYSQL_TYPE_NEWDECIMAL, "", 65 * 256 + 30, 30},
      {"bit(11)", MYSQL_TYPE_BIT, "", 0x0103, 2},
      {"bit(8)", MYSQL_TYPE_BIT, "", 0x0100, 1},
      {"datetime2(6)", MYSQL_TYPE_DATETIME2, "", 6, 8},
      {"datetime2(0)", MYSQL_TYPE_DATETIME2, "", 0, 5},
      {"time2(0)", MYSQL_TYPE_TIME2, "", 0, 3},
      {"time2(3)", MYSQL_TYPE_TIME2, "", 3, 5},
      {"timestamp2(4)", MYSQL_TYPE_TIMESTAMP2, "", 4, 6},
      {"tiny blob", MYSQL_TYPE_BLOB, u8(200), 1, 201},
      {"blob", MYSQL_TYPE_BLOB, u16(1000), 2, 1002},
      {"medium blob", MYSQL_TYPE_MEDIUM_BLOB, le(70000, 3), 3, 70003},
      {"json", MYSQL_TYPE_JSON, u32(100), 4, 104},
      {"geometry", MYSQL_TYPE_GEOMETRY, u32(25), 4, 29},
      {"blob odd metadata", MYSQL_TYPE_BLOB, "", 7, 7},
      {"enum", MYSQL_TYPE_STRING, "", (MYSQL_TYPE_ENUM << 8) | 2, 2},
      {"set", MYSQL_TYPE_STRING, "", (MYSQL_TYPE_SET << 8) | 8, 8},
      {"char(10)", MYSQL_TYPE_STRING, u8(3) + "abc", (MYSQL_TYPE_STRING << 8) | 10, 4},
      // CHAR(300) in utf8: the length's high bits are folded, inverted, into
      // the type byte (0xFE ^ 0x10 = 0xEE), so a 2-byte prefix follows.
      {"char(300)", MYSQL_TYPE_STRING, u16(290), (0xEE << 8) | (300 & 0xff), 292},
  };
  for (const Size_case &c : cases) {
    // Eight zero bytes are padded on so that rows with empty `data` still give the helper a
    // readable buffer.
    std::string data = c.data + std::string(8, '\0');
    EXPECT_EQ(c.size, calc_field_size(c.type,
                                      reinterpret_cast<const unsigned char *>(
                                          data.data()),
                                      c.metadata))
        << c.name;
  }
}

// 0xFFFFFFFF is the result both helpers give for a type they do not handle.
TEST(CalcFieldSizeTest, UnknownTypesHaveNoSize) {
  unsigned char data[8] = {0};
  for (unsigned char type : {20, 21, 100, 243, 244})
    EXPECT_EQ(0xFFFFFFFFu, calc_field_size(type, data, 0)) << int(type);
  EXPECT_EQ(0xFFFFFFFFu,
            max_display_length_for_field(static_cast<enum_field_types>(21), 0));
}

// BIT 0x0103 gives 8 * 1 + 3 = 11 bits. For a BLOB, metadata n gives 2^(8n) - 1. In the last
// STRING row, (0xEE & 0x30) ^ 0x30 = 0x10 is shifted left by 4 to make 256, and 256 + 44 = 300.
TEST(MaxDisplayLengthTest, ByType) {
  struct Case {
    enum_field_types type;
    unsigned int metadata;
    unsigned int length;
  };
  const Case cases[] = {
      {MYSQL_TYPE_TINY, 0, 4},          {MYSQL_TYPE_SHORT, 0, 6},
      {MYSQL_TYPE_LONG, 0, 11},         {MYSQL_TYPE_LONGLONG, 0, 20},
      {MYSQL_TYPE_INT24, 0, 9},         {MYSQL_TYPE_FLOAT, 0, 12},
      {MYSQL_TYPE_DOUBLE, 0, 22},       {MYSQL_TYPE_DATETIME2, 0, 8},
      {MYSQL_TYPE_TIME2, 0, 3},         {MYSQL_TYPE_TIMESTAMP2, 0, 4},
      {MYSQL_TYPE_VARCHAR, 1000, 1000}, {MYSQL_TYPE_BIT, 0x0103, 11},
      {MYSQL_TYPE_NEWDECIMAL, 0x0A02, 10}, {MYSQL_TYPE_TINY_BLOB, 0, 255},
      {MYSQL_TYPE_MEDIUM_BLOB, 0, 16777215}, {MYSQL_TYPE_BLOB, 1, 255},
      {MYSQL_TYPE_BLOB, 2, 65535},      {MYSQL_TYPE_BLOB, 3, 16777215},
      {MYSQL_TYPE_BLOB, 4, 4294967295u}, {MYSQL_TYPE_ENUM, 0x0102, 2},
      {MYSQL_TYPE_STRING, (MYSQL_TYPE_STRING << 8) | 200, 200},
      {MYSQL_TYPE_STRING, (0xEE << 8) | 44, 300},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.length, max_display_length_for_field(c.type, c.metadata))
        << c.type << " " << c.metadata;
}

// Fractional seconds add (digits + 1) / 2 bytes: TIME goes 3 -> 6, DATETIME 5 -> 7, and TIMESTAMP
// 4 -> 7. For decimals, nine digits fill 4 bytes, so (18,9) is 4 + 4 = 8.
TEST(BinaryLengthsTest, TemporalAndDecimal) {
  EXPECT_EQ(3u, my_time_binary_length(0));
  EXPECT_EQ(6u, my_time_binary_length(6));
  EXPECT_EQ(5u, my_datetime_binary_length(0));
  EXPECT_EQ(7u, my_datetime_binary_length(3));
  EXPECT_EQ(4u, my_timestamp_binary_length(0));
  EXPECT_EQ(7u, my_timestamp_binary_length(5));
  EXPECT_EQ(4, decimal_binary_size(9, 0));
  EXPECT_EQ(5, decimal_binary_size(10, 0));
  EXPECT_EQ(8, decimal_binary_size(18, 9));
  EXPECT_EQ(30, decimal_binary_size(65, 30));
}

}  // namespace
