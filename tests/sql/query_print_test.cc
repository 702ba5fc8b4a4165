// The session settings and statements printed for Query and
// Execute_load_query events: each event prints only what changed.
#include <gtest/gtest.h>

#include <string>

#include "sql/execute_load_query_log_event.h"
#include "tests/sql/print_fixture.h"

using namespace event_layout;

namespace {

// Status variables by code.
std::string flags2(uint32_t v) { return u8(0) + u32(v); }
// Each helper gives one status variable: its code byte followed by its value, ready to be joined
// into a status block.
std::string sql_mode(uint64_t v) { return u8(1) + u64(v); }
std::string auto_increment(uint16_t inc, uint16_t off) {
  return u8(3) + u16(inc) + u16(off);
}
std::string charset(uint16_t client, uint16_t conn, uint16_t server) {
  return u8(4) + u16(client) + u16(conn) + u16(server);
}
std::string time_zone(const std::string &name) {
  return u8(5) + u8((uint8_t)name.size()) + name;
}
std::string lc_time_names(uint16_t v) { return u8(7) + u16(v); }
std::string charset_database(uint16_t v) { return u8(8) + u16(v); }
// The microseconds value takes three bytes, not four.
std::string microseconds(uint32_t v) { return u8(13) + le(v, 3); }
std::string explicit_defaults(uint8_t v) { return u8(16) + u8(v); }
std::string ddl_xid(uint64_t v) { return u8(17) + u64(v); }
std::string utf8mb4_collation(uint16_t v) { return u8(18) + u16(v); }
std::string require_primary_key(uint8_t v) { return u8(19) + u8(v); }
std::string table_encryption(uint8_t v) { return u8(20) + u8(v); }

// Lays out a Query body with exec time 3, which the header line shows as exec_time=3; the thread
// id can vary per event.
std::string query_body(const std::string &query, const std::string &db,
                       const std::string &status, uint32_t thread_id = 7) {
  return u32(thread_id) + u32(3) + u8((uint8_t)db.size()) + u16(0) +
         u16((uint16_t)status.size()) + status + db + '\0' + query;
}

class QueryPrintTest : public Print_test {
 protected:
  // Prints one Query event with the given header flags and returns the head cache text; all events
  // share `info`, so each one prints only what differs from the events before it.
  std::string query(const std::string &text, const std::string &db,
                    const std::string &status, uint16_t flags = 0,
                    uint32_t thread_id = 7) {
    Header_fields fields;
    fields.flags = flags;
    return print(binary_log::QUERY_EVENT,
                 query_body(text, db, status, thread_id), fields);
  }
  // The text after the header line.
  static std::string after_header(const std::string &out) {
    // When the text has no newline, find returns npos, npos + 1 wraps to 0, and the whole text
    // comes back.
    return out.substr(out.find('\n') + 1);
  }
};

// The settings of a typical 8.0 statement.
const std::string usual = flags2(0) + sql_mode(0x100) + auto_increment(1, 1) +
                          charset(8, 8, 8) + lc_time_names(0) +
                          charset_database(0);

TEST_F(QueryPrintTest, FirstStatementPrintsEverySetting) {
  // The state starts with nothing remembered, so every setting prints; the backtick in the
  // database name is doubled inside the use statement, and sql_mode 0x100 prints as 256.
  std::string out = query("CREATE TABLE t(a INT)", "db`1", usual);
  EXPECT_EQ(header() + "\tQuery\tthread_id=7\texec_time=3\terror_code=0\n"
                       "use `db``1`;\n"
                       "SET TIMESTAMP=1700000000;\n"
                       "SET @@session.pseudo_thread_id=7;\n"
                       "SET @@session.foreign_key_checks=1, "
                       "@@session.sql_auto_is_null=0, "
                       "@@session.unique_checks=1, @@session.autocommit=1;\n"
                       "SET @@session.sql_mode=256/*!80005 &~0x1003ff00*/;\n"
                       "SET @@session.auto_increment_increment=1, "
                       "@@session.auto_increment_offset=1;\n"
                       "/*!\\C latin1 */;\n"
                       "SET @@session.character_set_client=8,"
                       "@@session.collation_connection=8,"
                       "@@session.collation_server=8;\n"
                       "SET @@session.lc_time_names=0;\n"
                       "SET @@session.collation_database=DEFAULT;\n"
                       "CREATE TABLE t(a INT)\n;\n",
            out);
}

TEST_F(QueryPrintTest, SameSettingsPrintOnlyTheTimestamp) {
  query("BEGIN", "db", usual);
  // Same database and settings as the BEGIN before it, so neither use nor any SET line repeats,
  // only the timestamp.
  EXPECT_EQ("SET TIMESTAMP=1700000000;\nINSERT 1\n;\n",
            after_header(query("INSERT 1", "db", usual)));
  // Microseconds, a DDL's xid and the settings that are never remembered
  // show on every event that carries them.
  std::string out = query(
      "INSERT 2", "db",
      usual + microseconds(42) + ddl_xid(9) + explicit_defaults(0) +
          require_primary_key(1) + table_encryption(0));
  // A DDL's xid shows on the header line after the error code.
  EXPECT_NE(std::string::npos, out.find("error_code=0\tXid = 9\n")) << out;
  EXPECT_EQ(
      "SET TIMESTAMP=1700000000.000042;\n"
      "SET @@session.explicit_defaults_for_timestamp=0;\n"
      "/*!80013 SET @@session.sql_require_primary_key=1*/;\n"
      "/*!80016 SET @@session.default_table_encryption=0*/;\n"
      "INSERT 2\n;\n",
      after_header(out));
  // explicit_defaults 5 prints as 1; without a microseconds variable the timestamp has no
  // fraction; require_primary_key, unchanged, prints again while the absent table_encryption
  // prints nothing.
  EXPECT_EQ(
      "SET TIMESTAMP=1700000000;\n"
      "SET @@session.explicit_defaults_for_timestamp=1;\n"
      "/*!80013 SET @@session.sql_require_primary_key=1*/;\n"
      "INSERT 3\n;\n",
      after_header(query("INSERT 3", "db",
                         usual + explicit_defaults(5) + require_primary_key(1))));
}

TEST_F(QueryPrintTest, ChangedSettingsOnly) {
  query("BEGIN", "db", usual);
  // In this pair, 0x4000000 is the bit printed as foreign_key_checks=0, while 0x10 changes none of
  // the printed options, as the second event shows.
  std::string out = query("X", "db",
                          flags2(0x4000000 | 0x10) + sql_mode(0x100) +
                              auto_increment(2, 1) + charset(8, 8, 8) +
                              lc_time_names(3) + charset_database(33) +
                              utf8mb4_collation(255));
  // sql_mode and the character sets match the BEGIN, so their lines are left out.
  EXPECT_EQ(
      "SET TIMESTAMP=1700000000;\n"
      "SET @@session.foreign_key_checks=0;\n"
      "SET @@session.auto_increment_increment=2, "
      "@@session.auto_increment_offset=1;\n"
      "SET @@session.lc_time_names=3;\n"
      "SET @@session.collation_database=33;\n"
      "/*!80011 SET @@session.default_collation_for_utf8mb4=255*/;\n"
      "X\n;\n",
      after_header(out));
  // Bits that changed only outside the four printed options still give a
  // (empty) SET statement.
  out = query("Y", "db", flags2(0x4000000) + sql_mode(0x100) +
                             auto_increment(2, 1) + lc_time_names(3) +
                             charset_database(33) + utf8mb4_collation(0));
  // Only 0x10 differs from the flags before, giving an empty SET list; a utf8mb4 collation of 0
  // prints nothing.
  EXPECT_EQ("SET TIMESTAMP=1700000000;\nSET ;\nY\n;\n", after_header(out));
}

TEST_F(QueryPrintTest, DatabaseKeptOnlyForTransactionKeywords) {
  query("BEGIN", "db", usual);
  // A header flag that keeps the use statement from printing; the event's own database is empty.
  const uint16_t suppress_use = 0x8;
  // COMMIT (and XA, SAVEPOINT, ROLLBACK in any case) keep the database.
  query("COMMIT", "", usual, suppress_use);
  query("xa commit 'x'", "", usual, suppress_use);
  EXPECT_EQ("SET TIMESTAMP=1700000000;\nI\n;\n",
            after_header(query("I", "db", usual)));
  // Any other statement forgets it, so the next one says "use" again.
  query("CREATE DATABASE x", "", usual, suppress_use);
  // CREATE DATABASE cleared the remembered database, so J prints use again.
  EXPECT_EQ("use `db`;\nSET TIMESTAMP=1700000000;\nJ\n;\n",
            after_header(query("J", "db", usual)));
}

TEST_F(QueryPrintTest, EmptyDatabaseWithoutTerminator) {
  // The byte after an empty database name is not checked by the decoder;
  // the name is its db_len bytes, whatever that byte holds.
  query("A", "db", usual);
  std::string body = query_body("Q", "", usual);
  // 13 post-header bytes plus the status block reach the byte after the empty name, where its
  // terminator would be.
  body[13 + usual.size()] = 'X';
  std::string out = print(binary_log::QUERY_EVENT, body);
  EXPECT_EQ(std::string::npos, out.find("use ")) << out;
  // The empty name is remembered as the current database.
  EXPECT_EQ('\0', info.db[0]);
  EXPECT_NE(std::string::npos, after_header(query("B", "db", usual)).find(
                                   "use `db`;\n"));
}

TEST_F(QueryPrintTest, PseudoThreadId) {
  // The first event prints thread id 7; later events test when a different id is printed.
  query("A", "db", usual, 0, 7);
  // A new thread id is printed only for thread-specific statements.
  EXPECT_EQ(std::string::npos,
            query("B", "db", usual, 0, 8).find("pseudo_thread_id"));
  EXPECT_NE(std::string::npos,
            query("C", "db", usual, 0x4, 9).find(
                "SET @@session.pseudo_thread_id=9;\n"));
  // With require_row_format set, even a thread-specific statement prints no thread id.
  info.require_row_format = true;
  EXPECT_EQ(std::string::npos,
            query("D", "db", usual, 0x4, 10).find("pseudo_thread_id"));
}

TEST_F(QueryPrintTest, UnknownClientCollationStillSetsNumbers) {
  // Collation 2047 gives no \C line, yet the three numbers are still set.
  std::string out = query("A", "db", charset(2047, 8, 8));
  EXPECT_EQ(std::string::npos, out.find("/*!\\C")) << out;
  EXPECT_NE(std::string::npos,
            out.find("SET @@session.character_set_client=2047,"
                     "@@session.collation_connection=8,"
                     "@@session.collation_server=8;\n"))
      << out;
}

TEST_F(QueryPrintTest, TimeZoneNamesLongerThanTheState) {
  // The status variable allows 255 bytes, the state keeps 192: a longer
  // name is printed whole each time and never copied into the state.
  const std::string long_name(200, 'Z');
  const std::string set_long = "SET @@session.time_zone='" + long_name + "';\n";
  EXPECT_NE(std::string::npos,
            query("A", "db", time_zone(long_name)).find(set_long));
  EXPECT_NE(std::string::npos,
            query("B", "db", time_zone(long_name)).find(set_long));
  // The state's byte at index 192 stays zero after the 200-byte names.
  EXPECT_EQ('\0', info.time_zone_str[192]);

  const std::string max_name(192, 'Y');
  EXPECT_NE(std::string::npos,
            query("C", "db", time_zone(max_name)).find(max_name));
  // Repeating the 192-byte name prints no time_zone line, so it was remembered.
  EXPECT_EQ(std::string::npos,
            query("D", "db", time_zone(max_name)).find("time_zone"))
      << "a name of 192 bytes fits and is remembered";
  // A different name after the remembered one prints again.
  EXPECT_NE(std::string::npos,
            query("E", "db", time_zone("UTC")).find(
                "SET @@session.time_zone='UTC';\n"));
}

TEST_F(QueryPrintTest, ShortFormHasNoHeaderLine) {
  info.short_form = true;
  // No header line; the status block is empty, so the flag, sql_mode and character set lines do
  // not appear, while the other settings lines still do.
  EXPECT_EQ(
      "use `db`;\nSET TIMESTAMP=1700000000;\n"
      "SET @@session.pseudo_thread_id=7;\n"
      "SET @@session.auto_increment_increment=1, "
      "@@session.auto_increment_offset=1;\n"
      "SET @@session.lc_time_names=0;\n"
      "SET @@session.collation_database=DEFAULT;\n"
      "A\n;\n",
      query("A", "db", ""));
}

TEST_F(QueryPrintTest, ExecuteLoadQuery) {
  const std::string text =
      "LOAD DATA INFILE '/tmp/SQL_LOAD-1-2-3.data' INTO TABLE t";
  // The file name's clause runs from the blank before INFILE to the end of
  // INTO.
  const uint32_t start = 9, end = 48;
  // File id 5 and positions 9 and 48 after the Query post-header; the duplicate-handling byte 2
  // prints as REPLACE.
  std::string body = u32(7) + u32(0) + u8(2) + u16(0) + u16(0) + u32(5) +
                     u32(start) + u32(end) + u8(2) + "db" + '\0' + text;
  std::unique_ptr<Log_event> ev =
      decode(binary_log::EXECUTE_LOAD_QUERY_EVENT, body);
  ASSERT_NE(nullptr, ev);
  auto *load = dynamic_cast<Execute_load_query_log_event *>(ev.get());
  ASSERT_NE(nullptr, load);

  // With a local file name the clause between the two positions is replaced by LOCAL INFILE and
  // that name, its quote escaped with a backslash.
  load->print(stdout, &info, "/home/o'k.csv");
  std::string out = take_cache(&info.head_cache);
  EXPECT_NE(std::string::npos, out.find("\tExecute_load_query\tthread_id=7"));
  EXPECT_NE(std::string::npos,
            out.find("LOAD DATA LOCAL INFILE '/home/o\\'k.csv' REPLACE INTO "
                     "TABLE t\n;\n# file_id: 5 \n"))
      << out;

  // Printed without a file name, the event keeps its original query text.
  ev->print(stdout, &info);
  out = take_cache(&info.head_cache);
  EXPECT_NE(std::string::npos, out.find(text + "\n;\n# file_id: 5 \n")) << out;
}

}  // namespace
