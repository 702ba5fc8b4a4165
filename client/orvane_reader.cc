#include "client/orvane_reader.h"

#include <algorithm>
#include <cstring>

#include "my_byteorder.h"
#include "my_sys.h"

std::unique_ptr<Basic_seekable_istream> Orvane_ifile::open_file(
    const char *file_name) {
  std::unique_ptr<IO_CACHE_istream> istream(new IO_CACHE_istream);
  // A larger cache than the 8 KiB one of old: a scan then makes a system
  // call per 128 KiB, not per 8 KiB, and the memory stays small.
  if (istream->open(0, 0, file_name, MF_ALL_OR_FAIL | MF_REPORT, 131072))
    return nullptr;
  return istream;
}

namespace {
// A buffer grown beyond this for one large event is given back once events
// are small again, so that one large event does not hold memory all run.
constexpr size_t KEPT_BUFFER_LIMIT = 1 << 20;
}  // namespace

Orvane_event_buffer::~Orvane_event_buffer() { my_free(m_buffer); }

unsigned char *Orvane_event_buffer::allocate(size_t size) {
  size_t needed = size + 1;
  if (needed <= m_capacity &&
      (m_capacity <= KEPT_BUFFER_LIMIT || needed > KEPT_BUFFER_LIMIT))
    return m_buffer;
  my_free(m_buffer);
  size_t capacity = std::max(needed, (size_t)8192);
  m_buffer = static_cast<unsigned char *>(
      my_malloc(key_memory_log_event, capacity, MF_REPORT));
  m_capacity = m_buffer != nullptr ? capacity : 0;
  return m_buffer;
}

bool Orvane_event_data_istream::read_event_header() {
  if (Binlog_event_data_istream::read_event_header()) return true;
  if (!m_multi_binlog_magic ||
      memcmp(m_header, BINLOG_MAGIC, BIN_LOG_HEADER_SIZE) != 0)
    return false;

  // A magic in the middle of the stream starts the next file: drop it and
  // complete the header from the bytes behind it.
  memmove(m_header, m_header + BIN_LOG_HEADER_SIZE,
          binary_log::LOG_EVENT_HEADER_LEN - BIN_LOG_HEADER_SIZE);
  ssize_t count = m_istream->read(
      m_header + binary_log::LOG_EVENT_HEADER_LEN - BIN_LOG_HEADER_SIZE,
      BIN_LOG_HEADER_SIZE);
  if (count == (ssize_t)BIN_LOG_HEADER_SIZE) return false;
  if (count == -1) return m_error->set_type(Binlog_read_error::SYSTEM_IO);
  return m_error->set_type(Binlog_read_error::TRUNC_EVENT);
}

bool Orvane_event_data_istream::take_cached_event(unsigned char **data,
                                                  unsigned int *length) {
  // A magic inside the stream is looked for on the ordinary path only.
  if (m_ifile == nullptr || m_multi_binlog_magic) return false;
  size_t cached = 0;
  unsigned char *bytes = m_ifile->cached_bytes(&cached);
  if (cached < binary_log::LOG_EVENT_HEADER_LEN) return false;
  unsigned int event_length =
      uint4korr(bytes + binary_log::EVENT_LEN_OFFSET);
  if (event_length < binary_log::LOG_EVENT_HEADER_LEN ||
      event_length > m_max_event_size || event_length > cached)
    return false;
  m_ifile->consume_cached(event_length);
  m_event_length = event_length;
  *data = bytes;
  *length = event_length;
  return true;
}
