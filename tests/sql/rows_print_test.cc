// Verbose printing of rows events: every column type of our own rows with
// the texts checked by hand, NULLs in every position, widest values,
// updates, deletes, partial JSON updates, tables wider than the row, table
// maps that end after their column types, and damaged rows that must stop
// with an error text and never read outside the event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decimal.h"
#include "sql/table_map_log_event.h"
#include "tests/libbinlogevents/event_bytes.h"
#include "tests/sql/print_fixture.h"

using namespace event_layout;
using event_bytes::packed;

namespace {

struct Table {
  std::string types;
  std::string metadata;
  std::string null_bits;
  bool ends_after_types = false;
};

std::string table_map_body(uint64_t id, const Table &t) {
  std::string body = le(id, 6) + u16(1) + u8(2) + "db" + '\0' + u8(1) + "t" +
                     '\0' + packed(t.types.size()) + t.types;
  if (t.ends_after_types) return body;
  return body + packed(t.metadata.size()) + t.metadata + t.null_bits;
}

std::string all_columns(size_t width) {
  return std::string((width + 7) / 8, '\xff');
}

// A version-2 rows event body over `width` columns, all present.
std::string rows_body(uint64_t id, size_t width, const std::string &rows,
                      bool update = false, uint16_t flags = 1) {
  std::string body = le(id, 6) + u16(flags) + u16(2) + packed(width) +
                     all_columns(width);
  if (update) body += all_columns(width);
  return body + rows;
}

class RowsPrintTest : public Print_test {
 protected:
  RowsPrintTest() { info.verbose = 1; }

  // Records the table map, prints the rows event; returns the decoded rows.
  std::string rows(const Table &table, uint8_t type, const std::string &body) {
    print(binary_log::TABLE_MAP_EVENT, table_map_body(7, table));
    print(type, body);
    body_text = take_cache(&info.body_cache);
    return take_cache(&info.footer_cache);
  }

