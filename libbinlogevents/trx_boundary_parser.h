#ifndef LIBBINLOGEVENTS_TRX_BOUNDARY_PARSER_H
#define LIBBINLOGEVENTS_TRX_BOUNDARY_PARSER_H

// Follows a stream of events and tells, event by event, whether the stream
// is inside a transaction and whether an event arrived where it cannot
// belong. It needs only the type, the query text and the ignorable flag of
// each event, so a reader can run it without decoding whole events.

#include <cstddef>

#include "libbinlogevents/binlog_event.h"
// The facts the parser classifies events by. The record is shared with the
// event-object layer, which fills it from raw bytes or decoded events.
#include "libbinlogevents/event_basic_info.h"

class Transaction_boundary_parser {
 public:
  enum enum_trx_boundary_parser_context {
    TRX_BOUNDARY_PARSER_RECEIVER = 0,
    TRX_BOUNDARY_PARSER_APPLIER = 1
  };

  enum enum_event_parser_state {
    // Outside a transaction.
    EVENT_PARSER_NONE = 0,
    // A GTID event was seen and its transaction has not started yet.
    EVENT_PARSER_GTID = 1,
    // Inside a transaction of one statement without BEGIN.
    EVENT_PARSER_DDL = 2,
    // Inside a transaction opened by BEGIN or XA START.
    EVENT_PARSER_DML = 3,
    EVENT_PARSER_ERROR = 4
  };

  enum enum_event_boundary_type {
    EVENT_BOUNDARY_TYPE_ERROR = -1,
    EVENT_BOUNDARY_TYPE_GTID = 0,
    EVENT_BOUNDARY_TYPE_BEGIN_TRX = 1,
    EVENT_BOUNDARY_TYPE_END_TRX = 2,
    EVENT_BOUNDARY_TYPE_END_XA_TRX = 3,
    EVENT_BOUNDARY_TYPE_PRE_STATEMENT = 4,
    EVENT_BOUNDARY_TYPE_STATEMENT = 5,
    EVENT_BOUNDARY_TYPE_INCIDENT = 6,
    EVENT_BOUNDARY_TYPE_IGNORE = 7,
    EVENT_BOUNDARY_TYPE_TRANSACTION_PAYLOAD = 8
  };

  // The first argument of log_server_warning.
  enum enum_event_parser_error {
    ER_TRX_BOUND_UNSUPPORTED_UNIGNORABLE_EVENT_IN_STREAM = 0,
    ER_TRX_BOUND_GTID_LOG_EVENT_IN_STREAM = 1,
    ER_TRX_BOUND_UNEXPECTED_BEGIN_IN_STREAM = 2,
    ER_TRX_BOUND_UNEXPECTED_COMMIT_ROLLBACK_OR_XID_LOG_EVENT_IN_STREAM = 3,
    ER_TRX_BOUND_UNEXPECTED_XA_ROLLBACK_IN_STREAM = 4
  };

  explicit Transaction_boundary_parser(enum_trx_boundary_parser_context context)
      : m_trx_boundary_parser_context(context) {}
  virtual ~Transaction_boundary_parser() = default;

  void reset();

  // Classifies the event and moves the state machine. True when the event
  // did not fit where it arrived; with throw_warnings the cause goes to
  // log_server_warning first.
  bool feed_event(const Log_event_basic_info &info, bool throw_warnings);

  // True when the event just fed breaks the rule that a transaction carries
  // its changes only as row events.
  bool check_row_logging_constraints(const Log_event_basic_info &info) const;

  // Receives the warnings of feed_event; the message may be null. This
  // parser logs nowhere: a caller with a log overrides it.
  virtual void log_server_warning(int error, const char *message);

  enum_event_parser_state get_current_parser_state() const {
    return current_parser_state;
  }
  // The state before the last event.
  enum_event_parser_state get_last_parser_state() const {
    return last_parser_state;
  }
  enum_event_boundary_type get_current_boundary_state() const {
    return m_current_boundary_state;
  }

  // The boundary type of an event; an unknown type that may not be skipped
  // is warned about when asked.
  enum_event_boundary_type get_event_boundary_type(
      const Log_event_basic_info &info, bool throw_warnings);
  // Moves the state machine by one event of the given boundary type. True
  // when the event did not fit.
  bool update_state(enum_event_boundary_type event_boundary_type,
                    bool throw_warnings);

 private:
  // Calls log_server_warning when asked to; always answers true, the answer
  // of an event that did not fit.
  bool warn(bool throw_warnings, enum_event_parser_error error,
            const char *message);

  enum_event_parser_state current_parser_state = EVENT_PARSER_NONE;
  enum_event_parser_state last_parser_state = EVENT_PARSER_NONE;
  enum_event_boundary_type m_current_boundary_state = EVENT_BOUNDARY_TYPE_ERROR;
  enum_trx_boundary_parser_context m_trx_boundary_parser_context;
};

#endif  // LIBBINLOGEVENTS_TRX_BOUNDARY_PARSER_H
