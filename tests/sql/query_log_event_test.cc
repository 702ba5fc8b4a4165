/*
 * Checks how Query_log_event and Execute_load_query_log_event objects are built from raw event
 * bytes: which texts they copy, when they turn invalid, which query texts start or end a group,
 * and how the static helpers read the query straight out of the bytes. Bodies are laid out by
 * query_body and elq_body, wrapped into whole events by the event_layout helpers, and decoded
 * against the fixture's `fde`, whose checksum setting some tests switch. make rebuilds one shared
 * object per call, so a pointer it returns is good only until the next call.
 */
#include "sql/query_log_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libbinlogevents/format_description_event.h"
#include "my_sys.h"
#include "sql/execute_load_query_log_event.h"
#include "sql/log_event_basic_info.h"
#include "tests/libbinlogevents/checksummed_event_fixture.h"
#include "tests/libbinlogevents/event_layout.h"

using namespace event_layout;

namespace {

// Lays out a Query body: the 13-byte post-header (thread id 99, exec time 5, database length,
// error code 0, status length), the status bytes, the database name with a zero after it, then the
// query to the end. With db "db" and no status, the query starts 13 + 3 = 16 bytes into the body.
std::string query_body(const std::string &query, const std::string &db = "db",
                       const std::string &status = "") {
  return u32(99) + u32(5) + u8((uint8_t)db.size()) + u16(0) +
         u16((uint16_t)status.size()) + status + db + std::string(1, '\0') +
         query;
}

// Gets `fde`, `bytes` and event() from the checksummed fixture; make wraps a body with event() and
// keeps the decoded object in `decoded`.
class QueryLogEventTest : public Checksummed_event_test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  // The object points into `bytes`; it is rebuilt on every call.
  Query_log_event *make(const std::string &query) {
    Header_fields fields;
    fields.server_id = 12345;
    // reset destroys the object of the previous call, so a pointer make returned earlier no longer
    // points to a live object.
    decoded.reset(new Query_log_event(
        event(binary_log::QUERY_EVENT, query_body(query), fields), &fde,
        binary_log::QUERY_EVENT));
    return decoded.get();
  }
  std::unique_ptr<Query_log_event> decoded;
};

TEST_F(QueryLogEventTest, CopiesTextsAndFillsTheObjectPart) {
  // A catalog status variable: its code byte, a length byte of 3, then the three name bytes with
  // no terminator.
  std::string status = u8(binary_log::Q_CATALOG_NZ_CODE) + u8(3) + "def";
  bytes = make_event(binary_log::QUERY_EVENT,
                     query_body("INSERT INTO t VALUES (1)", "shop", status), true);
  Query_log_event ev(bytes.data(), &fde, binary_log::QUERY_EVENT);
  ASSERT_TRUE(ev.is_valid());
  // Terminated copies outside the raw event bytes.
  EXPECT_STREQ("INSERT INTO t VALUES (1)", ev.query);
  EXPECT_STREQ("shop", ev.db);
  EXPECT_STREQ("def", ev.catalog);
  // The query pointer lies outside the event's bytes, so the text was copied rather than pointed
  // into.
  EXPECT_TRUE(ev.query < bytes.data() || ev.query >= bytes.data() + bytes.size());
  EXPECT_EQ(99u, ev.slave_proxy_id);
  EXPECT_EQ(5u, ev.exec_time);
  // The program never sets the server id mask.
  EXPECT_EQ(0u, ev.server_id);
  // A plain Query event has no extra post-header for a derived class; Execute_load_query below
  // reports 13.
  EXPECT_EQ(0u, ev.get_post_header_size_for_derived());
  EXPECT_FALSE(ev.rollback_injected_by_coord);
}

TEST_F(QueryLogEventTest, InvalidBodiesMakeInvalidObjects) {
  // query_body("") is 16 bytes; keeping 12 cuts the body inside the 13-byte post-header.
  bytes = make_event(binary_log::QUERY_EVENT, query_body("").substr(0, 12), true);
  Query_log_event cut(bytes.data(), &fde, binary_log::QUERY_EVENT);
  EXPECT_FALSE(cut.is_valid());
  // The invalid object has no data buffer allocated.
  EXPECT_EQ(nullptr, cut.data_buf);
}

TEST_F(QueryLogEventTest, GroupRulesByQueryText) {
  struct Case {
    std::string query;
    bool starts;
    bool ends;
    bool statement;  // is_sbr_logging_format
  };
  // Each row gives the expected starts_group, ends_group and is_sbr_logging_format for one text.
  // The rows show that BEGIN, COMMIT and XA START match only in upper case, that ROLLBACK matches
  // in any case, that a prefix such as BEGI still starts a group, and that lower-case begin or
  // commit and the WORK forms count as ordinary statements.
  const Case cases[] = {
      {"BEGIN", true, false, false},
      {"BEGI", true, false, false},
      {"BEGIN WORK", false, false, true},
      {"begin", false, false, true},
      {"XA START 'x'", true, false, false},
      {"xa start 'x'", false, false, false},
      {"COMMIT", false, true, false},
      {"COMMIT WORK", false, false, true},
      {"commit", false, false, true},
      {"ROLLBACK", false, true, false},
      {"rollback", false, true, false},
      {"ROLLBACK TO SAVEPOINT a", false, false, false},
      {"rollback to a", false, false, false},
      {"XA ROLLBACK 'x'", false, true, false},
      {"XA COMMIT 'x'", false, false, false},
      {"XA END 'x'", false, false, false},
      {"XA PREPARE 'x'", false, false, false},
      {"SAVEPOINT a", false, false, false},
      {"INSERT INTO t VALUES (1)", false, false, true},
      {"CREATE TABLE t (a INT)", false, false, true},
  };
  // make rebuilds the object for each row, so `ev` is used only within its own iteration.
  for (const Case &c : cases) {
    Query_log_event *ev = make(c.query);
    ASSERT_TRUE(ev->is_valid()) << c.query;
    EXPECT_EQ(c.starts, ev->starts_group()) << c.query;
    EXPECT_EQ(c.ends, ev->ends_group()) << c.query;
    EXPECT_EQ(c.statement, ev->is_sbr_logging_format()) << c.query;
  }
}

