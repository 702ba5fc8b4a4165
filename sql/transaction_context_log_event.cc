#include "sql/transaction_context_log_event.h"

#include <cstring>

#include "sql/checkable_rwlock.h"
#include "sql/gtid_globals.h"
#include "sql/gtid_set.h"
#include "sql/sid_map.h"

namespace {
// Lengths and counts in front of the server uuid.
constexpr size_t TRANSACTION_CONTEXT_FIXED_SIZE = 18;
}  // namespace

Transaction_context_log_event::Transaction_context_log_event(
    const char *buf, const binary_log::Format_description_event *fde)
    : binary_log::Transaction_context_event(buf, fde),
      Log_event(header(), footer()),
      sid_map(nullptr),
      snapshot_version(nullptr) {
  if (!is_valid()) return;
  // A reader without group replication may skip it.
  common_header->flags |= binary_log::LOG_EVENT_IGNORABLE_F;
  sid_map = new Sid_map(nullptr);
  snapshot_version = new Gtid_set(sid_map, nullptr);
}

Transaction_context_log_event::~Transaction_context_log_event() {
  delete snapshot_version;
  delete sid_map;
}

size_t Transaction_context_log_event::get_data_set_size(
    const std::list<const char *> *set) {
  size_t size = 0;
  for (const char *item : *set)
    size += strlen(item) + ENCODED_READ_WRITE_SET_ITEM_LEN;
  return size;
}

size_t Transaction_context_log_event::get_snapshot_version_size() {
  return snapshot_version == nullptr ? 0
                                     : snapshot_version->get_encoded_length();
}

size_t Transaction_context_log_event::get_data_size() {
  size_t uuid_length = server_uuid == nullptr ? 0 : strlen(server_uuid);
  return uuid_length + get_snapshot_version_size() +
         TRANSACTION_CONTEXT_FIXED_SIZE + get_data_set_size(&write_set) +
         get_data_set_size(&read_set);
}

bool Transaction_context_log_event::read_snapshot_version() {
  // Nothing to parse into before the event was accepted, and nothing to
  // number the uuids by before the program made its process-wide map.
  if (snapshot_version == nullptr || global_sid_lock == nullptr ||
      global_sid_map == nullptr)
    return true;
  global_sid_lock->wrlock();
  enum_return_status status = global_sid_map->copy(sid_map);
  global_sid_lock->unlock();
  if (status != RETURN_STATUS_OK) return true;
  // The encoding must fill the snapshot exactly: no room for trailing bytes.
  return snapshot_version->add_gtid_encoding(encoded_snapshot_version,
                                             encoded_snapshot_version_length) !=
         RETURN_STATUS_OK;
}
