#ifndef LIBBINLOGEVENTS_FORMAT_DESCRIPTION_EVENT_H
#define LIBBINLOGEVENTS_FORMAT_DESCRIPTION_EVENT_H

// The format description event (type 15): the first event of every binary
// log. The current description tells every decoder the post-header length of
// its type and tells reader and writer whether events carry a CRC-32.

#include <cstdint>
#include <ctime>
#include <vector>

#include "libbinlogevents/binlog_event.h"

namespace binary_log_debug {
// Replaces the default description's version text by 5.0.34; never set by
// the program.
extern bool debug_pretend_version_50034_in_binlog;
}  // namespace binary_log_debug

namespace binary_log {

// Version 5.6.1: the first that writes a checksum algorithm byte.
constexpr unsigned char checksum_version_split[3] = {5, 6, 1};
constexpr unsigned long checksum_version_product =
    (checksum_version_split[0] * 256 + checksum_version_split[1]) * 256 +
    checksum_version_split[2];

// Splits a server version text at its points ("8.0.36-log" -> 8, 0, 36).
// True (failure) when a part is not a number below 256 or the first number
// is not followed by a point.
bool split_server_version(const char *text, unsigned char split[3]);

class Format_description_event : public Binary_log_event {
 public:
  time_t created = 0;
  uint16_t binlog_version = 0;
  char server_version[ST_SERVER_VER_LEN]{};
  bool dont_set_created = false;
  uint8_t common_header_len = 0;
  // Post-header length by type: entry i holds the length of type i + 1.
  std::vector<uint8_t> post_header_len;
  unsigned char server_version_split[3]{};
  uint8_t number_of_event_types = 0;

  // The built-in description of `binlog_ver` (only version 4 is filled in).
  Format_description_event(uint8_t binlog_ver, const char *server_ver);
  // Decodes a description read from a log.
  Format_description_event(const char *buf, const Format_description_event *fde);
  Format_description_event(const Format_description_event &) = default;
  Format_description_event &operator=(const Format_description_event &) =
      default;
  ~Format_description_event() override;

  void calc_server_version_split();
  unsigned long get_product_version() const;
  bool is_version_before_checksum() const;
  bool header_is_valid() const {
    return common_header_len >= LOG_EVENT_HEADER_LEN && !post_header_len.empty();
  }
  bool version_is_valid() const {
    return !(server_version_split[0] == 0 && server_version_split[1] == 0 &&
             server_version_split[2] == 0);
  }
  // Post-header length of `type`, 0 for a type outside the table.
  uint8_t get_post_header_len(Log_event_type type) const {
    unsigned int index = (unsigned int)type - 1;
    return index < post_header_len.size() ? post_header_len[index] : 0;
  }
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_FORMAT_DESCRIPTION_EVENT_H
