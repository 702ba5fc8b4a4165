#include "client/orvane_reader.h"

#include <cstring>

#include "my_sys.h"

std::unique_ptr<Basic_seekable_istream> Orvane_ifile::open_file(
    const char *file_name) {
  std::unique_ptr<IO_CACHE_istream> istream(new IO_CACHE_istream);
  if (istream->open(0, 0, file_name, MF_ALL_OR_FAIL | MF_REPORT, 8192))
    return nullptr;
  return istream;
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
