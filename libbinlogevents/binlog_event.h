#ifndef LIBBINLOGEVENTS_BINLOG_EVENT_H
#define LIBBINLOGEVENTS_BINLOG_EVENT_H

// The frame every binary-log event shares: the event type codes, the 19-byte
// common header, the optional CRC-32 footer and the base of every decoder.

#include <sys/time.h>

#include <cstddef>
#include <cstdint>

#include "libbinlogevents/event_reader.h"
#include "mysql/psi/psi_memory.h"

// Instrumentation key of every allocation made for an event (raw event
// buffers, event objects, copied names and texts).
extern PSI_memory_key key_memory_log_event;

namespace binary_log {

enum Log_event_type : int {
  UNKNOWN_EVENT = 0,
  START_EVENT_V3 = 1,
  QUERY_EVENT = 2,
  STOP_EVENT = 3,
  ROTATE_EVENT = 4,
  INTVAR_EVENT = 5,
  SLAVE_EVENT = 7,
  APPEND_BLOCK_EVENT = 9,
  DELETE_FILE_EVENT = 11,
  RAND_EVENT = 13,
  USER_VAR_EVENT = 14,
  FORMAT_DESCRIPTION_EVENT = 15,
  XID_EVENT = 16,
  BEGIN_LOAD_QUERY_EVENT = 17,
  EXECUTE_LOAD_QUERY_EVENT = 18,
  TABLE_MAP_EVENT = 19,
  WRITE_ROWS_EVENT_V1 = 23,
  UPDATE_ROWS_EVENT_V1 = 24,
  DELETE_ROWS_EVENT_V1 = 25,
  INCIDENT_EVENT = 26,
  HEARTBEAT_LOG_EVENT = 27,
  IGNORABLE_LOG_EVENT = 28,
  ROWS_QUERY_LOG_EVENT = 29,
  WRITE_ROWS_EVENT = 30,
  UPDATE_ROWS_EVENT = 31,
  DELETE_ROWS_EVENT = 32,
  GTID_LOG_EVENT = 33,
  ANONYMOUS_GTID_LOG_EVENT = 34,
  PREVIOUS_GTIDS_LOG_EVENT = 35,
  TRANSACTION_CONTEXT_EVENT = 36,
  VIEW_CHANGE_EVENT = 37,
  XA_PREPARE_LOG_EVENT = 38,
  PARTIAL_UPDATE_ROWS_EVENT = 39,
  TRANSACTION_PAYLOAD_EVENT = 40,
  HEARTBEAT_LOG_EVENT_V2 = 41,
  // End marker, not a type.
  ENUM_END_EVENT = 42
};

enum enum_binlog_checksum_alg : int {
  BINLOG_CHECKSUM_ALG_OFF = 0,
  BINLOG_CHECKSUM_ALG_CRC32 = 1,
  BINLOG_CHECKSUM_ALG_ENUM_END = 2,
  BINLOG_CHECKSUM_ALG_UNDEF = 255
};

// Layout of the common header in a file.
constexpr unsigned int LOG_EVENT_HEADER_LEN = 19;
constexpr unsigned int EVENT_TYPE_OFFSET = 4;
constexpr unsigned int SERVER_ID_OFFSET = 5;
constexpr unsigned int EVENT_LEN_OFFSET = 9;
constexpr unsigned int LOG_POS_OFFSET = 13;
constexpr unsigned int FLAGS_OFFSET = 17;

// Header flag bits.
constexpr uint16_t LOG_EVENT_BINLOG_IN_USE_F = 0x1;
constexpr uint16_t LOG_EVENT_RELAY_LOG_F = 0x40;
constexpr uint16_t LOG_EVENT_IGNORABLE_F = 0x80;

constexpr unsigned int BINLOG_CHECKSUM_LEN = 4;
constexpr unsigned int BINLOG_CHECKSUM_ALG_DESC_LEN = 1;

// Format description body positions, read before the description itself is
// decoded (to find its checksum algorithm).
constexpr unsigned int ST_BINLOG_VER_OFFSET = 0;
constexpr unsigned int ST_SERVER_VER_OFFSET = 2;
constexpr unsigned int ST_SERVER_VER_LEN = 50;
constexpr unsigned int ST_CREATED_OFFSET = ST_SERVER_VER_OFFSET + ST_SERVER_VER_LEN;
constexpr unsigned int ST_COMMON_HEADER_LEN_OFFSET = ST_CREATED_OFFSET + 4;

// Event length above which the server never writes; the reader's default.
constexpr unsigned long MAX_LOG_EVENT_SIZE = 1073741824UL;

class Format_description_event;

class Log_event_header {
 public:
  struct timeval when;
  Log_event_type type_code;
  uint32_t unmasked_server_id;
  size_t data_written;
  uint64_t log_pos;
  uint16_t flags;

  // Header of an event built in memory: time, length, position and flags 0;
  // the event object decides whether it is valid.
  explicit Log_event_header(Log_event_type type_code_arg = ENUM_END_EVENT)
      : type_code(type_code_arg),
        unmasked_server_id(0),
        data_written(0),
        log_pos(0),
        flags(0),
        m_is_valid(false) {
    when.tv_sec = 0;
    when.tv_usec = 0;
  }
  // Decodes the 19 bytes and extends the reader to the event length.
  explicit Log_event_header(Event_reader &reader);

  Log_event_type get_event_type() const { return type_code; }
  bool get_is_valid() const { return m_is_valid; }
  void set_is_valid(bool is_valid) { m_is_valid = is_valid; }

 private:
  bool m_is_valid;
};

class Log_event_footer {
 public:
  enum_binlog_checksum_alg checksum_alg;

  Log_event_footer() : checksum_alg(BINLOG_CHECKSUM_ALG_UNDEF) {}
  explicit Log_event_footer(enum_binlog_checksum_alg alg) : checksum_alg(alg) {}
  // Settles the algorithm of an event being decoded and takes the checksum
  // bytes out of the reader's readable range.
  Log_event_footer(Event_reader &reader, Log_event_type type,
                   const Format_description_event *fde);

  // Algorithm named inside the bytes of a format description event.
  static enum_binlog_checksum_alg get_checksum_alg(const char *buf,
                                                   unsigned long len);
  static enum_binlog_checksum_alg get_checksum_alg(Event_reader &reader);
  // True when the stored CRC-32 does not match the event's bytes.
  static bool event_checksum_test(unsigned char *buf, unsigned long len,
                                  enum_binlog_checksum_alg alg);
};

class Binary_log_event {
 public:
  static const int LOG_EVENT_TYPES = ENUM_END_EVENT - 1;

  virtual ~Binary_log_event() = 0;

  Log_event_type get_event_type() const { return m_header.type_code; }
  Log_event_header *header() { return &m_header; }
  const Log_event_header *header() const { return &m_header; }
  Log_event_footer *footer() { return &m_footer; }
  const Log_event_footer *footer() const { return &m_footer; }
  Event_reader &reader() { return m_reader; }

 protected:
  // An event built in memory.
  explicit Binary_log_event(Log_event_type type_code)
      : m_reader(nullptr, 0), m_header(type_code) {}
  // Reads the common header and the footer of the event at *buf; the
  // decoder of the event then reads its body through m_reader.
  Binary_log_event(const char **buf, const Format_description_event *fde);

  Event_reader m_reader;
  Log_event_header m_header;
  Log_event_footer m_footer;
};

// Decoder of an event whose type this system does not know.
class Unknown_event : public Binary_log_event {
 public:
  Unknown_event(const char *buf, const Format_description_event *fde);
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_BINLOG_EVENT_H
