#ifndef SQL_BINLOG_EVENT_DATA_ISTREAM_H
#define SQL_BINLOG_EVENT_DATA_ISTREAM_H

// Reads the raw bytes of one event at a time: the common header, the checks
// on its length, then the rest of the event into a buffer of the caller's
// allocator.

#include "libbinlogevents/binlog_event.h"
#include "my_inttypes.h"
#include "sql/basic_istream.h"
#include "sql/binlog_read_error.h"

class Binlog_event_data_istream {
 public:
  Binlog_event_data_istream(Binlog_read_error *error, Basic_istream *istream,
                            unsigned int max_event_size);
  Binlog_event_data_istream(const Binlog_event_data_istream &) = delete;
  Binlog_event_data_istream &operator=(const Binlog_event_data_istream &) =
      delete;
  virtual ~Binlog_event_data_istream() = default;

  // Reads the next event into a buffer from `allocator` (length + 1 bytes).
  // True on failure, with the cause in the error holder; the buffer is then
  // already released. Otherwise the caller releases the buffer through the
  // same allocator (or hands it to the event built over it).
  template <class ALLOCATOR>
  bool read_event_data(unsigned char **data, unsigned int *length,
                       ALLOCATOR *allocator, bool verify_checksum,
                       binary_log::enum_binlog_checksum_alg checksum_alg) {
    if (read_event_header() || check_event_header()) return true;
    unsigned char *buffer = allocator->allocate(m_event_length);
    if (buffer == nullptr)
      return m_error->set_type(Binlog_read_error::MEM_ALLOCATE);
    if (fill_event_data(buffer, verify_checksum, checksum_alg)) {
      allocator->deallocate(buffer);
      return true;
    }
    *data = buffer;
    *length = m_event_length;
    return false;
  }

  // Reads the 19-byte common header. A clean end of the data is READ_EOF.
  virtual bool read_event_header();
  // Refuses a length below the header's or above the maximum event size.
  bool check_event_header();
  // Copies the header into `event_data` and reads the rest behind it.
  bool fill_event_data(unsigned char *event_data, bool verify_checksum,
                       binary_log::enum_binlog_checksum_alg checksum_alg);
  // True, with the cause set, when the event's checksum does not match.
  bool check_event_checksum(unsigned char *event_data, unsigned int length,
                            binary_log::enum_binlog_checksum_alg checksum_alg);

 protected:
  unsigned char m_header[binary_log::LOG_EVENT_HEADER_LEN];
  Binlog_read_error *m_error;
  Basic_istream *m_istream;
  unsigned int m_max_event_size;
  unsigned int m_event_length = 0;
};

#endif  // SQL_BINLOG_EVENT_DATA_ISTREAM_H
