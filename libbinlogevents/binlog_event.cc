/*
 * Decodes the part every binary-log event shares. The Binary_log_event constructor opens a reader
 * over the first 19 bytes. The header decodes them and widens the reader to the event length given
 * in the header. The footer then settles the checksum algorithm and shrinks the reader's limit by
 * the 4 checksum bytes, so a body decoder never reads them. A format description event names its
 * own algorithm inside its body, while other events take the algorithm of the description passed
 * in. event_checksum_test separately checks a raw buffer's CRC-32 against the last 4 bytes.
 */
#include "libbinlogevents/binlog_event.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>

#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"

PSI_memory_key key_memory_log_event = 0;

namespace binary_log {

Log_event_header::Log_event_header(Event_reader &reader)
    : data_written(0), log_pos(0), m_is_valid(false) {
  when.tv_usec = 0;
  // One bounds check for the whole header rather than one per field.
  const unsigned char *bytes =
      reinterpret_cast<const unsigned char *>(reader.ptr(LOG_EVENT_HEADER_LEN));
  // A buffer shorter than the header leaves neutral field values and the header invalid, so
  // decoders that test get_is_valid stop at once.
  if (bytes == nullptr) {
    when.tv_sec = 0;
    type_code = ENUM_END_EVENT;
    unmasked_server_id = 0;
    flags = 0;
    return;
  }
  when.tv_sec = uint4korr(bytes);
  type_code = static_cast<Log_event_type>(bytes[EVENT_TYPE_OFFSET]);
  unmasked_server_id = uint4korr(bytes + SERVER_ID_OFFSET);
  data_written = uint4korr(bytes + EVENT_LEN_OFFSET);
  // An event length below the header's 19 bytes is refused here, which
  // leaves the header invalid.
  reader.set_length(data_written);
  log_pos = uint4korr(bytes + LOG_POS_OFFSET);
  flags = uint2korr(bytes + FLAGS_OFFSET);
  // Valid only if no read went out of bounds and the type is at most LOG_EVENT_TYPES (41), or the
  // event carries the ignorable flag, which admits types this code does not know.
  m_is_valid = !reader.has_error() &&
               ((unsigned int)type_code <= (unsigned int)Binary_log_event::LOG_EVENT_TYPES ||
                (flags & LOG_EVENT_IGNORABLE_F));
}

enum_binlog_checksum_alg Log_event_footer::get_checksum_alg(const char *buf,
                                                            unsigned long len) {
  const unsigned int header_len_offset =
      LOG_EVENT_HEADER_LEN + ST_COMMON_HEADER_LEN_OFFSET;
  // The common header length sits 19 + 56 = 75 bytes in. The next test makes sure the 50 version
  // bytes that follow the first 2 body bytes lie inside len.
  if (len <= header_len_offset + 1) return BINLOG_CHECKSUM_ALG_UNDEF;
  unsigned int common_header_len = (unsigned char)buf[header_len_offset];
  if (len < common_header_len + ST_CREATED_OFFSET)
    return BINLOG_CHECKSUM_ALG_UNDEF;

  char version[ST_SERVER_VER_LEN];
  memcpy(version, buf + common_header_len + ST_SERVER_VER_OFFSET,
         ST_SERVER_VER_LEN);
  // Forces a terminator even if the stored version fills all 50 bytes.
  version[ST_SERVER_VER_LEN - 1] = '\0';
  unsigned char split[3];
  if (split_server_version(version, split)) return BINLOG_CHECKSUM_ALG_UNDEF;
  // Packs the version parts into one number for comparison, for example 8.0.30 gives (8 * 256 + 0)
  // * 256 + 30 = 524318.
  unsigned long product = (split[0] * 256UL + split[1]) * 256UL + split[2];
  if (product < checksum_version_product) return BINLOG_CHECKSUM_ALG_UNDEF;
  // Read as a signed byte: a stored 255 is not "undefined" but an unknown
  // algorithm, which makes the checksum test fail rather than be skipped.
  return static_cast<enum_binlog_checksum_alg>(
      (signed char)buf[len - BINLOG_CHECKSUM_LEN - BINLOG_CHECKSUM_ALG_DESC_LEN]);
}

enum_binlog_checksum_alg Log_event_footer::get_checksum_alg(
    Event_reader &reader) {
  enum_binlog_checksum_alg alg =
      get_checksum_alg(reader.buffer(), (unsigned long)reader.length());
  // Any defined value, OFF included, puts the last 4 bytes out of the reader's reach.
  if (alg != BINLOG_CHECKSUM_ALG_UNDEF) reader.shrink_limit(BINLOG_CHECKSUM_LEN);
  return alg;
}

Log_event_footer::Log_event_footer(Event_reader &reader, Log_event_type type,
                                   const Format_description_event *fde) {
  if (type == FORMAT_DESCRIPTION_EVENT) {
    checksum_alg = get_checksum_alg(reader);
    return;
  }
  // With no description there is no algorithm, so the reader keeps every byte.
  checksum_alg =
      fde == nullptr ? BINLOG_CHECKSUM_ALG_UNDEF : fde->footer()->checksum_alg;
  if (checksum_alg != BINLOG_CHECKSUM_ALG_OFF &&
      checksum_alg != BINLOG_CHECKSUM_ALG_UNDEF)
    reader.shrink_limit(BINLOG_CHECKSUM_LEN);
}

bool Log_event_footer::event_checksum_test(unsigned char *buf,
                                           unsigned long len,
                                           enum_binlog_checksum_alg alg) {
  if (alg == BINLOG_CHECKSUM_ALG_OFF || alg == BINLOG_CHECKSUM_ALG_UNDEF)
    return false;
  // Too short to hold a checksum: nothing can match.
  if (len < BINLOG_CHECKSUM_LEN) return true;
  // The server clears the in-use flag of the description when it closes the
  // log without rewriting the checksum, so the checksum covers a clear flag.
  bool flag_cleared = false;
  if (len >= LOG_EVENT_HEADER_LEN &&
      buf[EVENT_TYPE_OFFSET] == FORMAT_DESCRIPTION_EVENT) {
    uint16_t flags = uint2korr(buf + FLAGS_OFFSET);
    if (flags & LOG_EVENT_BINLOG_IN_USE_F) {
      int2store(buf + FLAGS_OFFSET, flags & ~LOG_EVENT_BINLOG_IN_USE_F);
      flag_cleared = true;
    }
  }
  // The CRC covers every byte except the trailing 4, which hold the stored value.
  uint32_t computed = libdeflate_crc32(0, buf, len - BINLOG_CHECKSUM_LEN);
  uint32_t stored = uint4korr(buf + len - BINLOG_CHECKSUM_LEN);
  // Puts the in-use flag back, so the caller's buffer ends as it came in.
  if (flag_cleared) {
    uint16_t flags = uint2korr(buf + FLAGS_OFFSET);
    int2store(buf + FLAGS_OFFSET, flags | LOG_EVENT_BINLOG_IN_USE_F);
  }
  return computed != stored;
}

Binary_log_event::~Binary_log_event() = default;

// The members are built in declaration order (reader, header, footer), which each step depends on.
// The header needs the reader, and the footer needs the header's type and the length it set.
Binary_log_event::Binary_log_event(const char **buf,
                                   const Format_description_event *fde)
    : m_reader(*buf, LOG_EVENT_HEADER_LEN),
      m_header(m_reader),
      m_footer(m_reader, m_header.type_code, fde) {}

Unknown_event::Unknown_event(const char *buf,
                             const Format_description_event *fde)
    : Binary_log_event(&buf, fde) {}

}  // namespace binary_log
