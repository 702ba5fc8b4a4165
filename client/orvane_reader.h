#ifndef CLIENT_ORVANE_READER_H
#define CLIENT_ORVANE_READER_H

// The binary-log reader of trimwell: the generic file reader over the
// program's own file object and event-data stream.

#include <memory>

#include "sql/binlog_event_allocator.h"
#include "sql/binlog_event_data_istream.h"
#include "sql/binlog_event_object_istream.h"
#include "sql/binlog_ifile.h"
#include "sql/binlog_reader.h"

// A binary log file read through a 128 KiB read cache.
class Orvane_ifile : public Basic_binlog_ifile {
 public:
  explicit Orvane_ifile(Binlog_read_error *binlog_read_error)
      : Basic_binlog_ifile(binlog_read_error) {}

 protected:
  std::unique_ptr<Basic_seekable_istream> open_file(
      const char *file_name) override;
};

// The event-data stream that can also step over a file magic met inside the
// data, as in binary logs concatenated into one stream. trimwell reads one
// file at a time and leaves that off.
class Orvane_event_data_istream : public Binlog_event_data_istream {
 public:
  Orvane_event_data_istream(Binlog_read_error *error, Basic_istream *istream,
                            unsigned int max_event_size)
      : Binlog_event_data_istream(error, istream, max_event_size) {}
  // Over a binary log file, whose read cache an event can be taken from in
  // place.
  Orvane_event_data_istream(Binlog_read_error *error,
                            Basic_binlog_ifile *ifile,
                            unsigned int max_event_size)
      : Binlog_event_data_istream(error, ifile, max_event_size),
        m_ifile(ifile) {}

  void set_multi_binlog_magic() { m_multi_binlog_magic = true; }
  bool read_event_header() override;

  // As the base class reads, except that for an allocator that keeps its
  // buffer an event the read cache holds whole is checked where it stands:
  // *data then points into the cache, valid until the next read, and the
  // allocator is not used.
  template <class ALLOCATOR>
  bool read_event_data(unsigned char **data, unsigned int *length,
                       ALLOCATOR *allocator, bool verify_checksum,
                       binary_log::enum_binlog_checksum_alg checksum_alg) {
    if (!ALLOCATOR::DELEGATE_MEMORY_TO_EVENT_OBJECT &&
        take_cached_event(data, length))
      return verify_checksum &&
             check_event_checksum(*data, *length, checksum_alg);
    return Binlog_event_data_istream::read_event_data(
        data, length, allocator, verify_checksum, checksum_alg);
  }

 private:
  // Takes the next event from the read cache when it holds all of it and
  // its length passes the header checks; false, with nothing moved, when
  // the event is to be read the ordinary way (which also reports a bad
  // length).
  bool take_cached_event(unsigned char **data, unsigned int *length);

  Basic_binlog_ifile *m_ifile = nullptr;
  bool m_multi_binlog_magic = false;
};

// Raw event buffers for a scan that deletes each event before it reads the
// next: one buffer, grown when an event needs more, serves every event, so
// reading does not go to the heap per event.
class Orvane_event_buffer {
 public:
  static constexpr bool DELEGATE_MEMORY_TO_EVENT_OBJECT = false;

  Orvane_event_buffer() = default;
  Orvane_event_buffer(const Orvane_event_buffer &) = delete;
  Orvane_event_buffer &operator=(const Orvane_event_buffer &) = delete;
  ~Orvane_event_buffer();

  // The buffer, of at least size + 1 bytes (a spare byte, as decoders of
  // text bodies expect); null when memory runs out.
  unsigned char *allocate(size_t size);
  void deallocate(unsigned char *) {}

 private:
  unsigned char *m_buffer = nullptr;
  size_t m_capacity = 0;
};

using Orvane_file_reader =
    Basic_binlog_file_reader<Orvane_ifile, Orvane_event_data_istream,
                             Binlog_event_object_istream,
                             Orvane_event_buffer>;

#endif  // CLIENT_ORVANE_READER_H
