#ifndef LIBBINLOGEVENTS_HEARTBEAT_EVENT_H
#define LIBBINLOGEVENTS_HEARTBEAT_EVENT_H

// Replication keep-alives naming the source's current log file and
// position: version 1 (type 27) and version 2 (type 41, a list of
// type-length-value fields). Never stored in a log file.

#include <cstdint>
#include <string>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Heartbeat_event : public Binary_log_event {
 public:
  // Points at the file name inside the event bytes.
  const char *log_ident;
  uint32_t ident_len;

  Heartbeat_event(const char *buf, const Format_description_event *fde);
  ~Heartbeat_event() override = default;

  const char *get_log_ident() const { return log_ident; }
  uint32_t get_ident_len() const { return ident_len; }
};

class Heartbeat_event_v2 : public Binary_log_event {
 public:
  // Largest encoded body: a 1024-byte name, a position, their field headers
  // and the end mark.
  static constexpr uint64_t max_encoding_length() { return 1070; }

  Heartbeat_event_v2();
  // Decodes the fields through the codec of the header's type.
  Heartbeat_event_v2(const char *buf, const Format_description_event *fde);
  ~Heartbeat_event_v2() override = default;

  void set_log_filename(const std::string &name) { m_log_filename = name; }
  std::string get_log_filename() const { return m_log_filename; }
  void set_log_position(uint64_t position) { m_log_position = position; }
  uint64_t get_log_position() const { return m_log_position; }

 protected:
  std::string m_log_filename;
  uint64_t m_log_position;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_HEARTBEAT_EVENT_H