TEST_F(QueryLogEventTest, GetQueryFromRawBytes) {
  // With CRC32 set, get_query treats the last 4 bytes as the checksum, not query text.
  fde.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_CRC32;
  // A flags2 status variable: code byte and 4 value bytes, so the status block is 5 bytes.
  std::string status = u8(binary_log::Q_FLAGS2_CODE) + u32(0);
  std::string event =
      make_event(binary_log::QUERY_EVENT, query_body("COMMIT", "db", status), true);
  const char *query = nullptr;
  size_t length = Query_log_event::get_query(event.data(), event.size(), &fde,
                                             &query);
  EXPECT_EQ("COMMIT", std::string(query, length));
  // Shorter than the lengths it announces.
  EXPECT_EQ(0u, Query_log_event::get_query(event.data(), 19 + 13 + 5 + 3 + 3,
                                           &fde, &query));
  EXPECT_EQ(nullptr, query);
  // 25 bytes end inside the post-header, which ends at byte 19 + 13 = 32.
  EXPECT_EQ(0u, Query_log_event::get_query(event.data(), 25, &fde, &query));

  // Without checksums the last 4 bytes are query text.
  fde.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_OFF;
  std::string plain = make_event(binary_log::QUERY_EVENT, query_body("BEGIN"));
  length = Query_log_event::get_query(plain.data(), plain.size(), &fde, &query);
  EXPECT_EQ("BEGIN", std::string(query, length));
}

TEST_F(QueryLogEventTest, BasicInfo) {
  fde.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_OFF;
  std::string event = make_event(binary_log::QUERY_EVENT, query_body("BEGIN"));
  // The first member of the pair is an error flag; false means the information was read.
  auto info = extract_log_event_basic_info(event.data(), event.size(), &fde);
  EXPECT_FALSE(info.first);
  EXPECT_EQ(binary_log::QUERY_EVENT, info.second.event_type);
  EXPECT_EQ("BEGIN", std::string(info.second.query, info.second.query_length));
  EXPECT_FALSE(info.second.ignorable_event);

  // An unknown type, 100, with the ignorable flag is still reported, with its type and that flag.
  Header_fields ignorable;
  ignorable.flags = binary_log::LOG_EVENT_IGNORABLE_F;
  std::string other = make_event(100, "x", false, ignorable);
  info = extract_log_event_basic_info(other.data(), other.size(), &fde);
  EXPECT_FALSE(info.first);
  EXPECT_EQ(100, info.second.event_type);
  EXPECT_TRUE(info.second.ignorable_event);

  // 18 bytes are fewer than the 19-byte common header, so the flag reports an error.
  info = extract_log_event_basic_info(other.data(), 18, &fde);
  EXPECT_TRUE(info.first);
  // A Query event with an empty query text is reported as an error, with a query length of 0.
  std::string empty = make_event(binary_log::QUERY_EVENT, query_body(""));
  info = extract_log_event_basic_info(empty.data(), empty.size(), &fde);
  EXPECT_TRUE(info.first);
  EXPECT_EQ(0u, info.second.query_length);

  fde.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_CRC32;
  // The object form reads the decoded object made by make, under CRC32.
  Query_log_event *ev = make("COMMIT");
  info = extract_log_event_basic_info(ev);
  EXPECT_FALSE(info.first);
  EXPECT_EQ("COMMIT", std::string(info.second.query, info.second.query_length));
}

// Lays out an Execute_load_query body: the 13-byte Query post-header (thread 5, exec time 0,
// database length 1, error 0, no status), its own 13 bytes (file id, start and end positions 0, a
// duplicate-handling byte 0), then "d", its zero and the query.
std::string elq_body(uint32_t file_id, const std::string &query) {
  return u32(5) + u32(0) + u8(1) + u16(0) + u16(0) + u32(file_id) + u32(0) +
         u32(0) + u8(0) + "d" + std::string(1, '\0') + query;
}

TEST_F(QueryLogEventTest, ExecuteLoadQueryObject) {
  std::string query = "LOAD DATA INFILE 'x' INTO TABLE t";
  std::string good =
      make_event(binary_log::EXECUTE_LOAD_QUERY_EVENT, elq_body(3, query), true);
  Execute_load_query_log_event ev(good.data(), &fde);
  ASSERT_TRUE(ev.is_valid());
  EXPECT_STREQ(query.c_str(), ev.query);
  EXPECT_STREQ("d", ev.db);
  EXPECT_EQ(3, ev.file_id);
  EXPECT_EQ(13u, ev.get_post_header_size_for_derived());
  EXPECT_TRUE(ev.is_sbr_logging_format());
  // Both bases share one decoded Query part.
  Query_log_event *as_query = &ev;
  // Through the Query_log_event base the query pointer is the same one, not a second copy.
  EXPECT_EQ(ev.query, as_query->query);

  // The same body with file id 0 is refused.
  std::string zero =
      make_event(binary_log::EXECUTE_LOAD_QUERY_EVENT, elq_body(0, query), true);
  Execute_load_query_log_event refused(zero.data(), &fde);
  EXPECT_FALSE(refused.is_valid());
}

}  // namespace
