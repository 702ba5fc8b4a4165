#ifndef SQL_QUERY_LOG_EVENT_H
#define SQL_QUERY_LOG_EVENT_H

#include <cstddef>

#include "libbinlogevents/query_event.h"
#include "sql/log_event.h"

namespace binary_log {
class Format_description_event;
}

class Query_log_event : public virtual binary_log::Query_event,
                        public Log_event {
 public:
  // Terminated copies of catalog, time zone, user, host, database and
  // query; the decoded fields point into it.
  uchar *data_buf;
  uint32 slave_proxy_id;
  bool rollback_injected_by_coord;
  bool has_ddl_committed;
  bool need_sql_require_primary_key;
  bool needs_default_table_encryption;

  Query_log_event(const char *buf,
                  const binary_log::Format_description_event *fde,
                  binary_log::Log_event_type event_type);
  ~Query_log_event() override;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
  // The comment line and the session settings that changed, ahead of the
  // statement of a Query-shaped event.
  void print_query_header(IO_CACHE *file,
                          PRINT_EVENT_INFO *print_event_info) const;

  bool is_sbr_logging_format() const override;
  // The transaction rules of the query text (case-sensitive prefixes).
  bool starts_group() const override;
  bool ends_group() const override;
  virtual ulong get_post_header_size_for_derived() { return 0; }

  // Finds the query text in the raw bytes of a Query event without
  // decoding it; returns its length, or 0 with `query` null when the bytes
  // are too short for the lengths they announce.
  static size_t get_query(const char *buf, size_t length,
                          const binary_log::Format_description_event *fde,
                          const char **query);

 private:
  // Holds the copies of the texts of most events (a transaction's "BEGIN"
  // among them), so that decoding them does not go to the heap.
  uchar m_inline_data[256];
};

#endif  // SQL_QUERY_LOG_EVENT_H
