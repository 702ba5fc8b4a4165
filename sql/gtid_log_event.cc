/*
 * Builds the server's GTID or anonymous GTID event from a decoded binary-log buffer, works out the
 * size of its body, numbers its uuid in the process-wide sid map, and computes the transaction
 * length the event carries. The constructor leaves sid and the gno cleared when the buffer is
 * invalid. get_sidno numbers the uuid only when first asked and keeps the result in spec.
 * set_trx_length_by_cache_size picks the same timestamp and version field widths as get_data_size.
 */
#include "sql/gtid_log_event.h"

#include "my_pack.h"
#include "sql/checkable_rwlock.h"
#include "sql/gtid_globals.h"
#include "sql/sid_map.h"

Gtid_log_event::Gtid_log_event(const char *buf,
                               const binary_log::Format_description_event *fde)
    : binary_log::Gtid_event(buf, fde), Log_event(header(), footer()) {
  // Reset before the validity check, so an invalid event still has a defined type, gtid and uuid.
  sid.clear();
  spec.type = ASSIGNED_GTID;
  spec.gtid.clear();
  // An invalid buffer leaves the event as an assigned GTID with the cleared uuid and gno.
  if (!is_valid()) return;
  sid = Uuid_parent_struct;
  if (get_event_type() == binary_log::ANONYMOUS_GTID_LOG_EVENT)
    spec.type = ANONYMOUS_GTID;
  // A sidno of -1 means the uuid is not numbered yet; get_sidno replaces it on first use.
  spec.gtid.set(-1, gtid_info_struct.rpl_gtid_gno);
}

// The full timestamp and version fields are counted only when the original and immediate values
// differ; the transaction length counts as its length-encoded size.
size_t Gtid_log_event::get_data_size() {
  size_t size = POST_HEADER_LENGTH;
  size += original_commit_timestamp != immediate_commit_timestamp
              ? FULL_COMMIT_TIMESTAMP_LENGTH
              : IMMEDIATE_COMMIT_TIMESTAMP_LENGTH;
  size += net_length_size(transaction_length);
  size += original_server_version != immediate_server_version
              ? FULL_SERVER_VERSION_LENGTH
              : IMMEDIATE_SERVER_VERSION_LENGTH;
  return size;
}

// A negative result is stored but fails the test below on the next call, so that call tries to add
// the uuid again.
rpl_sidno Gtid_log_event::get_sidno(bool need_lock) {
  if (spec.gtid.sidno >= 0) return spec.gtid.sidno;
  // Before the program created the map there is nothing to number in.
  if (global_sid_map == nullptr) return -1;
  // The lock is taken only when the caller asks for it and the lock exists.
  bool take_lock = need_lock && global_sid_lock != nullptr;
  if (take_lock) global_sid_lock->rdlock();
  spec.gtid.sidno = global_sid_map->add_sid(sid);
  if (take_lock) global_sid_lock->unlock();
  return spec.gtid.sidno;
}

void Gtid_log_event::set_trx_length_by_cache_size(ulonglong cache_size,
                                                  bool is_checksum_enabled,
                                                  int event_counter) {
  // Each of the `event_counter` other events carries its own checksum.
  if (is_checksum_enabled)
    cache_size += (ulonglong)binary_log::BINLOG_CHECKSUM_LEN * event_counter;
  ulonglong length = cache_size + binary_log::LOG_EVENT_HEADER_LEN +
                     POST_HEADER_LENGTH;
  length += original_commit_timestamp != immediate_commit_timestamp
                ? FULL_COMMIT_TIMESTAMP_LENGTH
                : IMMEDIATE_COMMIT_TIMESTAMP_LENGTH;
  length += original_server_version != immediate_server_version
                ? FULL_SERVER_VERSION_LENGTH
                : IMMEDIATE_SERVER_VERSION_LENGTH;
  // The GTID event's own checksum.
  if (is_checksum_enabled) length += binary_log::BINLOG_CHECKSUM_LEN;
  // The length counts its own length-encoded bytes, whose number depends on
  // the total: try the smallest encoding first.
  if (length + 1 <= 250)
    length += 1;
  else if (length + 3 <= 65535)
    length += 3;
  else if (length + 4 < 16777216)
    length += 4;
  else
    length += 9;
  // Example: if everything else adds up to 249, then 249 + 1 fits the one-byte form and the total
  // is 250; at 250, 251 exceeds 250, so the three-byte form is used and the total is 253.
  transaction_length = length;
}
