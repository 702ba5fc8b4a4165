#ifndef SQL_BINLOG_READER_H
#define SQL_BINLOG_READER_H

// A binary-log file reader: the file object, the event-data and event-object
// streams over it, the buffer allocator and the description used to decode
// the next event, all sharing one error holder.

#include "libbinlogevents/format_description_event.h"
#include "my_inttypes.h"
#include "my_io_cache.h"
#include "sql/binlog_read_error.h"
#include "sql/format_description_log_event.h"
#include "sql/log_event.h"

template <class IFILE, class EVENT_DATA_ISTREAM,
          template <class> class EVENT_OBJECT_ISTREAM, class ALLOCATOR>
class Basic_binlog_file_reader {
 public:
  static constexpr uint8_t BINLOG_VERSION = 4;

  Basic_binlog_file_reader(bool verify_checksum, unsigned int max_event_size)
      : m_ifile(&m_error),
        m_data_istream(&m_error, &m_ifile, max_event_size),
        m_object_istream(&m_error, &m_data_istream),
        m_fde(BINLOG_VERSION, ::server_version),
        m_verify_checksum(verify_checksum),
        m_event_start_pos(0) {}
  Basic_binlog_file_reader(const Basic_binlog_file_reader &) = delete;
  Basic_binlog_file_reader &operator=(const Basic_binlog_file_reader &) =
      delete;
  ~Basic_binlog_file_reader() { close(); }

  // Opens the file and checks its magic; true on failure.
  bool open(const char *file_name) { return m_ifile.open(file_name); }

  void close() {
    m_ifile.close();
    m_fde = binary_log::Format_description_event(BINLOG_VERSION,
                                                 ::server_version);
  }

  // The next event, or null with the cause in error(). A format description
  // read from the file governs the events after it. The caller deletes the
  // event.
  Log_event *read_event_object() {
    m_event_start_pos = m_ifile.position();
    Log_event *event = m_object_istream.read_event_object(
        m_fde, m_verify_checksum, &m_allocator);
    if (event != nullptr &&
        event->common_header->type_code == binary_log::FORMAT_DESCRIPTION_EVENT)
      m_fde = *static_cast<binary_log::Format_description_event *>(
          static_cast<Format_description_log_event *>(event));
    return event;
  }

  void set_format_description_event(
      const binary_log::Format_description_event &fde) {
    m_fde = fde;
  }
  const binary_log::Format_description_event &format_description_event()
      const {
    return m_fde;
  }

  IO_CACHE *get_io_cache() { return m_ifile.get_io_cache(); }
  my_off_t position() const { return m_ifile.position(); }
  my_off_t event_start_pos() const { return m_event_start_pos; }
  bool is_open() const { return m_ifile.is_open(); }
  const Binlog_read_error &error() const { return m_error; }
  Binlog_read_error::Error_type get_error_type() const {
    return m_error.get_type();
  }
  const char *get_error_str() const { return m_error.get_str(); }
  IFILE *ifile() { return &m_ifile; }

 private:
  Binlog_read_error m_error;
  IFILE m_ifile;
  EVENT_DATA_ISTREAM m_data_istream;
  EVENT_OBJECT_ISTREAM<EVENT_DATA_ISTREAM> m_object_istream;
  ALLOCATOR m_allocator;
  binary_log::Format_description_event m_fde;
  bool m_verify_checksum;
  my_off_t m_event_start_pos;
};

#endif  // SQL_BINLOG_READER_H
