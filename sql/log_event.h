#ifndef SQL_LOG_EVENT_H
#define SQL_LOG_EVENT_H

// The common base of every event object: the decoded event (a decoder class
// of namespace binary_log) joined with what the program does with events.

#include <cstddef>
#include <cstdio>
#include <ctime>

#include "my_inttypes.h"

namespace binary_log {
enum Log_event_type : int;
class Log_event_header;
class Log_event_footer;
}  // namespace binary_log

class Basic_ostream;
struct IO_CACHE;
class Format_description_log_event;
struct PRINT_EVENT_INFO;

// Process globals read by the event layer. The program owns them.

// The description of the file being read; it decides how events are
// decoded and whether written events get a checksum.
extern Format_description_log_event *glob_description_event;
// The cut-off instant. Its initial value lies beyond every 32-bit event
// timestamp; its low 32 bits are the timestamp of every written event.
extern my_time_t truncate_datetime;
// Version text given to every default format description (left empty).
extern char server_version[60];
// ANDed into the server id of every decoded event (never set, so 0).
extern ulong opt_server_id_mask;

class Log_event {
 public:
  enum enum_event_cache_type {
    EVENT_INVALID_CACHE = 0,
    EVENT_STMT_CACHE = 1,
    EVENT_TRANSACTIONAL_CACHE = 2,
    EVENT_NO_CACHE = 3,
    EVENT_CACHE_COUNT = 4
  };

  enum enum_event_logging_type {
    EVENT_INVALID_LOGGING = 0,
    EVENT_NORMAL_LOGGING = 1,
    EVENT_IMMEDIATE_LOGGING = 2,
    EVENT_CACHE_LOGGING_COUNT = 3
  };

  // The raw event bytes the object was decoded from (null when built).
  uchar *temp_buf = nullptr;
  bool m_free_temp_buf_in_destructor = true;
  ulong exec_time = 0;
  uint32 server_id = 0;
  ulong rbr_exec_mode = 0;
  enum_event_cache_type event_cache_type = EVENT_INVALID_CACHE;
  enum_event_logging_type event_logging_type = EVENT_INVALID_LOGGING;
  // Running CRC-32 while writing; the stored checksum after decoding.
  uint32 crc = 0;
  ulong mts_group_idx = 0;
  binary_log::Log_event_header *common_header;
  binary_log::Log_event_footer *common_footer;
  void *worker = nullptr;
  ulonglong future_event_relay_log_pos = 0;

  // For events built by the program.
  Log_event(binary_log::Log_event_header *header,
            binary_log::Log_event_footer *footer,
            enum_event_cache_type cache_type,
            enum_event_logging_type logging_type);
  // For events decoded from a buffer.
  Log_event(binary_log::Log_event_header *header,
            binary_log::Log_event_footer *footer);
  Log_event(const Log_event &) = delete;
  Log_event &operator=(const Log_event &) = delete;

  // Event objects live in instrumented memory; running out of it ends the
  // process, so new never returns null.
  static void *operator new(size_t size);
  static void operator delete(void *ptr, size_t size);
  static void operator delete(void *ptr);

  // Printing belongs to the event printer; the program never prints, so the
  // default prints nothing.
  virtual void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const;
  // The "#" comment line that opens an event's printout, with the hex dump
  // when the printing state asks for one; is_more has no effect.
  void print_header(IO_CACHE *file, PRINT_EVENT_INFO *print_event_info,
                    bool is_more) const;
  // "yymmdd hh:mm:ss" in local time; null ts means the header's time.
  void print_timestamp(IO_CACHE *file, time_t *ts) const;
  // The raw event in Base64 as part of a BINLOG statement (opened when the
  // cache is empty, closed unless more follow), and in verbose mode the
  // event decoded once more for its rows.
  void print_base64(IO_CACHE *file, PRINT_EVENT_INFO *print_event_info,
                    bool more) const;
  static const char *get_type_str(binary_log::Log_event_type type);
  const char *get_type_str() const;
  virtual bool write(Basic_ostream *ostream);
  virtual bool write_data_header(Basic_ostream *) { return false; }
  virtual bool write_data_body(Basic_ostream *) { return false; }
  virtual bool is_sbr_logging_format() const { return false; }
  virtual bool is_rbr_logging_format() const { return false; }
  virtual ~Log_event();
  virtual size_t get_data_size() { return 0; }
  virtual bool starts_group() const { return false; }
  virtual bool ends_group() const { return false; }

  bool is_valid() const;
  // True when the current description asks for CRC-32 (any algorithm other
  // than off and undefined).
  bool need_checksum() const;

  bool write_header(Basic_ostream *ostream, size_t event_data_length);
  bool wrapper_my_b_safe_write(Basic_ostream *ostream, const uchar *buffer,
                               size_t length);
  bool write_footer(Basic_ostream *ostream);
  uint32 write_header_to_memory(uchar *buffer);

 private:
  void fill_header_bytes(uchar *buffer, size_t data_written) const;
};

#endif  // SQL_LOG_EVENT_H
