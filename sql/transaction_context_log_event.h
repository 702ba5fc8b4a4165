#ifndef SQL_TRANSACTION_CONTEXT_LOG_EVENT_H
#define SQL_TRANSACTION_CONTEXT_LOG_EVENT_H

#include <list>

#include "libbinlogevents/transaction_context_event.h"
#include "sql/log_event.h"

class Gtid_set;
class Sid_map;

class Transaction_context_log_event
    : public binary_log::Transaction_context_event,
      public Log_event {
 public:
  // Own map and set (no lock) for the snapshot version; the version is not
  // parsed until read_snapshot_version() is called.
  Sid_map *sid_map;
  Gtid_set *snapshot_version;

  Transaction_context_log_event(
      const char *buf, const binary_log::Format_description_event *fde);
  ~Transaction_context_log_event() override;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
  // "server_uuid=<uuid>\tthread_id=<id>" in at most len bytes; returns the
  // text length.
  size_t to_string(char *buf, size_t len) const;

  size_t get_data_size() override;
  size_t get_event_length() { return get_data_size() + 19; }

  // The event takes the text and frees it with my_free.
  void add_write_set(const char *hash) { write_set.push_back(hash); }
  void add_read_set(const char *hash) { read_set.push_back(hash); }
  std::list<const char *> *get_write_set() { return &write_set; }
  std::list<const char *> *get_read_set() { return &read_set; }
  static size_t get_data_set_size(const std::list<const char *> *set);
  size_t get_snapshot_version_size();

  // Parses the encoded snapshot version into snapshot_version, numbering
  // its uuids as the process-wide map does. True on failure.
  bool read_snapshot_version();
};

#endif  // SQL_TRANSACTION_CONTEXT_LOG_EVENT_H
