// The header comment line with its hex dump, and the Base64 body with its
// BINLOG framing, as every event prints them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "sql/log_event.h"
#include "sql/stop_log_event.h"
#include "sql/table_map_log_event.h"
#include "tests/sql/print_fixture.h"
#include "tests/support/base64_text.h"

using namespace event_layout;

namespace {

class LogEventPrintTest : public Print_test {};

TEST_F(LogEventPrintTest, HeaderLine) {
  Header_fields fields;
  // The whole 32-bit server id is printed: the printing program widens
  // the mask that the reading layer applies to it.
  fields.server_id = 0xfedcba98;
  fields.log_pos = 0x80000000;
  EXPECT_EQ(header("server id 4275878552  end_log_pos 2147483648") + "\tStop\n",
            print(binary_log::STOP_EVENT, "", fields));

  // Without a checksum there is neither algorithm name nor value.
  binary_log::Format_description_event plain(4, "8.0.31");
  plain.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_OFF;
  fde = plain;
  EXPECT_EQ("#231114 22:13:20 server id 1  end_log_pos 0 \tStop\n",
            print(binary_log::STOP_EVENT, ""));
}

TEST_F(LogEventPrintTest, HexDumpOfHeaderOnlyEvent) {
  binary_log::Format_description_event plain(4, "8.0.31");
  plain.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_OFF;
  fde = plain;
  info.hexdump_from = 0x1234;
  Header_fields fields;
  fields.server_id = 5;
  fields.log_pos = 0x1247;
  // An event of exactly 19 bytes: title and header lines, then only "# ".
  EXPECT_EQ(
      "#231114 22:13:20 server id 5  end_log_pos 4679 \n"
      "# Position  Timestamp   Type   Master ID        Size      Master Pos    "
      "Flags \n"
      "# 00001234 00 f1 53 65   03   05 00 00 00   13 00 00 00   47 12 00 00   "
      "00 00\n"
      "# \tStop\n",
      print(binary_log::STOP_EVENT, "", fields));
}

TEST_F(LogEventPrintTest, HexDumpLinesAndOtherHeaderLength) {
  binary_log::Format_description_event plain(4, "8.0.31");
  plain.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_OFF;
  fde = plain;
  info.hexdump_from = 4;
  // 20 bytes after the header: one full line and one partial line.
  std::string body = "Ab1-" + std::string(12, '\x00') + "xyz!";
  std::unique_ptr<Log_event> ev = decode(binary_log::IGNORABLE_LOG_EVENT, body, [] {
    Header_fields f;
    f.flags = binary_log::LOG_EVENT_IGNORABLE_F;
    return f;
  }());
  ASSERT_NE(nullptr, ev);
  ev->print_header(&info.head_cache, &info, false);
  std::string out = take_cache(&info.head_cache);
  size_t lines = out.find("# 00000017 ");
  ASSERT_NE(std::string::npos, lines) << out;
  EXPECT_EQ(
      "# 00000017 41 62 31 2d 00 00 00 00  00 00 00 00 00 00 00 00 "
      "|Ab1.............|\n"
      "# 00000027 " + std::string("78 79 7a 21 ") + std::string(36, ' ') +
          " |xyz.|\n# ",
      out.substr(lines));

  // With another common header length the header lines are left out and
  // the dump starts at the event's first byte, still 20 bytes long.
  info.common_header_len = 20;
  ev->print_header(&info.head_cache, &info, false);
  out = take_cache(&info.head_cache);
  EXPECT_EQ(std::string::npos, out.find("# Position")) << out;
  EXPECT_NE(std::string::npos, out.find("\n# 00000004 ")) << out;
  EXPECT_NE(std::string::npos, out.find("\n# 00000014 ")) << out;
  EXPECT_EQ(std::string::npos, out.find("\n# 00000024 ")) << out;
}

TEST_F(LogEventPrintTest, Base64StatementFraming) {
  std::unique_ptr<Log_event> first = decode(binary_log::STOP_EVENT, "");
  std::unique_ptr<Log_event> second =
      decode(binary_log::STOP_EVENT, std::string(60, 'q'));
  IO_CACHE *body_cache = &info.body_cache;
  // The first event opens the statement on an empty cache, the last one
  // closes it with the delimiter.
  strcpy(info.delimiter, "//");
  first->print_base64(body_cache, &info, true);
  second->print_base64(body_cache, &info, false);
  std::string out = take_cache(body_cache);
  ASSERT_EQ(0u, out.find("\nBINLOG '\n")) << out;
  EXPECT_EQ(2u, (size_t)std::count(out.begin(), out.end(), '\''));
  EXPECT_EQ("'//\n", out.substr(out.size() - 4));

  std::string texts = out.substr(10, out.size() - 14);
  size_t split = texts.find('\n');
  EXPECT_EQ(raw[raw.size() - 2],
            test_support::decode_base64_text(texts.substr(0, split)));
  std::string second_text = texts.substr(split + 1);
  EXPECT_EQ('\n', second_text[76]) << "a 83-byte event takes two lines";
  EXPECT_EQ(raw.back(), test_support::decode_base64_text(second_text));

  info.base64_output_mode = BASE64_OUTPUT_DECODE_ROWS;
  first->print_base64(body_cache, &info, false);
  EXPECT_EQ("", take_cache(body_cache));
}

TEST_F(LogEventPrintTest, VerboseBodyRecordsTableMaps) {
  info.verbose = 1;
  std::string map_body = u32(70) + u16(0) + u16(1) + u8(2) + "db" + u8(0) +
                         u8(1) + "t" + u8(0) + u8(1) + u8(3) + u8(0) + u8(0);
  std::string after = print(binary_log::TABLE_MAP_EVENT, map_body);
  EXPECT_EQ(header() + "\tTable_map: `db`.`t` mapped to number 70\n", after);
  Table_map_log_event *recorded = info.m_table_map.get_table(70);
  ASSERT_NE(nullptr, recorded);
  EXPECT_EQ("t", recorded->get_table_name());
  // The same id again replaces the recorded event (the old one is freed).
  print(binary_log::TABLE_MAP_EVENT, map_body);
  EXPECT_EQ(1u, info.m_table_map.count());
  EXPECT_NE(std::string::npos, body().find("\nBINLOG '\n"));
}

TEST(LogEventTypeNamesTest, NamesByCode) {
  struct Case {
    int code;
    const char *name;
  } cases[] = {{2, "Query"},          {13, "RAND"},
               {14, "User var"},      {15, "Format_desc"},
               {23, "Write_rows_v1"}, {27, "Heartbeat"},
               {41, "Heartbeat"},     {34, "Anonymous_Gtid"},
               {39, "Update_rows_partial"}, {40, "Transaction_payload"},
               {0, "Unknown"},        {100, "Unknown"}};
  for (const Case &c : cases)
    EXPECT_STREQ(c.name, Log_event::get_type_str(
                             static_cast<binary_log::Log_event_type>(c.code)));
}

}  // namespace
