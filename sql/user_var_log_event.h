/*
 * Wraps a parsed user variable event in the Log_event interface; the binary_log base, listed
 * first, is built first, so header() and footer() exist when Log_event is built.
 */
#ifndef SQL_USER_VAR_LOG_EVENT_H
#define SQL_USER_VAR_LOG_EVENT_H

#include "libbinlogevents/user_var_event.h"
#include "sql/log_event.h"

class User_var_log_event : public binary_log::User_var_event,
                           public Log_event {
 public:
  User_var_log_event(const char *buf,
                     const binary_log::Format_description_event *fde)
      : binary_log::User_var_event(buf, fde), Log_event(header(), footer()) {}
  ~User_var_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  // Always counted as statement-based.
  bool is_sbr_logging_format() const override { return true; }
};

#endif  // SQL_USER_VAR_LOG_EVENT_H
