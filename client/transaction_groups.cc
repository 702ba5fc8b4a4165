#include "client/transaction_groups.h"

#include <cstring>

#include "libbinlogevents/binlog_event.h"
#include "sql/log_event.h"
#include "sql/query_log_event.h"

namespace {

binary_log::Log_event_type type_of(const Log_event *ev) {
  return ev->common_header->type_code;
}

void open_group(Group_state *state, my_off_t pos) {
  state->in_group = true;
  state->group_start_pos =
      state->anonymous_gtid_pos != 0 ? state->anonymous_gtid_pos : pos;
  state->anonymous_gtid_pos = 0;
}

void end_transaction(Group_state *state, my_off_t end) {
  state->last_trx_end_pos = end;
  state->anonymous_gtid_pos = 0;
}

// An XA transaction committed in one phase is logged as one group, from
// "XA START" to its "XA COMMIT ... ONE PHASE"; nothing after it closes the
// group, so without this the trim mode would cut the committed transaction
// away when the file ends right after it. A two-phase XA COMMIT stands in a
// group of its own and is closed by the statement rule.
bool is_one_phase_xa_commit(Log_event *ev) {
  if (type_of(ev) != binary_log::QUERY_EVENT) return false;
  auto *query = static_cast<Query_log_event *>(ev);
  static const char prefix[] = "XA COMMIT";
  return query->query != nullptr && query->q_len >= sizeof(prefix) - 1 &&
         memcmp(query->query, prefix, sizeof(prefix) - 1) == 0;
}

}  // namespace

bool starts_group(Log_event *ev) {
  if (type_of(ev) == binary_log::QUERY_EVENT) return ev->starts_group();
  return type_of(ev) == binary_log::GTID_LOG_EVENT;
}

bool ends_group(Log_event *ev) {
  switch (type_of(ev)) {
    case binary_log::QUERY_EVENT:
      return ev->ends_group();
    case binary_log::XID_EVENT:
      return true;
    // Both carry the end of their transaction: a compressed transaction is
    // one payload event after its GTID, and the first half of an XA
    // transaction ends with its prepare (its XA COMMIT comes later as a
    // transaction of its own).
    case binary_log::TRANSACTION_PAYLOAD_EVENT:
    case binary_log::XA_PREPARE_LOG_EVENT:
      return true;
    default:
      return false;
  }
}

void track_groups(Group_state *state, Log_event *ev, my_off_t pos,
                  my_off_t end) {
  binary_log::Log_event_type type = type_of(ev);

  if (!state->in_group) {
    switch (type) {
      case binary_log::GTID_LOG_EVENT:
        open_group(state, pos);
        break;
      case binary_log::ANONYMOUS_GTID_LOG_EVENT:
        // Without identifiers the group is opened by the BEGIN that follows,
        // yet the anonymous GTID (and anything between, such as padding)
        // belongs to it.
        state->anonymous_gtid_pos = pos;
        break;
      case binary_log::QUERY_EVENT: {
        bool starts = starts_group(ev);
        if (starts) open_group(state, pos);
        if (!state->seen_begin) {
          state->seen_begin = starts;
          // A statement outside any transaction is one of its own, and so
          // is a query that ends a group while none is open: the XA
          // ROLLBACK of a prepared XA transaction is logged that way, after
          // an anonymous GTID that must not stay pending.
          if (!starts) end_transaction(state, end);
        }
        break;
      }
      case binary_log::TRANSACTION_PAYLOAD_EVENT:
        // After an anonymous GTID a compressed transaction stands outside
        // any group, yet it is complete and committed.
        end_transaction(state, end);
        break;
      default:
        break;
    }
    return;
  }

  if (ends_group(ev) || (state->seen_begin && is_one_phase_xa_commit(ev))) {
    end_transaction(state, end);
    state->in_group = false;
    state->seen_begin = type == binary_log::QUERY_EVENT && starts_group(ev);
  } else if (type == binary_log::QUERY_EVENT && !state->seen_begin) {
    if (starts_group(ev)) {
      state->seen_begin = true;
    } else {
      // A GTID followed by a DDL statement: the statement is the whole
      // transaction.
      end_transaction(state, end);
      state->in_group = false;
    }
  }
}

my_off_t transaction_start(const Group_state &state, my_off_t pos) {
  if (state.in_group) return state.group_start_pos;
  if (state.anonymous_gtid_pos != 0) return state.anonymous_gtid_pos;
  return pos;
}
