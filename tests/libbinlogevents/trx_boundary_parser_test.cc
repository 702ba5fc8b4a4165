// The boundary parser decides where a transaction of a stream begins and
// ends; a wrong answer would make a reader split or merge transactions. It
// is checked on hand-built event sequences and on the event streams of the
// real logs in ../shared, walked by their headers alone.
#include "libbinlogevents/trx_boundary_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/binlog_walker.h"
#include "tests/support/query_text.h"
#include "tests/support/real_binlogs.h"
#include "tests/support/shared_data.h"

namespace {

using P = Transaction_boundary_parser;

// A parser that keeps its warnings instead of logging them.
class Recording_parser : public Transaction_boundary_parser {
 public:
  // Defaults to the receiver context, where a GTID inside a transaction is warned about. The
  // applier context is passed only where a test wants that accepted.
  explicit Recording_parser(
      enum_trx_boundary_parser_context context = TRX_BOUNDARY_PARSER_RECEIVER)
      : Transaction_boundary_parser(context) {
    // Starts from the state reset leaves, with current and last state NONE.
    reset();
  }
  // Records every warning's code and message in order, storing a null message as "(null)" so tests
  // can tell it from empty text.
  void log_server_warning(int error, const char *message) override {
    warnings.emplace_back(error, message == nullptr ? "(null)" : message);
  }
  std::vector<std::pair<int, std::string>> warnings;
};

// One event as the parser sees it. The query text is kept here so that the
// info can point into it.
struct Event {
  binary_log::Log_event_type type;
  std::string query;
  // Stands for the ignorable flag on an event, which makes the parser skip an unknown type instead
  // of failing on it.
  bool ignorable = false;

