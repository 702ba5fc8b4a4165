#ifndef LIBBINLOGEVENTS_TRANSACTION_CONTEXT_EVENT_H
#define LIBBINLOGEVENTS_TRANSACTION_CONTEXT_EVENT_H

// The Transaction_context event (type 36): what group replication needs to
// detect conflicts of one transaction (its snapshot and its read and write
// sets).

#include <cstdint>
#include <list>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Transaction_context_event : public Binary_log_event {
 public:
  static constexpr unsigned int ENCODED_SERVER_UUID_LEN_OFFSET = 0;
  static constexpr unsigned int ENCODED_THREAD_ID_OFFSET = 1;
  static constexpr unsigned int ENCODED_GTID_SPECIFIED_OFFSET = 5;
  static constexpr unsigned int ENCODED_SNAPSHOT_VERSION_LEN_OFFSET = 6;
  static constexpr unsigned int ENCODED_WRITE_SET_ITEMS_OFFSET = 10;
  static constexpr unsigned int ENCODED_READ_SET_ITEMS_OFFSET = 14;
  static constexpr unsigned int ENCODED_READ_WRITE_SET_ITEM_LEN = 2;

  Transaction_context_event(const char *buf,
                            const Format_description_event *fde);
  ~Transaction_context_event() override;
  Transaction_context_event(const Transaction_context_event &) = delete;
  Transaction_context_event &operator=(const Transaction_context_event &) =
      delete;

  const char *get_server_uuid() const { return server_uuid; }
  uint32_t get_thread_id() const { return thread_id; }
  bool is_gtid_specified() const { return gtid_specified; }

 protected:
  // Frees every item of the list (runtime allocator), then the nodes.
  static void clear_set(std::list<const char *> *set);

  // Owned, terminated.
  const char *server_uuid;
  uint32_t thread_id;
  bool gtid_specified;
  // Owned copy of the snapshot version in the binary GTID-set encoding.
  const unsigned char *encoded_snapshot_version;
  uint32_t encoded_snapshot_version_length;
  // Owned, terminated items in event order.
  std::list<const char *> write_set;
  std::list<const char *> read_set;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_TRANSACTION_CONTEXT_EVENT_H
