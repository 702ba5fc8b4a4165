/*
 * Declares the view-change event: its encoded field offsets, its two constructors and accessors to
 * the view id, sequence number and certification map.
 */
#ifndef LIBBINLOGEVENTS_VIEW_CHANGE_EVENT_H
#define LIBBINLOGEVENTS_VIEW_CHANGE_EVENT_H

// The View_change event (type 37): a change of group-replication membership
// with the certification information the joining members need.

#include <cstdint>
#include <map>
#include <string>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class View_change_event : public Binary_log_event {
 public:
  // The view id fills bytes 0 to 39, the 8-byte sequence number sits at 40, and the entry count at
  // 48 follows it (40 + 8). This matches the decoding constructor's read order.
  static constexpr unsigned int ENCODED_VIEW_ID_OFFSET = 0;
  static constexpr unsigned int ENCODED_SEQ_NUMBER_OFFSET = 40;
  static constexpr unsigned int ENCODED_CERT_INFO_SIZE_OFFSET = 48;
  static constexpr unsigned int ENCODED_VIEW_ID_MAX_LEN = 40;
  static constexpr unsigned int ENCODED_CERT_INFO_KEY_SIZE_LEN = 2;
  static constexpr unsigned int ENCODED_CERT_INFO_VALUE_LEN = 4;

  explicit View_change_event(const char *raw_view_id);
  View_change_event(const char *buf, const Format_description_event *fde);
  ~View_change_event() override = default;

  // The view id accessor and the certification-info accessor return pointers into the event, so
  // callers read or fill them in place.
  char *get_view_id() { return view_id; }
  std::map<std::string, std::string> *get_certification_info() {
    return &certification_info;
  }
  void set_seq_number(int64_t number) { seq_number = number; }
  int64_t get_seq_number() const { return seq_number; }

 protected:
  // A built event keeps at most 39 characters and a zero; a decoded one holds all 40 bytes as they
  // were read.
  char view_id[ENCODED_VIEW_ID_MAX_LEN];
  int64_t seq_number;
  std::map<std::string, std::string> certification_info;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_VIEW_CHANGE_EVENT_H
