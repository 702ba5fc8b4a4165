/*
 * Decodes a Transaction_context event: six fixed fields at the offsets the header names (18
 * bytes), then the server UUID, the snapshot version and the write and read sets. Each of these is
 * copied in that order into memory the event owns and the destructor frees. The header is marked
 * invalid up front and valid again only when every read succeeded, so each early return leaves an
 * invalid event.
 */
#include "libbinlogevents/transaction_context_event.h"

#include "my_sys.h"

namespace binary_log {

Transaction_context_event::Transaction_context_event(
    const char *buf, const Format_description_event *fde)
    : Binary_log_event(&buf, fde),
      server_uuid(nullptr),
      thread_id(0),
      gtid_specified(false),
      encoded_snapshot_version(nullptr),
      encoded_snapshot_version_length(0) {
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);

  uint8_t server_uuid_len = m_reader.read<uint8_t>();
  thread_id = m_reader.read<uint32_t>();
  gtid_specified = m_reader.read<uint8_t>() != 0;
  encoded_snapshot_version_length = m_reader.read<uint32_t>();
  uint32_t write_set_len = m_reader.read<uint32_t>();
  uint32_t read_set_len = m_reader.read<uint32_t>();
  // One check covers the six fixed reads, whose lengths then size the variable part that follows.
  if (m_reader.has_error()) return;

  const char *uuid = m_reader.ptr(server_uuid_len);
  if (m_reader.has_error()) return;
  server_uuid =
      my_strndup(key_memory_log_event, uuid, server_uuid_len, MF_REPORT);
  if (server_uuid == nullptr) {
    m_reader.set_error(Event_reader::OUT_OF_MEMORY);
    return;
  }

  unsigned char *snapshot = nullptr;
  m_reader.alloc_and_memcpy(&snapshot, encoded_snapshot_version_length,
                            MF_REPORT);
  // Taken over before the error check so the destructor frees whatever the copy allocated.
  encoded_snapshot_version = snapshot;
  if (m_reader.has_error()) return;

  m_reader.read_data_set(write_set_len, &write_set);
  if (m_reader.has_error()) return;
  m_reader.read_data_set(read_set_len, &read_set);
  header()->set_is_valid(!m_reader.has_error());
}

void Transaction_context_event::clear_set(std::list<const char *> *set) {
  for (const char *item : *set) my_free(const_cast<char *>(item));
  set->clear();
}

Transaction_context_event::~Transaction_context_event() {
  my_free(const_cast<char *>(server_uuid));
  my_free(const_cast<unsigned char *>(encoded_snapshot_version));
  clear_set(&write_set);
  clear_set(&read_set);
}

}  // namespace binary_log
