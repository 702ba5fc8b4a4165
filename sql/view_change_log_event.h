#ifndef SQL_VIEW_CHANGE_LOG_EVENT_H
#define SQL_VIEW_CHANGE_LOG_EVENT_H

#include <map>
#include <string>

#include "libbinlogevents/view_change_event.h"
#include "sql/log_event.h"

class View_change_log_event : public binary_log::View_change_event,
                              public Log_event {
 public:
  View_change_log_event(const char *buf,
                        const binary_log::Format_description_event *fde);
  ~View_change_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
  // "view_id=<id>" in at most len bytes; returns the text length.
  size_t to_string(char *buf, size_t len) const;

  size_t get_data_size() override;
  // 6 bytes of lengths per entry plus every key and value.
  static size_t get_size_data_map(
      const std::map<std::string, std::string> &map);
  // Replaces the certification information and gives the event size.
  void set_certification_info(const std::map<std::string, std::string> *info,
                              size_t *event_size);
};

#endif  // SQL_VIEW_CHANGE_LOG_EVENT_H
