/*
 * Tests Query_event decoding from hand-built bodies: a 13-byte post-header (thread id, execution
 * time, database length, error code, status length), the status-variable block, the database name
 * with its zero terminator, and the query text to the end of the event. query_body assembles that
 * layout, and the fixture's decode wraps it in an event, keeping only the latest one. Tests cover
 * defaults with an empty block, each status code, codes that end the scan, length limits, exact
 * error texts for truncated bodies, a post-header length set by the description, and fill_data_buf
 * copying into a caller buffer.
 */
#include "libbinlogevents/query_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"
#include "tests/libbinlogevents/checksummed_event_fixture.h"
#include "tests/libbinlogevents/event_layout.h"

using namespace binary_log;
using namespace event_layout;

namespace {

// Execution time is fixed at 3 and the status length is taken from the block's size, so callers
// vary only the block, database, query, thread id and error code.
std::string query_body(const std::string &status, const std::string &db,
                       const std::string &query, uint32_t thread_id = 7,
                       uint16_t error_code = 0) {
  return u32(thread_id) + u32(3) + u8((uint8_t)db.size()) + u16(error_code) +
         u16((uint16_t)status.size()) + status + db + std::string(1, '\0') +
         query;
}

class QueryEventTest : public Checksummed_event_test {
 protected:
  // Resetting the owned event frees the previous one, so a pointer returned by an earlier call
  // must not be used after the next call; query_text reads whichever event is current.
  Query_event *decode(const std::string &body) {
    decoded.reset(new Query_event(event(QUERY_EVENT, body), &fde, QUERY_EVENT));
    return decoded.get();
  }
  std::string query_text() const {
    return std::string(decoded->query, decoded->q_len);
  }

