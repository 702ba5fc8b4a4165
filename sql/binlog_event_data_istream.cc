/*
 * Reads one raw event at a time from a byte stream. First comes the common header into m_header.
 * Its length field is then checked against the header size and the maximum event size. The body
 * follows behind a copy of the header, with an optional checksum test. check_event_header() sets
 * m_event_length, which fill_event_data() relies on, so it must run between the other two.
 */
#include "sql/binlog_event_data_istream.h"

#include <cstring>

#include "my_byteorder.h"

Binlog_event_data_istream::Binlog_event_data_istream(Binlog_read_error *error,
                                                     Basic_istream *istream,
                                                     unsigned int max_event_size)
    : m_error(error), m_istream(istream), m_max_event_size(max_event_size) {}

bool Binlog_event_data_istream::read_event_header() {
  ssize_t count = m_istream->read(m_header, binary_log::LOG_EVENT_HEADER_LEN);
  // Only a full header is success; the shorter counts are sorted below into error, clean end or
  // truncation.
  if (count == (ssize_t)binary_log::LOG_EVENT_HEADER_LEN) return false;
  if (count == -1) return m_error->set_type(Binlog_read_error::SYSTEM_IO);
  // Nothing at all is a clean end between events; part of a header is a log
  // cut inside an event.
  if (count == 0) return m_error->set_type(Binlog_read_error::READ_EOF);
  return m_error->set_type(Binlog_read_error::TRUNC_EVENT);
}

bool Binlog_event_data_istream::check_event_header() {
  // The little-endian length field covers the whole event, header included.
  m_event_length = uint4korr(m_header + binary_log::EVENT_LEN_OFFSET);
  // A length that could not even hold the header already read, such as 10 against 19, is corrupt
  // data.
  if (m_event_length < binary_log::LOG_EVENT_HEADER_LEN)
    return m_error->set_type(Binlog_read_error::BOGUS);
  if (m_event_length > m_max_event_size)
    return m_error->set_type(Binlog_read_error::EVENT_TOO_LARGE);
  return false;
}

bool Binlog_event_data_istream::fill_event_data(
    unsigned char *event_data, bool verify_checksum,
    binary_log::enum_binlog_checksum_alg checksum_alg) {
  memcpy(event_data, m_header, binary_log::LOG_EVENT_HEADER_LEN);
  if (m_event_length > binary_log::LOG_EVENT_HEADER_LEN) {
    // For example, a length of 50 leaves 31 bytes to read after the 19-byte header.
    size_t rest = m_event_length - binary_log::LOG_EVENT_HEADER_LEN;
    ssize_t count =
        m_istream->read(event_data + binary_log::LOG_EVENT_HEADER_LEN, rest);
    // Any short read is truncation, even a count of 0, because the header promised more bytes.
    if (count != (ssize_t)rest) {
      if (count == -1) return m_error->set_type(Binlog_read_error::SYSTEM_IO);
      return m_error->set_type(Binlog_read_error::TRUNC_EVENT);
    }
  }
  // Without verification the bytes are accepted as soon as they are all in.
  return verify_checksum &&
         check_event_checksum(event_data, m_event_length, checksum_alg);
}

bool Binlog_event_data_istream::check_event_checksum(
    unsigned char *event_data, unsigned int length,
    binary_log::enum_binlog_checksum_alg checksum_alg) {
  // A format description names its own algorithm; the current one does not
  // govern it.
  if (event_data[binary_log::EVENT_TYPE_OFFSET] ==
      binary_log::FORMAT_DESCRIPTION_EVENT)
    checksum_alg = binary_log::Log_event_footer::get_checksum_alg(
        reinterpret_cast<const char *>(event_data), length);
  if (binary_log::Log_event_footer::event_checksum_test(event_data, length,
                                                        checksum_alg))
    return m_error->set_type(Binlog_read_error::CHECKSUM_FAILURE);
  return false;
}
