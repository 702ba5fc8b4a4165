/*
 * An event that is a query event carrying execute-load-query data. Its constructor decodes the
 * buffer through both bases, one print variant can name a local file in place of the logged one,
 * and it always counts as statement-based.
 */
#ifndef SQL_EXECUTE_LOAD_QUERY_LOG_EVENT_H
#define SQL_EXECUTE_LOAD_QUERY_LOG_EVENT_H

#include "libbinlogevents/execute_load_query_event.h"
#include "sql/query_log_event.h"

class Execute_load_query_log_event
    : public Query_log_event,
      public binary_log::Execute_load_query_event {
 public:
  Execute_load_query_log_event(
      const char *buf, const binary_log::Format_description_event *fde);
  ~Execute_load_query_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
  // With a local file name, the statement names that file instead.
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info,
             const char *local_fname) const;

  bool is_sbr_logging_format() const override { return true; }
  ulong get_post_header_size_for_derived() override;
};

#endif  // SQL_EXECUTE_LOAD_QUERY_LOG_EVENT_H