  std::unique_ptr<Query_event> decoded;
};

TEST_F(QueryEventTest, DecodesAPlainStatement) {
  Query_event *ev = decode(query_body("", "test", "BEGIN", 42, 1062));
  ASSERT_TRUE(ev->header()->get_is_valid()) << ev->reader().get_error();
  EXPECT_EQ("BEGIN", query_text());
  EXPECT_EQ(std::string("test"), std::string(ev->db, ev->db_len));
  EXPECT_EQ(42u, ev->thread_id);
  EXPECT_EQ(3u, ev->query_exec_time);
  EXPECT_EQ(1062, ev->error_code);
  // data_len counts the bytes after the post-header and status block: "test" (4), its terminator
  // (1) and "BEGIN" (5).
  EXPECT_EQ(4u + 1 + 5, ev->data_len);
  // With no status variables these fields keep their defaults: an unset ternary, the over-maximum
  // database count, an all-ones XID, 255 for the primary-key setting and an increment of 1.
  EXPECT_EQ(Query_event::TERNARY_UNSET, ev->explicit_defaults_ts);
  EXPECT_EQ(OVER_MAX_DBS_IN_EVENT_MTS, ev->mts_accessed_dbs);
  EXPECT_EQ(~0ULL, ev->ddl_xid);
  EXPECT_EQ(255, ev->sql_require_primary_key);
  EXPECT_EQ(1, ev->auto_increment_increment);
}

TEST_F(QueryEventTest, DecodesEveryStatusVariable) {
  // Each entry is a one-byte code followed by a value whose width depends on the code.
  std::string status =
      u8(Q_FLAGS2_CODE) + u32(0x4000) +                            //
      u8(Q_SQL_MODE_CODE) + u64(0x1122334455667788ULL) +           //
      u8(Q_CATALOG_CODE) + u8(3) + "std" + std::string(1, '\0') +  //
      u8(Q_AUTO_INCREMENT) + u16(5) + u16(2) +                     //
      u8(Q_CHARSET_CODE) + u16(33) + u16(255) + u16(8) +           //
      u8(Q_TIME_ZONE_CODE) + u8(6) + "SYSTEM" +                    //
      u8(Q_CATALOG_NZ_CODE) + u8(3) + "def" +                      //
      u8(Q_LC_TIME_NAMES_CODE) + u16(9) +                          //
      u8(Q_CHARSET_DATABASE_CODE) + u16(45) +                      //
      u8(Q_TABLE_MAP_FOR_UPDATE_CODE) + u64(6) +                   //
      u8(Q_INVOKER) + u8(4) + "root" + u8(9) + "localhost" +       //
      u8(Q_UPDATED_DB_NAMES) + u8(2) + "db1" + std::string(1, '\0') +
      "db2" + std::string(1, '\0') +                                  //
      u8(Q_MICROSECONDS) + le(999999, 3) +                            //
      u8(Q_EXPLICIT_DEFAULTS_FOR_TIMESTAMP) + u8(1) +                 //
      u8(Q_DDL_LOGGED_WITH_XID) + u64(77) +                           //
      u8(Q_DEFAULT_COLLATION_FOR_UTF8MB4) + u16(255) +                //
      u8(Q_SQL_REQUIRE_PRIMARY_KEY) + u8(0) +                         //
      u8(Q_DEFAULT_TABLE_ENCRYPTION) + u8(1);
  Query_event *ev = decode(query_body(status, "db1", "CREATE TABLE t (a INT)"));
  ASSERT_TRUE(ev->header()->get_is_valid()) << ev->reader().get_error();
  EXPECT_TRUE(ev->flags2_inited);
  EXPECT_EQ(0x4000u, ev->flags2);
  EXPECT_TRUE(ev->sql_mode_inited);
  EXPECT_EQ(0x1122334455667788ULL, ev->sql_mode);
  // The later, non-terminated catalog replaces the older form.
  EXPECT_EQ("def", std::string(ev->catalog, ev->catalog_len));
  EXPECT_EQ(5, ev->auto_increment_increment);
  EXPECT_EQ(2, ev->auto_increment_offset);
  EXPECT_TRUE(ev->charset_inited);
  // The charset value is three 2-byte numbers (33, 255, 8 here); the first and third are read at
  // offsets 0 and 4.
  EXPECT_EQ(33, uint2korr(reinterpret_cast<const uchar *>(ev->charset)));
  EXPECT_EQ(8, uint2korr(reinterpret_cast<const uchar *>(ev->charset + 4)));
  EXPECT_EQ("SYSTEM", std::string(ev->time_zone_str, ev->time_zone_len));
  EXPECT_EQ(9, ev->lc_time_names_number);
  EXPECT_EQ(45, ev->charset_database_number);
  EXPECT_EQ(6u, ev->table_map_for_update);
  EXPECT_EQ("root", std::string(ev->user, ev->user_len));
  EXPECT_EQ("localhost", std::string(ev->host, ev->host_len));
  // The count of two comes from the entry's count byte, and each name is read up to its zero
  // terminator.
  EXPECT_EQ(2, ev->mts_accessed_dbs);
  EXPECT_STREQ("db1", ev->mts_accessed_db_names[0]);
  EXPECT_STREQ("db2", ev->mts_accessed_db_names[1]);
  // The 3-byte Q_MICROSECONDS value lands in the common header's timestamp, not in a Query_event
  // field.
  EXPECT_EQ(999999, ev->header()->when.tv_usec);
  EXPECT_EQ(Query_event::TERNARY_ON, ev->explicit_defaults_ts);
  EXPECT_EQ(77u, ev->ddl_xid);
  EXPECT_EQ(255, ev->default_collation_for_utf8mb4_number);
  EXPECT_EQ(0, ev->sql_require_primary_key);
  EXPECT_EQ(1, ev->default_table_encryption);
  EXPECT_EQ("CREATE TABLE t (a INT)", query_text());
}

TEST_F(QueryEventTest, OldCatalogFormSkipsItsTerminator) {
  std::string status = u8(Q_CATALOG_CODE) + u8(3) + "std" +
                       std::string(1, '\0') + u8(Q_LC_TIME_NAMES_CODE) + u16(4);
  Query_event *ev = decode(query_body(status, "", "SELECT 1"));
  ASSERT_TRUE(ev->header()->get_is_valid()) << ev->reader().get_error();
  // The stored length 3 leaves out the terminator; the decoder steps over that zero byte, so the
  // next byte is read as the LC_TIME_NAMES code and its value 4 comes out right.
  EXPECT_EQ(4, ev->lc_time_names_number);
  EXPECT_EQ(3u, ev->catalog_len);
}

TEST_F(QueryEventTest, CodesThatEndTheScanSkipTheRestOfTheBlock) {
  // Each of these codes stops the scan and decoding resumes at the end of the block as sized by
  // the status length, so the FLAGS2 value read before the code is kept and the query is still
  // found.
  for (uint8_t code : {10, 14, 15, 21, 100, 255}) {
    // What follows the code would be garbage to a reader that went on.
    std::string status = u8(Q_FLAGS2_CODE) + u32(1) + u8(code) + "\xff\xff\x01";
    Query_event *ev = decode(query_body(status, "d", "COMMIT"));
    ASSERT_TRUE(ev->header()->get_is_valid())
        << int(code) << ": " << ev->reader().get_error();
    EXPECT_EQ("COMMIT", query_text());
    EXPECT_EQ(1u, ev->flags2);
  }
}

TEST_F(QueryEventTest, UpdatedDbNames) {
  // More than 16 databases: only the count is kept and the next byte is
  // the next status code.
  std::string many = u8(Q_UPDATED_DB_NAMES) + u8(17) + u8(Q_LC_TIME_NAMES_CODE) +
                     u16(3);
  Query_event *ev = decode(query_body(many, "", "DROP DATABASE x"));
  ASSERT_TRUE(ev->header()->get_is_valid()) << ev->reader().get_error();
  // The over-maximum marker is the same value seen as the default with an empty block, so "too
  // many databases" and "none recorded" read alike.
  EXPECT_EQ(OVER_MAX_DBS_IN_EVENT_MTS, ev->mts_accessed_dbs);
  EXPECT_EQ(3, ev->lc_time_names_number);

  // A count of 0 is refused outright, with an error text distinct from that of a short list of
  // names.
  ev = decode(query_body(u8(Q_UPDATED_DB_NAMES) + u8(0), "", "SELECT 1"));
  EXPECT_FALSE(ev->header()->get_is_valid());
  EXPECT_STREQ("Invalid MTS accessed databases", ev->reader().get_error());

  // Two names announced, the block holds one.
  std::string one = u8(Q_UPDATED_DB_NAMES) + u8(2) + "a" + std::string(1, '\0');
  ev = decode(query_body(one, "", "SELECT 1"));
  EXPECT_FALSE(ev->header()->get_is_valid());
  EXPECT_STREQ("Invalid Q_UPDATED_DB_NAMES", ev->reader().get_error());
}

TEST_F(QueryEventTest, StatusBlockLengthLimits) {
  // The block may take every byte after the post-header (data_len), but
  // then nothing is left for the database terminator and the query.
  std::string status = u8(Q_FLAGS2_CODE) + u32(0);
  std::string body = query_body(status, "", "Q");
  // data_len = 5 + 1 + 1 = 7: 7 is allowed by the length test, 8 is not.
  std::string at_limit = body;
  // Byte 11 is the low byte of the status length (after 4 + 4 + 1 + 2 bytes). With 7 the length
  // check passes, but the block then swallows the terminator and "Q", so decoding fails later with
  // a different error.
  at_limit[11] = 7;
  Query_event *ev = decode(at_limit);
  EXPECT_FALSE(ev->header()->get_is_valid());
  EXPECT_STRNE("Invalid status vars length in Query event",
               ev->reader().get_error());
  std::string over = body;
  // 8 is one more than the 7 bytes after the post-header, so the length check itself refuses it.
  over[11] = 8;
  ev = decode(over);
  EXPECT_FALSE(ev->header()->get_is_valid());
  EXPECT_STREQ("Invalid status vars length in Query event",
               ev->reader().get_error());

  // A 3960-byte block is refused with the length error, whatever its contents.
  std::string big(3960, '\0');
  ev = decode(query_body(big, "", "SELECT 1"));
  EXPECT_STREQ("Invalid status vars length in Query event",
               ev->reader().get_error());
  // 3959 bytes of known codes are accepted.
  std::string largest;
  while (largest.size() + 3 <= 3959) largest += u8(Q_LC_TIME_NAMES_CODE) + u16(1);
  while (largest.size() < 3959) largest += u8(Q_SQL_REQUIRE_PRIMARY_KEY) + u8(1);
  // The first loop adds 1319 three-byte LC_TIME_NAMES entries (3957 bytes), and the second adds
  // one two-byte SQL_REQUIRE_PRIMARY_KEY entry to reach exactly 3959, the largest accepted length.
  ASSERT_EQ(3959u, largest.size());
  ev = decode(query_body(largest, "", "SELECT 1"));
  EXPECT_TRUE(ev->header()->get_is_valid()) << ev->reader().get_error();
}

TEST_F(QueryEventTest, ValueRunningPastTheBlockIsALengthError) {
  // The block says 3 bytes, the FLAGS2 value needs 5.
  std::string body = u32(1) + u32(0) + u8(0) + u16(0) + u16(3) +
                     u8(Q_FLAGS2_CODE) + u32(0) + std::string(1, '\0') +
                     "SELECT 1";
  // The status length says 3, but FLAGS2 with its value takes 5 bytes; the overrun stays inside
  // the buffer, so it is reported as a bad query length rather than a read past the bounds.
  Query_event *ev = decode(body);
  EXPECT_FALSE(ev->header()->get_is_valid());
  EXPECT_STREQ("Invalid query length", ev->reader().get_error());
}

TEST_F(QueryEventTest, TruncatedAndMalformedBodies) {
  struct Case {
    std::string name;
    std::string body;
    const char *error;
  };
  std::string full = query_body("", "db", "SELECT 1");
  // Fixed-width values that run past the buffer give the read error; strings located in place
  // (database, query text, invoker user) give the point error. "status value cut" declares a
  // 5-byte block whose SQL_MODE value needs 8. "database runs to the end" keeps the 13-byte
  // post-header and "db" without its terminator.
  const Case cases[] = {
      {"empty body", "", "Cannot read from out of buffer bounds"},
      {"post-header cut", full.substr(0, 10),
       "Cannot read from out of buffer bounds"},
      {"no status length", full.substr(0, 11),
       "Cannot read from out of buffer bounds"},
      {"status value cut",
       query_body("", "", "").substr(0, 11) + u16(5) + u8(Q_SQL_MODE_CODE) +
           u32(0),
       "Cannot read from out of buffer bounds"},
      {"database runs to the end", full.substr(0, 13 + 2),
       "Cannot point to out of buffer bounds"},
      {"no query text", query_body("", "db", ""),
       "Cannot point to out of buffer bounds"},
      {"short invoker", query_body(u8(Q_INVOKER) + u8(200) + "ab", "", "X"),
       "Cannot point to out of buffer bounds"},
  };
  for (const Case &c : cases) {
    Query_event *ev = decode(c.body);
    EXPECT_FALSE(ev->header()->get_is_valid()) << c.name;
    EXPECT_STREQ(c.error, ev->reader().get_error()) << c.name;
  }
}

TEST_F(QueryEventTest, PostHeaderLengthFromTheDescription) {
  std::string event = make_event(QUERY_EVENT, query_body("", "", "SELECT 1"));
  Format_description_event old_format(4, "8.0.31");
  // post_header_len is indexed by event type minus one; a Query post-header length of 11 is
  // refused even though the event bytes are unchanged.
  old_format.post_header_len[QUERY_EVENT - 1] = 11;
  Query_event refused(event.data(), &old_format, QUERY_EVENT);
  EXPECT_FALSE(refused.header()->get_is_valid());
  EXPECT_STREQ("Unsupported Query event format", refused.reader().get_error());

  // A post-header of 12 bytes: the status length still at offset 11, the
  // status block after byte 12.
  // The high byte of the status length doubles as the database terminator.
  std::string body12 = u32(1) + u32(0) + u8(0) + u16(0) + u16(0) + "SELECT 2";
  std::string event12 = make_event(QUERY_EVENT, body12);
  Format_description_event format12(4, "8.0.31");
  format12.post_header_len[QUERY_EVENT - 1] = 12;
  // With database length 0 and status length 0, byte 12 serves as the terminator, so the query
  // begins at byte 13, exactly where "SELECT 2" starts in body12.
  Query_event accepted(event12.data(), &format12, QUERY_EVENT);
  EXPECT_TRUE(accepted.header()->get_is_valid())
      << accepted.reader().get_error();
  EXPECT_EQ("SELECT 2", std::string(accepted.query, accepted.q_len));
}

TEST_F(QueryEventTest, FillDataBufCopiesAndTerminates) {
  std::string status = u8(Q_TIME_ZONE_CODE) + u8(3) + "UTC" +
                       u8(Q_CATALOG_NZ_CODE) + u8(3) + "def";
  Query_event *ev = decode(query_body(status, "db", "SELECT 1"));
  ASSERT_TRUE(ev->header()->get_is_valid());
  // Here that is 3 + 3 + 0 + 0 + 11 + 5 = 22 bytes, data_len being "db", its terminator and
  // "SELECT 1".
  size_t size = ev->catalog_len + ev->time_zone_len + ev->user_len +
                ev->host_len + ev->data_len + 5;
  std::vector<unsigned char> buf(size);
  // A null buffer, or one a byte short, makes fill_data_buf return 0.
  EXPECT_EQ(0, ev->fill_data_buf(nullptr, size));
  EXPECT_EQ(0, ev->fill_data_buf(buf.data(), size - 1));
  ASSERT_EQ(1, ev->fill_data_buf(buf.data(), size));
  EXPECT_STREQ("def", ev->catalog);
  EXPECT_STREQ("UTC", ev->time_zone_str);
  EXPECT_STREQ("db", ev->db);
  EXPECT_STREQ("SELECT 1", ev->query);
  // After a successful copy the event's strings point into buf, catalog first, so buf must outlive
  // any use of them.
  EXPECT_EQ(reinterpret_cast<const char *>(buf.data()), ev->catalog);
}

}  // namespace