  std::string body_text;
};

std::string row_line(int column, const std::string &value) {
  return "###   @" + std::to_string(column) + "=" + value + "\n";
}

TEST_F(RowsPrintTest, EveryColumnType) {
  // Types, their metadata and one value each, in table order.
  struct Column {
    uint8_t type;
    std::string metadata;
    std::string value;
    std::string text;
  } columns[] = {
      {1, "", "\xff", "-1 (255)"},
      {2, "", "\xfe\xff", "-2 (65534)"},
      {9, "", "\xff\xff\xff", "-1 (16777215)"},
      {3, "", u32(42), "42"},
      {8, "", std::string(8, '\xff'), "-1 (18446744073709551615)"},
      {4, "\x04", std::string("\x00\x00\xc0\x3f", 4), "1.5                 "},
      {5, "\x08", std::string("\x00\x00\x00\x00\x00\x00\x04\x40", 8), "2.5"},
      // DECIMAL(10,2) 12345678.90: 4 bytes for 8 digits, 1 for 2.
      {246, "\x0a\x02", std::string("\x80\xbc\x61\x4e\x5a", 5), "12345678.90"},
      {7, "", u32(1), "1"},
      // TIMESTAMP(3): 1700000000.123 (big-endian seconds, 2 fraction bytes).
      {17, "\x03", std::string("\x65\x53\xf1\x00\x04\xce", 6),
       "1700000000.123"},
      // DATETIME(0) 2020-05-17 10:20:30.
      {18, std::string("\x00", 1), std::string("\x99\xa6\x62\xa5\x1e", 5),
       "'2020-05-17 10:20:30'"},
      // TIME(0) 10:20:30.
      {19, std::string("\x00", 1), std::string("\x80\xa5\x1e", 3),
       "'10:20:30'"},
      // DATETIME of old servers: 20200517102030.
      {12, "", le(20200517102030ULL, 8), "2020-05-17 10:20:30"},
      {11, "", le(102030, 3), "'10:20:30'"},
      // DATE: day 17, month 5, year 2020.
      {10, "", le(17 | 5 << 5 | 2020 << 9, 3), "'2020:05:17'"},
      {13, "", "\x78", "2020"},
      {15, std::string("\x0a\x00", 2), "\x02hi", "'hi'"},
      // VAR_STRING has no metadata in a table map; its length prefix
      // takes 1 byte.
      {253, "", "\x03" "a'b", "'a\\'b'"},
      {254, "\xfe\x0a", "\x01z", "'z'"},
      {16, "\x02\x01", "\x01\x81", "b'0110000001'"},
      {254, "\xf7\x02", u16(2), "2"},
      {254, "\xf8\x01", "\x05", "b'00000101'"},
      {252, "\x02", std::string("\x03\x00" "a\nb", 5), "'a\\nb'"},
      {245, "\x04",
       std::string("\x0d\x00\x00\x00\x00\x01\x00\x0c\x00\x0b\x00\x01\x00\x05"
                   "\x01\x00\x61",
                   17),
       "'{\"a\": 1}'"},
      {255, "\x04", std::string("\x01\x00\x00\x00\x00", 5),
       "!! Don't know how to handle column type=255 meta=4 (0004)\n"},
  };
  Table table;
  std::string row;
  std::string expected = "### INSERT INTO `db`.`t`\n### SET\n";
  int n = 0;
  for (const Column &c : columns) {
    table.types += (char)c.type;
    table.metadata += c.metadata;
    row += c.value;
    expected += row_line(++n, c.text);
  }
  const size_t nulls = (n + 7) / 8;
  table.null_bits = std::string(nulls, '\0');
  // The geometry column stops the row: nothing follows its error text.
  expected.resize(expected.size() - 1);
  const std::string out = rows(table, binary_log::WRITE_ROWS_EVENT,
                               rows_body(7, n, std::string(nulls, '\0') + row));
  EXPECT_EQ(expected, out);
}

TEST_F(RowsPrintTest, VerboseCommentsNullsInEveryPosition) {
  // Three nullable INT columns; eight rows, one per null pattern.
  Table table{std::string("\x03\x03\x03", 3), "", "\x07"};
  std::string images, expected;
  for (int pattern = 0; pattern < 8; pattern++) {
    images += (char)pattern;
    expected += "### INSERT INTO `db`.`t`\n### SET\n";
    for (int column = 0; column < 3; column++) {
      const bool is_null = pattern >> column & 1;
      if (!is_null) images += u32(10 * pattern + column);
      expected += "###   @" + std::to_string(column + 1) + "=" +
                  (is_null ? "NULL" : std::to_string(10 * pattern + column)) +
                  " /* INT meta=0 nullable=1 is_null=" + (is_null ? "1" : "0") +
                  " */\n";
    }
  }
  info.verbose = 2;
  EXPECT_EQ(expected,
            rows(table, binary_log::WRITE_ROWS_EVENT, rows_body(7, 3, images)));
}

TEST_F(RowsPrintTest, WidestValues) {
  // BIGINT extremes, VARCHAR of 300 bytes (2-byte length), DECIMAL(65,30),
  // BIT(64), an 8-byte SET, DATETIME(6) at its largest, a LONGBLOB.
  const std::string text(300, 'x');
  Table table{std::string("\x08\x08\x0f\xf6\x10\xfe\x12\xfc", 8),
              std::string("\x2c\x01\x41\x1e\x00\x08\xf8\x08\x06\x04", 10),
              std::string(1, '\0')};
  // The decimal's bytes are built by the library's own writer below.
  decimal_digit_t words[16];
  decimal_t dec{0, 0, 16, false, words};
  const std::string nines = std::string(35, '9') + "." + std::string(30, '9');
  const char *end = nines.data() + nines.size();
  ASSERT_EQ(0, string2decimal(nines.data(), &dec, &end));
  uchar decimal_bytes[64];
  ASSERT_EQ(0, decimal2bin(&dec, decimal_bytes, 65, 30));
  const int decimal_size = decimal_bin_size(65, 30);
  std::string images = std::string(1, '\0') + le(0x7fffffffffffffffULL, 8) +
                       le(0x8000000000000000ULL, 8) + u16(300) + text +
                       std::string((const char *)decimal_bytes, decimal_size) +
                       std::string(8, '\xff') + std::string(8, '\xff') +
                       std::string("\xfe\xf3\xff\x7e\xfb\x0f\x42\x3f", 8) +
                       u32(3) + "abc";
  const std::string out =
      rows(table, binary_log::WRITE_ROWS_EVENT, rows_body(7, 8, images));
  EXPECT_EQ("### INSERT INTO `db`.`t`\n### SET\n" +
                row_line(1, "9223372036854775807") +
                row_line(2, "-9223372036854775808 (9223372036854775808)") +
                row_line(3, "'" + text + "'") + row_line(4, nines) +
                row_line(5, "b'" + std::string(64, '1') + "'") +
                row_line(6, "b'" + std::string(64, '1') + "'") +
                row_line(7, "'9999-12-31 23:59:59.999999'") +
                row_line(8, "'abc'"),
            out);
}

TEST_F(RowsPrintTest, UpdateDeleteEmptyAndUnknownTable) {
  Table table{std::string("\x03", 1), "", std::string("\x00", 1)};
  const std::string image1 = std::string(1, '\0') + u32(1);
  const std::string image2 = std::string(1, '\0') + u32(2);
  EXPECT_EQ(
      "### UPDATE `db`.`t`\n### WHERE\n###   @1=1\n### SET\n###   @1=2\n",
      rows(table, binary_log::UPDATE_ROWS_EVENT,
           rows_body(7, 1, image1 + image2, true)));
  EXPECT_EQ("### DELETE FROM `db`.`t`\n### WHERE\n###   @1=1\n"
            "### DELETE FROM `db`.`t`\n### WHERE\n###   @1=2\n",
            rows(table, binary_log::DELETE_ROWS_EVENT,
                 rows_body(7, 1, image1 + image2)));
  EXPECT_EQ("### INSERT INTO `db`.`t` VALUES ()\n",
            rows(table, binary_log::WRITE_ROWS_EVENT, rows_body(7, 1, "")));
  // The rows of a table never mapped: only the comment, no newline.
  print(binary_log::WRITE_ROWS_EVENT, rows_body(99, 1, image1));
  EXPECT_EQ("### Row event for unknown table #99",
            take_cache(&info.footer_cache));
  // Without -v the rows are not decoded; the BINLOG statement closes.
  info.verbose = 0;
  EXPECT_EQ("", rows(table, binary_log::WRITE_ROWS_EVENT,
                     rows_body(7, 1, image1)));
  EXPECT_NE(std::string::npos, body_text.find("'" + std::string(";") + "\n"));
}

TEST_F(RowsPrintTest, PartitionInformation) {
  Table table{std::string("\x03", 1), "", std::string("\x00", 1)};
  const std::string image = std::string(1, '\0') + u32(5);
  // Extra row information: a partition item (type 1) with id 3.
  const std::string body = le(7, 6) + u16(1) + u16(5) + u8(1) + u16(3) +
                           packed(1) + all_columns(1) + image;
  EXPECT_EQ("### Extra row info for partitioning: partition: 3\n"
            "### INSERT INTO `db`.`t`\n### SET\n###   @1=5\n",
            rows(table, binary_log::WRITE_ROWS_EVENT, body));
}

TEST_F(RowsPrintTest, TableWiderThanTheRow) {
  // Ten columns in the table, the row names only the first two; the
  // remaining columns are absent, not read from bytes beyond the row.
  Table table{std::string(10, '\x03'), "", std::string("\xff\x03", 2)};
  const std::string image = std::string(1, '\0') + u32(1) + u32(2);
  EXPECT_EQ("### INSERT INTO `db`.`t`\n### SET\n###   @1=1\n###   @2=2\n",
            rows(table, binary_log::WRITE_ROWS_EVENT, rows_body(7, 2, image)));
}

TEST_F(RowsPrintTest, TableMapEndingAfterItsTypes) {
  // No metadata and no null bitmap: every column may be null.
  Table table{std::string("\x03\x01", 2), "", "", true};
  const std::string image = std::string(1, '\2') + u32(9);
  info.verbose = 2;
  EXPECT_EQ("### INSERT INTO `db`.`t`\n### SET\n"
            "###   @1=9 /* INT meta=0 nullable=1 is_null=0 */\n"
            "###   @2=NULL /* TINYINT meta=0 nullable=1 is_null=1 */\n",
            rows(table, binary_log::WRITE_ROWS_EVENT, rows_body(7, 2, image)));
  info.print_table_metadata = true;
  EXPECT_NE(std::string::npos,
            print(binary_log::TABLE_MAP_EVENT, table_map_body(7, table))
                .find("# Columns(INT,\n#         TINYINT)\n"));
}

TEST_F(RowsPrintTest, PartialJsonUpdates) {
  // An INT and a JSON column; the after image holds diffs for the JSON.
  Table table{std::string("\x03\xf5", 2), "\x04", std::string(1, '\0')};
  const std::string one("\x05\x01\x00", 3);
  const std::string x("\x0c\x01x", 3);
  const std::string array("\x02\x01\x00\x07\x00\x05\x01\x00", 8);
  auto diff = [](int op, const std::string &path, const std::string &value) {
    std::string d = u8(op) + packed(path.size()) + path;
    if (op != 2) d += packed(value.size()) + value;
    return d;
  };
  const std::string diffs = diff(0, "$.a", one) + diff(0, "$.b", x) +
                            diff(1, "$.c[0]", array) + diff(2, "$.d", "");
  const std::string before =
      std::string(1, '\0') + u32(1) + u32(2) + std::string("\x04\x00", 2);
  const std::string after = packed(1) + "\x01" + std::string(1, '\0') +
                            u32(1) + u32(diffs.size()) + diffs;
  const std::string out =
      rows(table, binary_log::PARTIAL_UPDATE_ROWS_EVENT,
           rows_body(7, 2, before + after, true));
  EXPECT_NE(std::string::npos,
            out.find("### WHERE\n###   @1=1\n###   @2='null'\n"
                     "### SET\n###   @1=1\n###   @2=JSON_REMOVE(\n"
                     "###      JSON_ARRAY_INSERT(\n"
                     "###      JSON_REPLACE(@2, '$.a', 1,\n"
                     "###      '$.b', 'x'),\n"
                     "###      '$.c[0]', CAST('[1]' AS JSON)),\n"
                     "###      '$.d')\n"))
      << out;
}

TEST_F(RowsPrintTest, DamagedRowsStopWithAnErrorText) {
  // A VARCHAR, a BLOB and an INT: every cut inside the row ends the
  // printout in an error text, and nothing is read past the event.
  Table table{std::string("\x0f\xfc\x03", 3), std::string("\x0a\x00\x02", 3),
              std::string(1, '\0')};
  const std::string image =
      std::string(1, '\0') + "\x02hi" + u16(3) + "abc" + u32(4);
  const std::string whole = rows_body(7, 3, image);
  const size_t start = whole.size() - image.size();
  for (size_t cut = start + 1; cut < whole.size(); cut++) {
    const std::string out =
        rows(table, binary_log::WRITE_ROWS_EVENT, whole.substr(0, cut));
    EXPECT_NE(std::string::npos, out.find("***Corrupted replication event"))
        << cut << "\n" << out;
  }
  // Type and metadata that disagree with the stored sizes: a JSON column
  // whose metadata says a 1-byte length and a BIT with 9 spare bits.
  const struct {
    std::string types, metadata, image, text;
  } cases[] = {
      {"\xf5", "\x01", std::string("\x00\x03\x04\x00\x00", 5),
       "###   @1='null'\n"},
      {"\x10", std::string("\x09\x00", 2), std::string("\x00\x01\x01", 3),
       "###   @1=***Corrupted"},
      {"\xf5", "\x07", std::string("\x00\x03\x04\x00\x00", 5),
       "###   @1=***Corrupted"},
      // A DATETIME(2) below the smallest stored value: its packed form
      // wraps instead of overflowing.
      {"\x12", "\x02", std::string("\x00\x00\x00\x00\x00\x00\xff", 7),
       "###   @1='"},
  };
  for (const auto &c : cases) {
    Table t{c.types, c.metadata, std::string(1, '\0')};
    SCOPED_TRACE(c.text);
    const std::string out =
        rows(t, binary_log::WRITE_ROWS_EVENT, rows_body(7, 1, c.image));
    EXPECT_NE(std::string::npos, out.find(c.text)) << out;
  }
}

TEST_F(RowsPrintTest, TableMapsCutAtEveryByte) {
  // A map cut anywhere is refused or decodes to fewer columns, types
  // without metadata or no null bits; the rows after it print against what
  // was decoded and never read past either event.
  Table table{std::string("\x0f\xfc\x03\xf5", 4),
              std::string("\x0a\x00\x02\x04", 4), std::string(1, '\x0f')};
  const std::string map = table_map_body(7, table);
  const std::string image = std::string(1, '\0') + "\x02hi" + u16(3) + "abc" +
                            u32(4) + u32(2) + std::string("\x04\x00", 2);
  for (size_t cut = 0; cut <= map.size(); cut++) {
    info.m_table_map.clear_tables();
    std::unique_ptr<Log_event> ev =
        decode(binary_log::TABLE_MAP_EVENT, map.substr(0, cut));
    if (ev != nullptr) ev->print(stdout, &info);
    print(binary_log::WRITE_ROWS_EVENT, rows_body(7, 4, image));
    take_cache(&info.head_cache);
    take_cache(&info.body_cache);
    const std::string out = take_cache(&info.footer_cache);
    if (cut == map.size())
      EXPECT_EQ("### INSERT INTO `db`.`t`\n### SET\n###   @1='hi'\n"
                "###   @2='abc'\n###   @3=4\n###   @4='null'\n",
                out);
    else
      EXPECT_FALSE(out.empty()) << cut;
  }
}

TEST_F(RowsPrintTest, RowsQueryLines) {
  info.verbose = 2;
  const std::string out =
      print(binary_log::ROWS_QUERY_LOG_EVENT, u8(0) + "INSERT\n\nINTO t");
  EXPECT_EQ(header() + "\tRows_query\n# INSERT\n# INTO t\n", out);
  info.verbose = 1;
  EXPECT_EQ("", print(binary_log::ROWS_QUERY_LOG_EVENT, u8(0) + "x"));
}

}  // namespace
