/*
 * Classifies each binlog event by what it means for transaction boundaries, then moves a small
 * state machine that tracks whether the stream is outside a transaction, just after a GTID, inside
 * a single-statement transaction or inside a BEGIN transaction. feed_event runs
 * get_event_boundary_type and then update_state, and it stores the boundary type.
 * check_row_logging_constraints reads that stored type and the new state, so it must follow
 * feed_event for the same event. Warnings go through warn to the virtual log_server_warning, which
 * does nothing here. Any event that does not fit still moves the state, so parsing can pick up
 * again at the next boundary.
 */
#include "libbinlogevents/trx_boundary_parser.h"

#include <cstring>

using binary_log::Log_event_type;

namespace {

// Whether the query text begins with the keyword, letters in any case.
bool starts_with_nocase(const Log_event_basic_info &info, const char *keyword) {
  // A null query, or one shorter than the keyword, never matches.
  const size_t length = strlen(keyword);
  if (info.query == nullptr || info.query_length < length) return false;
  for (size_t i = 0; i < length; i++) {
    unsigned char a = static_cast<unsigned char>(info.query[i]);
    unsigned char b = static_cast<unsigned char>(keyword[i]);
    // Only ASCII letters are folded to upper case; every other byte must match exactly.
    if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// Compares as many bytes as the text has, at most the keyword with its
// terminating zero: "BEGIN" matches, "BEGIN WORK" does not.
bool matches_word_prefix(const Log_event_basic_info &info,
                         const char *keyword) {
  // The compared length is the smaller of the text length and the keyword length plus its zero. A
  // text of exactly "BEGIN" (5 bytes) therefore matches on 5 bytes, and so does a 6-byte text
  // ending in a zero.
  const size_t with_zero = strlen(keyword) + 1;
  const size_t length =
      info.query_length < with_zero ? info.query_length : with_zero;
  return memcmp(info.query, keyword, length) == 0;
}

// These are event types that carry part of a statement or its rows. The default branch of the
// classifier uses them, and so does the row-logging check.
bool is_statement_type(Log_event_type type) {
  switch (type) {
    case binary_log::APPEND_BLOCK_EVENT:
    case binary_log::BEGIN_LOAD_QUERY_EVENT:
    case binary_log::EXECUTE_LOAD_QUERY_EVENT:
    case binary_log::TABLE_MAP_EVENT:
    case binary_log::WRITE_ROWS_EVENT_V1:
    case binary_log::UPDATE_ROWS_EVENT_V1:
    case binary_log::DELETE_ROWS_EVENT_V1:
    case binary_log::ROWS_QUERY_LOG_EVENT:
    case binary_log::WRITE_ROWS_EVENT:
    case binary_log::UPDATE_ROWS_EVENT:
    case binary_log::DELETE_ROWS_EVENT:
    case binary_log::VIEW_CHANGE_EVENT:
    case binary_log::PARTIAL_UPDATE_ROWS_EVENT:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Returns to the values the members start with, as if no event had been fed.
void Transaction_boundary_parser::reset() {
  current_parser_state = EVENT_PARSER_NONE;
  last_parser_state = EVENT_PARSER_NONE;
  m_current_boundary_state = EVENT_BOUNDARY_TYPE_ERROR;
}

// The boundary type is stored before the state moves, so get_current_boundary_state and
// check_row_logging_constraints see this event's type.
bool Transaction_boundary_parser::feed_event(const Log_event_basic_info &info,
                                             bool throw_warnings) {
  m_current_boundary_state = get_event_boundary_type(info, throw_warnings);
  return update_state(m_current_boundary_state, throw_warnings);
}

void Transaction_boundary_parser::log_server_warning(int, const char *) {}

bool Transaction_boundary_parser::warn(bool throw_warnings,
                                       enum_event_parser_error error,
                                       const char *message) {
  if (throw_warnings) log_server_warning(error, message);
  return true;
}

Transaction_boundary_parser::enum_event_boundary_type
Transaction_boundary_parser::get_event_boundary_type(
    const Log_event_basic_info &info, bool throw_warnings) {
  switch (info.event_type) {
    case binary_log::QUERY_EVENT:
      // A missing or empty query cannot be classified, and update_state turns the result into the
      // ERROR state.
      if (info.query == nullptr || info.query_length == 0)
        return EVENT_BOUNDARY_TYPE_ERROR;
      // "XA START" is matched case-sensitively on its first 8 bytes only, so "XA START 'x'" opens
      // a transaction too.
      if (matches_word_prefix(info, "BEGIN") ||
          (info.query_length >= 8 && memcmp(info.query, "XA START", 8) == 0))
        return EVENT_BOUNDARY_TYPE_BEGIN_TRX;
      // A rollback to a savepoint stays inside its transaction.
      if (matches_word_prefix(info, "COMMIT") ||
          (starts_with_nocase(info, "ROLLBACK") &&
           !starts_with_nocase(info, "ROLLBACK TO ")))
        return EVENT_BOUNDARY_TYPE_END_TRX;
      // Matched in any letter case.
      if (starts_with_nocase(info, "XA ROLLBACK"))
        return EVENT_BOUNDARY_TYPE_END_XA_TRX;
      // Any other query text is one statement, DDL or DML.
      return EVENT_BOUNDARY_TYPE_STATEMENT;

    // These events carry context for the statement that follows them.
    case binary_log::INTVAR_EVENT:
    case binary_log::RAND_EVENT:
    case binary_log::USER_VAR_EVENT:
      return EVENT_BOUNDARY_TYPE_PRE_STATEMENT;

    // An XA PREPARE ends the transaction as it appears in the stream, just as an XID does.
    case binary_log::XID_EVENT:
    case binary_log::XA_PREPARE_LOG_EVENT:
      return EVENT_BOUNDARY_TYPE_END_TRX;

    case binary_log::INCIDENT_EVENT:
      return EVENT_BOUNDARY_TYPE_INCIDENT;

    case binary_log::GTID_LOG_EVENT:
    case binary_log::ANONYMOUS_GTID_LOG_EVENT:
      return EVENT_BOUNDARY_TYPE_GTID;

    case binary_log::TRANSACTION_PAYLOAD_EVENT:
      return EVENT_BOUNDARY_TYPE_TRANSACTION_PAYLOAD;

    case binary_log::STOP_EVENT:
    case binary_log::ROTATE_EVENT:
    case binary_log::SLAVE_EVENT:
    case binary_log::DELETE_FILE_EVENT:
    case binary_log::FORMAT_DESCRIPTION_EVENT:
    case binary_log::HEARTBEAT_LOG_EVENT:
    case binary_log::PREVIOUS_GTIDS_LOG_EVENT:
    case binary_log::TRANSACTION_CONTEXT_EVENT:
    case binary_log::HEARTBEAT_LOG_EVENT_V2:
      return EVENT_BOUNDARY_TYPE_IGNORE;

    default:
      // Statement types that are not listed above.
      if (is_statement_type(info.event_type))
        return EVENT_BOUNDARY_TYPE_STATEMENT;
      // An event this parser does not know may be skipped only when its
      // writer said so; otherwise the stream can no longer be followed.
      if (info.ignorable_event) return EVENT_BOUNDARY_TYPE_IGNORE;
      if (throw_warnings)
        log_server_warning(ER_TRX_BOUND_UNSUPPORTED_UNIGNORABLE_EVENT_IN_STREAM,
                           nullptr);
      return EVENT_BOUNDARY_TYPE_ERROR;
  }
}

bool Transaction_boundary_parser::update_state(
    enum_event_boundary_type event_boundary_type, bool throw_warnings) {
  // Both states are written only at the end, so every path, errors included, records the old state
  // and the new one.
  const enum_event_parser_state before = current_parser_state;
  enum_event_parser_state after = before;
  bool error = false;

  switch (event_boundary_type) {
    // After ERROR, the next event of most kinds moves to NONE or to the state it would normally
    // reach, but is still reported as not fitting. An ignored event keeps ERROR, and an incident
    // clears it without an error.
    case EVENT_BOUNDARY_TYPE_ERROR:
      after = EVENT_PARSER_ERROR;
      error = true;
      break;

    case EVENT_BOUNDARY_TYPE_GTID:
      after = EVENT_PARSER_GTID;
      switch (before) {
        case EVENT_PARSER_NONE:
          break;
        case EVENT_PARSER_GTID:
        case EVENT_PARSER_DDL:
        case EVENT_PARSER_DML: {
          // The applier may see a transaction again after a retry, so only
          // the receiver takes a GTID inside a transaction as a fault.
          if (m_trx_boundary_parser_context == TRX_BOUNDARY_PARSER_APPLIER)
            break;
          const char *where =
              before == EVENT_PARSER_GTID
                  ? "after a GTID_LOG_EVENT or an ANONYMOUS_GTID_LOG_EVENT"
              : before == EVENT_PARSER_DDL ? "in the middle of a DDL"
                                           : "in the middle of a DML";
          error = warn(throw_warnings, ER_TRX_BOUND_GTID_LOG_EVENT_IN_STREAM,
                       where);
          break;
        }
        case EVENT_PARSER_ERROR:
          error = true;
          break;
      }
      break;

    case EVENT_BOUNDARY_TYPE_BEGIN_TRX:
      // BEGIN fits only outside a transaction or right after a GTID.
      after = EVENT_PARSER_DML;
      switch (before) {
        case EVENT_PARSER_NONE:
        case EVENT_PARSER_GTID:
          break;
        case EVENT_PARSER_DDL:
        case EVENT_PARSER_DML:
          error = warn(throw_warnings, ER_TRX_BOUND_UNEXPECTED_BEGIN_IN_STREAM,
                       before == EVENT_PARSER_DDL ? "DDL" : "DML");
          break;
        case EVENT_PARSER_ERROR:
          error = true;
          break;
      }
      break;

    case EVENT_BOUNDARY_TYPE_END_TRX:
      // The state returns to NONE even when the end arrives out of place, so the next event is
      // read as a new transaction.
      after = EVENT_PARSER_NONE;
      switch (before) {
        case EVENT_PARSER_NONE:
          error = warn(
              throw_warnings,
              ER_TRX_BOUND_UNEXPECTED_COMMIT_ROLLBACK_OR_XID_LOG_EVENT_IN_STREAM,
              "outside a transaction");
          break;
        case EVENT_PARSER_GTID:
          error = warn(
              throw_warnings,
              ER_TRX_BOUND_UNEXPECTED_COMMIT_ROLLBACK_OR_XID_LOG_EVENT_IN_STREAM,
              "after a GTID_LOG_EVENT");
          break;
        case EVENT_PARSER_DDL:
          error = warn(
              throw_warnings,
              ER_TRX_BOUND_UNEXPECTED_COMMIT_ROLLBACK_OR_XID_LOG_EVENT_IN_STREAM,
              "in the middle of a DDL");
          break;
        case EVENT_PARSER_DML:
          break;
        case EVENT_PARSER_ERROR:
          error = true;
          break;
      }
      break;

    case EVENT_BOUNDARY_TYPE_END_XA_TRX:
      after = EVENT_PARSER_NONE;
      switch (before) {
        case EVENT_PARSER_NONE:
          error = warn(throw_warnings,
                       ER_TRX_BOUND_UNEXPECTED_XA_ROLLBACK_IN_STREAM,
                       "outside a transaction");
          break;
        case EVENT_PARSER_DDL:
          error = warn(throw_warnings,
                       ER_TRX_BOUND_UNEXPECTED_XA_ROLLBACK_IN_STREAM,
                       "in the middle of a DDL");
          break;
        // An XA ROLLBACK of a prepared transaction comes right after its
        // GTID, with no BEGIN of its own.
        case EVENT_PARSER_GTID:
        case EVENT_PARSER_DML:
          break;
        case EVENT_PARSER_ERROR:
          error = true;
          break;
      }
      break;

    case EVENT_BOUNDARY_TYPE_PRE_STATEMENT:
      // Outside a transaction, a pre-statement event opens a single-statement transaction. Inside
      // one, it leaves the state as it is.
      switch (before) {
        case EVENT_PARSER_NONE:
        case EVENT_PARSER_GTID:
          after = EVENT_PARSER_DDL;
          break;
        case EVENT_PARSER_DDL:
        case EVENT_PARSER_DML:
          break;
        case EVENT_PARSER_ERROR:
          after = EVENT_PARSER_NONE;
          error = true;
          break;
      }
      break;

    case EVENT_BOUNDARY_TYPE_STATEMENT:
      // Example: a GTID moves the state to GTID, an INTVAR to DDL, and the INSERT query that
      // follows back to NONE, with no error at any step.
      switch (before) {
        case EVENT_PARSER_DML:
          break;
        // A statement outside BEGIN is a whole transaction by itself.
        case EVENT_PARSER_NONE:
        case EVENT_PARSER_GTID:
        case EVENT_PARSER_DDL:
          after = EVENT_PARSER_NONE;
          break;
        case EVENT_PARSER_ERROR:
          after = EVENT_PARSER_NONE;
          error = true;
          break;
      }
      break;

    case EVENT_BOUNDARY_TYPE_INCIDENT:
      // An incident always closes any open transaction and is never an error.
      after = EVENT_PARSER_NONE;
      break;

    case EVENT_BOUNDARY_TYPE_IGNORE:
      // The state is unchanged, but last_parser_state is still set, so after an ignored event it
      // equals the current state.
      break;

    case EVENT_BOUNDARY_TYPE_TRANSACTION_PAYLOAD:
      // The payload holds a whole transaction, so only its GTID may come
      // before it.
      after = EVENT_PARSER_NONE;
      // Example: GTID then payload ends in NONE with no error, while a payload that arrives in
      // NONE or DML also ends in NONE but reports an error.
      error = before != EVENT_PARSER_GTID;
      break;
  }

  last_parser_state = before;
  current_parser_state = after;
  return error;
}

// True means the event breaks the rule. A true result may come from a state that could not be
// classified, a temporary-table statement, a load-data event, or statement-logged DML inside a
// transaction.
bool Transaction_boundary_parser::check_row_logging_constraints(
    const Log_event_basic_info &info) const {
  const enum_event_boundary_type boundary = m_current_boundary_state;
  const enum_event_parser_state state = current_parser_state;

  // An event that could not be classified counts as breaking the rule.
  if (boundary == EVENT_BOUNDARY_TYPE_ERROR) return true;
  // INTVAR and RAND always break the rule. USER_VAR breaks it unless the state it left is DDL;
  // after ERROR, that state is NONE.
  if (boundary == EVENT_BOUNDARY_TYPE_PRE_STATEMENT) {
    if (info.event_type == binary_log::USER_VAR_EVENT)
      return state != EVENT_PARSER_DDL;
    return true;
  }
  // Temporary-table statements break the rule, but only when the text has more than 16 bytes and
  // the event is a statement or leaves the state at NONE.
  if ((boundary == EVENT_BOUNDARY_TYPE_STATEMENT ||
       state == EVENT_PARSER_NONE) &&
      info.query_length > 16 &&
      (starts_with_nocase(info, "CREATE TEMPORARY") ||
       starts_with_nocase(info, "DROP TEMPORARY")))
    return true;

  // Load-data events always break the rule.
  switch (info.event_type) {
    case binary_log::APPEND_BLOCK_EVENT:
    case binary_log::DELETE_FILE_EVENT:
    case binary_log::BEGIN_LOAD_QUERY_EVENT:
    case binary_log::EXECUTE_LOAD_QUERY_EVENT:
      return true;
    default:
      break;
  }

  // Everything that is not a statement inside a BEGIN transaction passes here, including GTID,
  // BEGIN, COMMIT, ignored events and statements outside BEGIN.
  if (boundary != EVENT_BOUNDARY_TYPE_STATEMENT || state != EVENT_PARSER_DML)
    return false;
  // The load-data types among the statement types were refused above, so
  // what is left of them here are row and table-map events.
  if (info.event_type != binary_log::QUERY_EVENT)
    return !is_statement_type(info.event_type);

  // These XA steps and savepoints may appear inside a row-logged transaction.
  if (starts_with_nocase(info, "XA END") ||
      starts_with_nocase(info, "XA PREPARE") ||
      starts_with_nocase(info, "SAVEPOINT"))
    return false;
  if (starts_with_nocase(info, "CREATE TABLE")) return false;
  // Any other query text inside a BEGIN transaction, such as a DML statement logged as text,
  // breaks the rule.
  return true;
}
