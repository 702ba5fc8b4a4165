// Table maps: their printout with the column listing from the optional
// metadata, the mapping that keeps them by table id while a log is
// printed, and the column description that row decoding builds from one.
#include <gtest/gtest.h>

#include <string>

#include "sql/table_def.h"
#include "sql/table_map_log_event.h"
#include "sql/table_mapping.h"
#include "tests/libbinlogevents/event_bytes.h"
#include "tests/sql/print_fixture.h"

using namespace event_layout;
using event_bytes::field;
using event_bytes::packed;

namespace {

std::string table_map_body(uint64_t id, const std::string &types,
                           const std::string &metadata,
                           const std::string &null_bits,
                           const std::string &optional = "") {
  return le(id, 6) + u16(1) + u8(2) + "db" + '\0' + u8(1) + "t" + '\0' +
         packed(types.size()) + types + packed(metadata.size()) + metadata +
         null_bits + optional;
}

class TableMapPrintTest : public Print_test {
 protected:
  Table_map_log_event *table_map(uint64_t id) {
    std::unique_ptr<Log_event> ev = decode(
        binary_log::TABLE_MAP_EVENT,
        table_map_body(id, std::string("\x03", 1), "", std::string("\x01", 1)));
    return static_cast<Table_map_log_event *>(ev.release());
  }
};

TEST_F(TableMapPrintTest, ColumnListing) {
  // c0 TINYINT, c1 YEAR, c2 VARCHAR, c3 CHAR, c4 ENUM (as STRING), c5
  // DECIMAL, c6 the old TIMESTAMP (not listed), c7 BLOB.
  const std::string types("\x01\x0d\x0f\xfe\xfe\xf6\x07\xfc", 8);
  const std::string metadata("\x28\x00\xee\x2c\xf7\x01\x0a\x02\x02", 9);
  std::string names;
  for (int i = 0; i < 7; i++) names += packed(2) + "c" + std::to_string(i);
  const std::string optional =
      field(1, "\xc0") +                                  // signedness
      field(3, packed(8) + packed(63) + packed(8)) +      // column charsets
      field(4, names) +                                   // 7 of 8 names
      field(6, packed(2) + packed(1) + "a" + packed(1) + "b") +
      field(9, packed(0) + packed(0) + packed(9) + packed(5)) +
      field(11, packed(8)) +                              // ENUM charsets
      field(12, "\xbf");                                  // c1 invisible
  info.print_table_metadata = true;
  std::string out = print(binary_log::TABLE_MAP_EVENT,
                          table_map_body(42, types, metadata, "\xfd", optional));
  EXPECT_EQ(header() +
                "\tTable_map: `db`.`t` mapped to number 42\n"
                "# Columns(`c0` TINYINT UNSIGNED,\n"
                "#         `c1` YEAR NOT NULL INVISIBLE,\n"
                "#         `c2` VARCHAR(40) CHARSET latin1 COLLATE "
                "latin1_swedish_ci,\n"
                "#         `c3` BINARY(300),\n"
                "#         `c4` ENUM('a', 'b') CHARSET latin1 COLLATE "
                "latin1_swedish_ci,\n"
                "#         `c5` DECIMAL(10,2),\n"
                "#         `c6` INVALID_TYPE(7)TEXT CHARSET latin1 COLLATE "
                "latin1_swedish_ci)\n"
                "# Primary Key(c0, 9(5))\n",
            out);
  EXPECT_NE(std::string::npos, body().find("\nBINLOG '\n"));

  // Without the option only the comment line; in short form nothing.
  info.print_table_metadata = false;
  out = print(binary_log::TABLE_MAP_EVENT,
              table_map_body(42, types, metadata, "\xfd", optional));
  EXPECT_EQ(header() + "\tTable_map: `db`.`t` mapped to number 42\n", out);
  info.short_form = true;
  EXPECT_EQ("", print(binary_log::TABLE_MAP_EVENT,
                      table_map_body(42, types, metadata, "\xfd", optional)));
}

TEST_F(TableMapPrintTest, DefaultCharsetAndMissingMetadata) {
  // A default collation with column 1 of the character columns differing;
  // the metadata block is shorter than the columns need (read as zeros).
  const std::string types("\x0f\x0f\xff", 3);
  const std::string optional =
      field(2, packed(63) + packed(1) + packed(8)) + field(7, packed(1));
  info.print_table_metadata = true;
  std::string out =
      print(binary_log::TABLE_MAP_EVENT,
            table_map_body(1, types, std::string("\x05\x00\x07", 3), "\x07",
                           optional));
  EXPECT_NE(std::string::npos,
            out.find("# Columns(VARBINARY(5),\n"
                     "#         VARCHAR(7) CHARSET latin1 COLLATE "
                     "latin1_swedish_ci,\n"
                     "#         POINT)\n"))
      << out;
}

TEST_F(TableMapPrintTest, MappingOwnsItsTables) {
  table_mapping mapping;
  EXPECT_EQ(nullptr, mapping.get_table(1));
  // More ids than one group of entries holds.
  for (uint64_t id = 0; id < 300; id++)
    ASSERT_EQ(0, mapping.set_table(id, table_map(id)));
  EXPECT_EQ(300u, mapping.count());
  // Mapping an id again frees the event it held (the leak checker sees).
  ASSERT_EQ(0, mapping.set_table(7, table_map(7)));
  EXPECT_EQ(300u, mapping.count());
  EXPECT_EQ(7u, mapping.get_table(7)->get_table_id().id());

  Table_map_log_event *kept = mapping.get_table(5);
  EXPECT_EQ(0, mapping.remove_table(5));
  EXPECT_EQ(1, mapping.remove_table(5));
  EXPECT_EQ(nullptr, mapping.get_table(5));
  delete kept;  // removal hands the event back
  mapping.clear_tables();
  EXPECT_EQ(0u, mapping.count());
  ASSERT_EQ(0, mapping.set_table(5, table_map(5)));
}

TEST(ReadFieldMetadataTest, BytesByType) {
  struct Case {
    enum_field_types type;
    std::string bytes;
    uint used, metadata;
    bool is_array;
  } cases[] = {
      {MYSQL_TYPE_DOUBLE, "\x08", 1, 8, false},
      {MYSQL_TYPE_BLOB, "\x04", 1, 4, false},
      {MYSQL_TYPE_VARCHAR, std::string("\x2c\x01", 2), 2, 300, false},
      {MYSQL_TYPE_BIT, std::string("\x03\x02", 2), 2, 0x0203, false},
      {MYSQL_TYPE_NEWDECIMAL, std::string("\x0a\x02", 2), 2, 0x0a02, false},
      {MYSQL_TYPE_STRING, std::string("\xf7\x01", 2), 2, 0xf701, false},
      {MYSQL_TYPE_LONG, "", 0, 0, false},
      {MYSQL_TYPE_TYPED_ARRAY, std::string("\x0f\x2c\x01\x00", 4), 4, 300, true},
      {MYSQL_TYPE_TYPED_ARRAY, std::string("\x03", 1), 1, 0, true},
  };
  for (const Case &c : cases) {
    std::string padded = c.bytes + std::string(4, '\0');
    auto result = read_field_metadata(
        reinterpret_cast<const uchar *>(padded.data()), c.type);
    EXPECT_EQ(c.used, result.bytes_used) << c.type;
    EXPECT_EQ(c.metadata, result.metadata) << c.type;
    EXPECT_EQ(c.is_array, result.is_array) << c.type;
  }
}

TEST(TableDefTest, TypesSizesAndShortMetadata) {
  const uchar types[] = {MYSQL_TYPE_DATE, MYSQL_TYPE_STRING, MYSQL_TYPE_STRING,
                         MYSQL_TYPE_TYPED_ARRAY, MYSQL_TYPE_JSON,
                         MYSQL_TYPE_VARCHAR};
  // ENUM of 1 byte, CHAR(10), a typed array of LONG, JSON with a 4-byte
  // length; the VARCHAR's metadata is missing.
  const uchar metadata[] = {0xf7, 0x01, 0xfe, 0x0a, 0x03, 0x04};
  const uchar null_bits[] = {0x21};
  table_def def(types, 6, metadata, sizeof(metadata), null_bits, 3);
  ASSERT_EQ(6u, def.size());
  EXPECT_EQ(MYSQL_TYPE_NEWDATE, def.type(0));
  EXPECT_EQ(MYSQL_TYPE_ENUM, def.type(1));
  EXPECT_EQ(MYSQL_TYPE_STRING, def.type(2));
  EXPECT_EQ(MYSQL_TYPE_LONG, def.type(3));
  EXPECT_TRUE(def.is_array(3));
  EXPECT_EQ(4u, def.field_metadata(4));
  EXPECT_EQ(0u, def.field_metadata(5));
  EXPECT_TRUE(def.maybe_null(0));
  EXPECT_FALSE(def.maybe_null(1));
  EXPECT_TRUE(def.maybe_null(5));
  EXPECT_EQ(3, def.get_flags());
  EXPECT_EQ(1, def.json_column_count());

  const uchar value[] = {5, 'a', 'b', 'c', 'd', 'e', 0, 0};
  EXPECT_EQ(3u, def.calc_field_size(0, value));
  EXPECT_EQ(1u, def.calc_field_size(1, value));
  EXPECT_EQ(6u, def.calc_field_size(2, value));
  const uchar json[] = {5, 0, 0, 0, '{', '}', 0, 0, 0};
  EXPECT_EQ(9u, def.calc_field_size(4, json)) << "4-byte length 5";
}

}  // namespace