  // Only a QUERY_EVENT carries text. query points into this object's string, so the returned info
  // is usable only while this Event lives and its query is unchanged.
  Log_event_basic_info info() const {
    Log_event_basic_info info;
    info.event_type = type;
    info.query = type == binary_log::QUERY_EVENT ? query.c_str() : nullptr;
    info.query_length = type == binary_log::QUERY_EVENT ? query.size() : 0;
    info.ignorable_event = ignorable;
    return info;
  }
};

// The helpers build events from text, from an enum type, or from a raw code.
Event query(const std::string &text) { return {binary_log::QUERY_EVENT, text}; }
Event of_type(binary_log::Log_event_type type) { return {type, ""}; }
// Raw codes let tests feed numbers the enum does not name, such as 100 and 160, optionally marked
// ignorable.
Event of_code(int code, bool ignorable = false) {
  return {static_cast<binary_log::Log_event_type>(code), "", ignorable};
}

const Event GTID = of_type(binary_log::GTID_LOG_EVENT);
const Event ANONYMOUS = of_type(binary_log::ANONYMOUS_GTID_LOG_EVENT);
const Event XID = of_type(binary_log::XID_EVENT);
const Event TABLE_MAP = of_type(binary_log::TABLE_MAP_EVENT);
const Event WRITE_ROWS = of_type(binary_log::WRITE_ROWS_EVENT);
const Event INTVAR = of_type(binary_log::INTVAR_EVENT);
const Event USER_VAR = of_type(binary_log::USER_VAR_EVENT);
const Event PAYLOAD = of_type(binary_log::TRANSACTION_PAYLOAD_EVENT);
const Event INCIDENT = of_type(binary_log::INCIDENT_EVENT);

// BEGIN and COMMIT must be upper case with nothing after them, and XA START must be upper case.
// ROLLBACK and XA ROLLBACK match in either case. ROLLBACK TO with a savepoint name is a statement
// while bare ROLLBACK TO ends the transaction. XA COMMIT is a statement, and empty text is an
// error.
TEST(TrxBoundaryParserTest, ClassifiesEveryQueryForm) {
  struct Case {
    std::string text;
    P::enum_event_boundary_type expected;
  };
  const Case cases[] = {
      {"BEGIN", P::EVENT_BOUNDARY_TYPE_BEGIN_TRX},
      // Only the bytes the text has are compared with "BEGIN" and its zero.
      {"BEG", P::EVENT_BOUNDARY_TYPE_BEGIN_TRX},
      {std::string("BEGIN\0junk", 10), P::EVENT_BOUNDARY_TYPE_BEGIN_TRX},
      {"BEGIN WORK", P::EVENT_BOUNDARY_TYPE_STATEMENT},
      {"begin", P::EVENT_BOUNDARY_TYPE_STATEMENT},
      {"XA START 'x'", P::EVENT_BOUNDARY_TYPE_BEGIN_TRX},
      {"xa start 'x'", P::EVENT_BOUNDARY_TYPE_STATEMENT},
      {"COMMIT", P::EVENT_BOUNDARY_TYPE_END_TRX},
      {"COMMIT WORK", P::EVENT_BOUNDARY_TYPE_STATEMENT},
      {"ROLLBACK", P::EVENT_BOUNDARY_TYPE_END_TRX},
      {"rollback", P::EVENT_BOUNDARY_TYPE_END_TRX},
      {"ROLLBACK TO sp1", P::EVENT_BOUNDARY_TYPE_STATEMENT},
      {"rollback to sp1", P::EVENT_BOUNDARY_TYPE_STATEMENT},
      {"ROLLBACK TO", P::EVENT_BOUNDARY_TYPE_END_TRX},
      {"XA ROLLBACK 'x'", P::EVENT_BOUNDARY_TYPE_END_XA_TRX},
      {"xa rollback 'x'", P::EVENT_BOUNDARY_TYPE_END_XA_TRX},
      {"XA COMMIT 'x'", P::EVENT_BOUNDARY_TYPE_STATEMENT},
      {"CREATE TABLE t (a INT)", P::EVENT_BOUNDARY_TYPE_STATEMENT},
      {"", P::EVENT_BOUNDARY_TYPE_ERROR},
  };
  // A fresh parser per text, so that single event alone decides the boundary state.
  for (const Case &c : cases) {
    Recording_parser parser;
    parser.feed_event(query(c.text).info(), true);
    EXPECT_EQ(c.expected, parser.get_current_boundary_state()) << c.text;
  }
}

// Every code from 0 to 42 except 2 appears in exactly one class below, with 100 and 160 beyond the
// known range.
TEST(TrxBoundaryParserTest, ClassifiesEveryEventType) {
  struct Case {
    std::vector<int> codes;
    P::enum_event_boundary_type expected;
  };
  const Case cases[] = {
      {{5, 13, 14}, P::EVENT_BOUNDARY_TYPE_PRE_STATEMENT},
      {{9, 17, 18, 19, 23, 24, 25, 29, 30, 31, 32, 37, 39},
       P::EVENT_BOUNDARY_TYPE_STATEMENT},
      {{16, 38}, P::EVENT_BOUNDARY_TYPE_END_TRX},
      {{26}, P::EVENT_BOUNDARY_TYPE_INCIDENT},
      {{33, 34}, P::EVENT_BOUNDARY_TYPE_GTID},
      {{40}, P::EVENT_BOUNDARY_TYPE_TRANSACTION_PAYLOAD},
      {{3, 4, 7, 11, 15, 27, 35, 36, 41}, P::EVENT_BOUNDARY_TYPE_IGNORE},
      {{0, 1, 6, 8, 10, 12, 20, 21, 22, 28, 42, 100, 160},
       P::EVENT_BOUNDARY_TYPE_ERROR},
  };
  for (const Case &c : cases) {
    for (int code : c.codes) {
      Recording_parser parser;
      parser.feed_event(of_code(code).info(), true);
      EXPECT_EQ(c.expected, parser.get_current_boundary_state()) << code;
      // Only an unknown type is warned about as unsupported, without text.
      const std::pair<int, std::string> unsupported{
          P::ER_TRX_BOUND_UNSUPPORTED_UNIGNORABLE_EVENT_IN_STREAM, "(null)"};
      // For the error class the first warning must be the unsupported-event code with no message,
      // and for any other class it must not be. Other warnings, such as the one for an XID outside
      // a transaction, are not checked here.
      const bool warned =
          !parser.warnings.empty() && parser.warnings[0] == unsupported;
      EXPECT_EQ(c.expected == P::EVENT_BOUNDARY_TYPE_ERROR, warned) << code;
    }
  }
  // An unknown type its writer marked as ignorable is skipped.
  Recording_parser parser;
  // The GTID sets a state that the ignorable event below must leave as it is.
  parser.feed_event(GTID.info(), true);
  // feed_event returns true on error, and an ignorable unknown code is not one.
  EXPECT_FALSE(parser.feed_event(of_code(100, true).info(), true));
  EXPECT_EQ(P::EVENT_BOUNDARY_TYPE_IGNORE, parser.get_current_boundary_state());
  EXPECT_EQ(P::EVENT_PARSER_GTID, parser.get_current_parser_state());
  EXPECT_TRUE(parser.warnings.empty());
}

// A sequence fed in order: the states after each event and the warnings.
struct Sequence {
  const char *name;
  std::vector<Event> events;
  // One expected parser state per event, checked right after that event is fed.
  std::vector<P::enum_event_parser_state> states;
  // Index of the first event that answers true, or -1.
  int first_error;
  // Expected warnings in order as code and message. The whole list is compared, so an empty one
  // also proves that no warning was logged.
  std::vector<std::pair<int, std::string>> warnings;
  P::enum_trx_boundary_parser_context context = P::TRX_BOUNDARY_PARSER_RECEIVER;
};

// Feeds the events to one parser. After each event it checks the current state, and that the last
// state equals what the current state was before the event.
void run(const Sequence &s) {
  SCOPED_TRACE(s.name);
  Recording_parser parser(s.context);
  ASSERT_EQ(s.events.size(), s.states.size());
  int first_error = -1;
  // Before the first event the last state is NONE, as reset leaves it.
  P::enum_event_parser_state before = P::EVENT_PARSER_NONE;
  for (size_t i = 0; i < s.events.size(); i++) {
    const bool error = parser.feed_event(s.events[i].info(), true);
    // Only the first event answering true is recorded, so later errors do not move it.
    if (error && first_error < 0) first_error = static_cast<int>(i);
    EXPECT_EQ(s.states[i], parser.get_current_parser_state()) << "event " << i;
    EXPECT_EQ(before, parser.get_last_parser_state()) << "event " << i;
    before = parser.get_current_parser_state();
  }
  EXPECT_EQ(s.first_error, first_error);
  EXPECT_EQ(s.warnings, parser.warnings);
}

// In each sequence the state returns to NONE exactly where the transaction ends. A lone DDL or
// statement ends at once, pre-statement events without a GTID open the DDL state, and XA PREPARE
// closes the prepared part so its XA ROLLBACK comes as a separate transaction behind its own GTID.
TEST(TrxBoundaryParserTest, WellFormedTransactions) {
  const Sequence sequences[] = {
      {"row transaction",
       {GTID, query("BEGIN"), TABLE_MAP, WRITE_ROWS, XID},
       {P::EVENT_PARSER_GTID, P::EVENT_PARSER_DML, P::EVENT_PARSER_DML,
        P::EVENT_PARSER_DML, P::EVENT_PARSER_NONE},
       -1,
       {}},
      {"DDL ends at once",
       {GTID, query("CREATE TABLE t (a INT)")},
       {P::EVENT_PARSER_GTID, P::EVENT_PARSER_NONE},
       -1,
       {}},
      {"statement with intvar, no GTID",
       {INTVAR, query("INSERT INTO t VALUES (NULL)")},
       {P::EVENT_PARSER_DDL, P::EVENT_PARSER_NONE},
       -1,
       {}},
      {"pre-statement events inside BEGIN leave the state",
       {query("BEGIN"), INTVAR, USER_VAR, query("INSERT INTO t VALUES (1)"),
        query("COMMIT")},
       {P::EVENT_PARSER_DML, P::EVENT_PARSER_DML, P::EVENT_PARSER_DML,
        P::EVENT_PARSER_DML, P::EVENT_PARSER_NONE},
       -1,
       {}},
      {"savepoint rollback stays inside",
       {ANONYMOUS, query("BEGIN"), query("ROLLBACK TO sp"), query("ROLLBACK")},
       {P::EVENT_PARSER_GTID, P::EVENT_PARSER_DML, P::EVENT_PARSER_DML,
        P::EVENT_PARSER_NONE},
       -1,
       {}},
      {"XA prepare, then XA ROLLBACK after its own GTID",
       {GTID, query("XA START 'x'"), WRITE_ROWS, query("XA END 'x'"),
        of_type(binary_log::XA_PREPARE_LOG_EVENT), GTID,
        query("xa rollback 'x'")},
       {P::EVENT_PARSER_GTID, P::EVENT_PARSER_DML, P::EVENT_PARSER_DML,
        P::EVENT_PARSER_DML, P::EVENT_PARSER_NONE, P::EVENT_PARSER_GTID,
        P::EVENT_PARSER_NONE},
       -1,
       {}},
      {"compressed transaction after its GTID",
       {GTID, PAYLOAD},
       {P::EVENT_PARSER_GTID, P::EVENT_PARSER_NONE},
       -1,
       {}},
      {"ignored events keep the state",
       {of_type(binary_log::FORMAT_DESCRIPTION_EVENT),
        of_type(binary_log::PREVIOUS_GTIDS_LOG_EVENT), GTID, query("BEGIN"),
        of_type(binary_log::ROTATE_EVENT), XID},
       {P::EVENT_PARSER_NONE, P::EVENT_PARSER_NONE, P::EVENT_PARSER_GTID,
        P::EVENT_PARSER_DML, P::EVENT_PARSER_DML, P::EVENT_PARSER_NONE},
       -1,
       {}},
      {"GTID inside a transaction is fine for the applier",
       {GTID, query("BEGIN"), GTID, query("BEGIN"), XID},
       {P::EVENT_PARSER_GTID, P::EVENT_PARSER_DML, P::EVENT_PARSER_GTID,
        P::EVENT_PARSER_DML, P::EVENT_PARSER_NONE},
       -1,
       {},
       P::TRX_BOUNDARY_PARSER_APPLIER},
  };
  for (const Sequence &s : sequences) run(s);
}

// Each misplaced event makes feed_event return true at that index, yet the parser still moves to
// the state the event would normally give. Every case logs one warning naming where the event
// arrived, except a payload inside a DML, which errs with no warning.
TEST(TrxBoundaryParserTest, MisplacedEventsAreWarnedAbout) {
  const int GTID_IN = P::ER_TRX_BOUND_GTID_LOG_EVENT_IN_STREAM;
  const int BEGIN_IN = P::ER_TRX_BOUND_UNEXPECTED_BEGIN_IN_STREAM;
  const int END_IN =
      P::ER_TRX_BOUND_UNEXPECTED_COMMIT_ROLLBACK_OR_XID_LOG_EVENT_IN_STREAM;
  const int XA_IN = P::ER_TRX_BOUND_UNEXPECTED_XA_ROLLBACK_IN_STREAM;
  const Sequence sequences[] = {
      {"GTID after GTID",
       {GTID, GTID},
       {P::EVENT_PARSER_GTID, P::EVENT_PARSER_GTID},
       1,
       {{GTID_IN, "after a GTID_LOG_EVENT or an ANONYMOUS_GTID_LOG_EVENT"}}},
      {"GTID inside a DML",
       {query("BEGIN"), GTID},
       {P::EVENT_PARSER_DML, P::EVENT_PARSER_GTID},
       1,
       {{GTID_IN, "in the middle of a DML"}}},
      {"GTID inside a DDL",
       {INTVAR, ANONYMOUS},
       {P::EVENT_PARSER_DDL, P::EVENT_PARSER_GTID},
       1,
       {{GTID_IN, "in the middle of a DDL"}}},
      {"BEGIN inside a DML",
       {query("BEGIN"), query("BEGIN")},
       {P::EVENT_PARSER_DML, P::EVENT_PARSER_DML},
       1,
       {{BEGIN_IN, "DML"}}},
      {"BEGIN inside a DDL",
       {of_type(binary_log::RAND_EVENT), query("BEGIN")},
       {P::EVENT_PARSER_DDL, P::EVENT_PARSER_DML},
       1,
       {{BEGIN_IN, "DDL"}}},
      {"XID outside a transaction",
       {XID},
       {P::EVENT_PARSER_NONE},
       0,
       {{END_IN, "outside a transaction"}}},
      {"COMMIT right after a GTID",
       {GTID, query("COMMIT")},
       {P::EVENT_PARSER_GTID, P::EVENT_PARSER_NONE},
       1,
       {{END_IN, "after a GTID_LOG_EVENT"}}},
      {"ROLLBACK inside a DDL",
       {USER_VAR, query("ROLLBACK")},
       {P::EVENT_PARSER_DDL, P::EVENT_PARSER_NONE},
       1,
       {{END_IN, "in the middle of a DDL"}}},
      {"XA ROLLBACK outside a transaction",
       {query("XA ROLLBACK 'x'")},
       {P::EVENT_PARSER_NONE},
       0,
       {{XA_IN, "outside a transaction"}}},
      {"XA ROLLBACK inside a DDL",
       {INTVAR, query("XA ROLLBACK 'x'")},
       {P::EVENT_PARSER_DDL, P::EVENT_PARSER_NONE},
       1,
       {{XA_IN, "in the middle of a DDL"}}},
      {"payload without its GTID",
       {query("BEGIN"), PAYLOAD, PAYLOAD},
       {P::EVENT_PARSER_DML, P::EVENT_PARSER_NONE, P::EVENT_PARSER_NONE},
       1,
       {}},
  };
  for (const Sequence &s : sequences) run(s);
}

// With false as the second argument nothing is logged, but the error result and the error state
// are the same as with warnings on.
TEST(TrxBoundaryParserTest, WarningsOnlyWhenAsked) {
  Recording_parser parser;
  EXPECT_TRUE(parser.feed_event(XID.info(), false));
  EXPECT_TRUE(parser.feed_event(of_code(160).info(), false));
  EXPECT_TRUE(parser.warnings.empty());
  EXPECT_EQ(P::EVENT_PARSER_ERROR, parser.get_current_parser_state());
}

// Each case starts from the error state that empty text causes. GTID and BEGIN enter their states,
// ends, pre-statement events, statements and payloads drop to NONE, and all of these still answer
// true. Only an incident clears the error without one, and an ignored event stays in the error
// state.
TEST(TrxBoundaryParserTest, ErrorStateIsLeftByTheNextEvent) {
  struct Case {
    Event event;
    P::enum_event_parser_state state;
    bool error;
  };
  const Case cases[] = {
      {GTID, P::EVENT_PARSER_GTID, true},
      {query("BEGIN"), P::EVENT_PARSER_DML, true},
      {XID, P::EVENT_PARSER_NONE, true},
      {query("XA ROLLBACK 'x'"), P::EVENT_PARSER_NONE, true},
      {INTVAR, P::EVENT_PARSER_NONE, true},
      {query("INSERT INTO t VALUES (1)"), P::EVENT_PARSER_NONE, true},
      {PAYLOAD, P::EVENT_PARSER_NONE, true},
      {INCIDENT, P::EVENT_PARSER_NONE, false},
      {of_type(binary_log::ROTATE_EVENT), P::EVENT_PARSER_ERROR, false},
  };
  for (const Case &c : cases) {
    Recording_parser parser;
    // Empty query text cannot be classified, so the parser enters the error state.
    ASSERT_TRUE(parser.feed_event(query("").info(), true));
    ASSERT_EQ(P::EVENT_PARSER_ERROR, parser.get_current_parser_state());
    EXPECT_EQ(c.error, parser.feed_event(c.event.info(), true)) << c.event.type;
    EXPECT_EQ(c.state, parser.get_current_parser_state()) << c.event.type;
    // The error state is kept as the last state after it is left.
    EXPECT_EQ(P::EVENT_PARSER_ERROR, parser.get_last_parser_state());
    // Leaving the error state is not warned about again.
    EXPECT_TRUE(parser.warnings.empty()) << c.event.type;
  }
}

TEST(TrxBoundaryParserTest, IncidentEndsAnyTransactionWithoutError) {
  Recording_parser parser;
  parser.feed_event(GTID.info(), true);
  parser.feed_event(query("BEGIN").info(), true);
  // From inside a DML an incident returns false and drops the parser to NONE.
  EXPECT_FALSE(parser.feed_event(INCIDENT.info(), true));
  EXPECT_EQ(P::EVENT_PARSER_NONE, parser.get_current_parser_state());
}

TEST(TrxBoundaryParserTest, ResetForgetsEverything) {
  Recording_parser parser;
  parser.feed_event(GTID.info(), true);
  parser.feed_event(query("BEGIN").info(), true);
  parser.reset();
  EXPECT_EQ(P::EVENT_PARSER_NONE, parser.get_current_parser_state());
  EXPECT_EQ(P::EVENT_PARSER_NONE, parser.get_last_parser_state());
  // After reset the boundary state reads ERROR, the same value an unclassifiable event gives.
  EXPECT_EQ(P::EVENT_BOUNDARY_TYPE_ERROR, parser.get_current_boundary_state());
  // A COMMIT now stands outside any transaction.
  EXPECT_TRUE(parser.feed_event(query("COMMIT").info(), true));
}

// True is expected for an INSERT, intvar or user variable inside BEGIN, for rand, load-data block
// and delete-file events, for unknown events, and for temporary-table statements longer than the
// keyword. False is expected for row events, table maps, XA and savepoint statements, a lone DDL
// or CREATE TABLE inside BEGIN, a user variable opening a statement, and XID.
TEST(TrxBoundaryParserTest, RowLoggingConstraints) {
  struct Case {
    const char *name;
    std::vector<Event> before;
    Event event;
    bool breaks;
  };
  const Case cases[] = {
      {"rows inside BEGIN", {GTID, query("BEGIN")}, WRITE_ROWS, false},
      {"table map inside BEGIN", {query("BEGIN")}, TABLE_MAP, false},
      {"statement inside BEGIN",
       {query("BEGIN")},
       query("INSERT INTO t VALUES (1)"),
       true},
      {"XA END inside", {query("XA START 'x'")}, query("xa end 'x'"), false},
      {"XA PREPARE inside",
       {query("XA START 'x'")},
       query("XA PREPARE 'x'"),
       false},
      {"SAVEPOINT inside", {query("BEGIN")}, query("savepoint s"), false},
      {"CREATE TABLE inside",
       {query("BEGIN")},
       query("CREATE TABLE t2 SELECT 1"),
       false},
      {"DDL alone", {GTID}, query("CREATE TABLE t (a INT)"), false},
      {"temporary table alone",
       {GTID},
       query("CREATE TEMPORARY TABLE t (a INT)"),
       true},
      {"temporary drop alone", {}, query("drop temporary table t"), true},
      // Exactly 16 bytes is not longer than the keyword.
      {"short temporary text", {}, query("CREATE TEMPORARY"), false},
      {"temporary table inside BEGIN",
       {query("BEGIN")},
       query("CREATE TEMPORARY TABLE t (a INT)"),
       true},
      {"intvar", {query("BEGIN")}, INTVAR, true},
      {"rand", {}, of_type(binary_log::RAND_EVENT), true},
      {"user var opening a statement", {}, USER_VAR, false},
      {"user var inside BEGIN", {query("BEGIN")}, USER_VAR, true},
      {"load data block",
       {query("BEGIN")},
       of_type(binary_log::APPEND_BLOCK_EVENT),
       true},
      {"delete file", {}, of_type(binary_log::DELETE_FILE_EVENT), true},
      {"unknown event", {}, of_code(160), true},
      {"XID ends", {query("BEGIN")}, XID, false},
  };
  for (const Case &c : cases) {
    Recording_parser parser;
    // Warnings off, since the earlier events only set up the state.
    for (const Event &e : c.before) parser.feed_event(e.info(), false);
    parser.feed_event(c.event.info(), false);
    // The constraint check is asked about the same event that was just fed.
    EXPECT_EQ(c.breaks, parser.check_row_logging_constraints(c.event.info()))
        << c.name;
  }
}

// The real logs.

// What the parser needs of a walked event.
Event from_walked(const test_support::Walked_event &walked) {
  // Only the type, the ignorable flag and, for queries, the statement text are kept.
  Event event{static_cast<binary_log::Log_event_type>(walked.type), "",
              (walked.flags & binary_log::LOG_EVENT_IGNORABLE_F) != 0};
  if (event.type == binary_log::QUERY_EVENT)
    event.query = test_support::query_text(walked.body);
  return event;
}

// Either GTID kind opens a transaction.
bool is_gtid(const Event &event) {
  return event.type == binary_log::GTID_LOG_EVENT ||
         event.type == binary_log::ANONYMOUS_GTID_LOG_EVENT;
}

// The events a reader of this version gets from a real log.
std::vector<Event> real_events(const std::string &dir,
                               const test_support::Catalogue_row &row) {
  // Walks the whole file but keeps only the first row.events events, the count the catalogue gives
  // for what a reader gets.
  const test_support::Binlog_walk walk =
      test_support::walk_binlog(test_support::read_log(dir + row.file));
  std::vector<Event> events;
  for (size_t i = 0; i < row.events && i < walk.events.size(); i++)
    events.push_back(from_walked(walk.events[i]));
  // Fails when the walk found fewer events than the catalogue lists.
  EXPECT_EQ(row.events, events.size());
  return events;
}

// Every catalogued log, fed event by event, must give no error and no warning. Its count of
// finished transactions must agree with its Xid and GTID events.
TEST(TrxBoundaryParserTest, RealLogsHaveNoMisplacedEvents) {
  SKIP_WITHOUT_SHARED();
  const std::string dir = test_support::shared_path("fixtures/binlogs/");
  const std::vector<test_support::Catalogue_row> rows =
      test_support::read_catalogue(dir + "CATALOGUE.md");
  // An empty catalogue would let every check below pass on nothing.
  ASSERT_FALSE(rows.empty());
  size_t foreign_checked = 0;
  for (const test_support::Catalogue_row &row : rows) {
    SCOPED_TRACE(row.file);
    const test_support::Binlog_walk walk =
        test_support::walk_binlog(test_support::read_log(dir + row.file));
    // Foreign logs go on after the point where a reader stops; the parser
    // is fed what a reader would give it.
    ASSERT_GE(walk.events.size(), row.events);

    Recording_parser parser;
    size_t transactions = 0, commits = 0, gtids = 0;
    // Stops at the catalogued count, so events past it are fed only by the check for the stopping
    // event further down.
    for (size_t i = 0; i < row.events; i++) {
      const test_support::Walked_event &walked = walk.events[i];
      const Event event = from_walked(walked);
      if (event.type == binary_log::XID_EVENT) commits++;
      if (is_gtid(event)) gtids++;
      EXPECT_FALSE(parser.feed_event(event.info(), true))
          << "event " << i << " at " << walked.offset << " type "
          << int(walked.type);
      // A transaction is counted each time the parser falls back to NONE from another state.
      if (parser.get_current_parser_state() == P::EVENT_PARSER_NONE &&
          parser.get_last_parser_state() != P::EVENT_PARSER_NONE)
        transactions++;
    }
    EXPECT_TRUE(parser.warnings.empty());
    // The event a reader stops at cannot be followed by the parser either.
    if (row.end_cause == "invalid-type" && walk.events.size() > row.events) {
      // The first event past the catalogued count, taken only from logs that stop on an invalid
      // type.
      const Event event = from_walked(walk.events[row.events]);
      foreign_checked++;
      EXPECT_TRUE(parser.feed_event(event.info(), true));
      EXPECT_EQ(P::EVENT_PARSER_ERROR, parser.get_current_parser_state());
      // That event must raise the only warning the log produced, and it must be the
      // unsupported-event one.
      ASSERT_EQ(1u, parser.warnings.size());
      EXPECT_EQ(P::ER_TRX_BOUND_UNSUPPORTED_UNIGNORABLE_EVENT_IN_STREAM,
                parser.warnings[0].first);
    }
    // Every Xid closes a transaction, and in a log with transaction
    // identifiers every transaction has one.
    EXPECT_GE(transactions, commits);
    if (gtids > 0) {
      // A log may end inside its last transaction.
      const size_t open =
          parser.get_current_parser_state() == P::EVENT_PARSER_NONE ? 0 : 1;
      // Each GTID opens one transaction, so the GTIDs equal finished plus open ones.
      EXPECT_EQ(gtids, transactions + open);
    }
  }
  // MariaDB and tagged-GTID logs are in the set; their first foreign event
  // must have been seen.
  EXPECT_GT(foreign_checked, 0u);
}

// A real log whose Xid events went missing: each transaction identifier
// that follows an unfinished row transaction is reported as arriving in the
// middle of it.
TEST(TrxBoundaryParserTest, RealLogsWithoutTheirCommitsAreWarnedAbout) {
  SKIP_WITHOUT_SHARED();
  const std::string dir = test_support::shared_path("fixtures/binlogs/");
  size_t checked = 0;
  for (const test_support::Catalogue_row &row :
       test_support::read_catalogue(dir + "CATALOGUE.md")) {
    SCOPED_TRACE(row.file);
    // Unlike the test above, only the catalogued events are read.
    const std::vector<Event> events = real_events(dir, row);
    Recording_parser parser;
    // One warning is expected for each GTID that arrives while a row transaction is still open.
    size_t expected = 0;
    bool open = false;
    for (const Event &event : events) {
      // Every Xid is withheld from the parser, which leaves the transaction it would have closed
      // open. open marks that state.
      if (event.type == binary_log::XID_EVENT) {
        open = true;
        continue;
      }
      if (is_gtid(event) && open) expected++;
      // Any GTID clears the mark, so each dropped Xid accounts for at most one warning.
      if (is_gtid(event)) open = false;
      parser.feed_event(event.info(), true);
    }
    // A log where no dropped Xid is followed by a GTID has nothing to check and is not counted.
    if (expected == 0) continue;
    checked++;
    // Equality also shows that no other warning arose from the dropped Xids.
    ASSERT_EQ(expected, parser.warnings.size());
    for (const auto &warning : parser.warnings) {
      EXPECT_EQ(P::ER_TRX_BOUND_GTID_LOG_EVENT_IN_STREAM, warning.first);
      EXPECT_EQ("in the middle of a DML", warning.second);
    }
  }
  // At least one catalogued log must have produced warnings to check.
  EXPECT_GT(checked, 0u);
}

}  // namespace
