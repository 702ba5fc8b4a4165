/*
 * Reads a binary log file through a stream that a subclass makes in open_file(). open() checks the
 * magic and leaves the position just past it. read() and seek() then keep m_position in step with
 * the stream. The stream's read cache is taken at open so cached_bytes() can look ahead without
 * reading.
 */
#include "sql/binlog_ifile.h"

#include <cstring>

Basic_binlog_ifile::Basic_binlog_ifile(Binlog_read_error *binlog_read_error)
    : m_error(binlog_read_error), m_position(0) {}

Basic_binlog_ifile::~Basic_binlog_ifile() { close(); }

bool Basic_binlog_ifile::open(const char *file_name) {
  m_istream = open_file(file_name);
  if (m_istream == nullptr) return m_error->set_type(Binlog_read_error::CANNOT_OPEN);
  m_cache = m_istream->get_io_cache();
  // A refused magic still leaves the stream held; close() or the destructor releases it.
  return read_binlog_magic();
}

void Basic_binlog_ifile::close() {
  // The cache pointer is dropped before the stream that owns the cache is released.
  m_position = 0;
  m_cache = nullptr;
  m_istream.reset();
}

bool Basic_binlog_ifile::read_binlog_magic() {
  unsigned char magic[BIN_LOG_HEADER_SIZE];
  // Read from the stream itself: the magic is not an event and is not counted
  // by read(); the position is set once it is known good.
  if (m_istream->read(magic, BIN_LOG_HEADER_SIZE) != (ssize_t)BIN_LOG_HEADER_SIZE)
    return m_error->set_type(Binlog_read_error::HEADER_IO_FAILURE);
  if (memcmp(magic, ENCRYPTED_BINLOG_MAGIC, BIN_LOG_HEADER_SIZE) == 0)
    return m_error->set_type(
        Binlog_read_error::READ_ENCRYPTED_LOG_FILE_IS_NOT_SUPPORTED);
  if (memcmp(magic, BINLOG_MAGIC, BIN_LOG_HEADER_SIZE) != 0)
    return m_error->set_type(Binlog_read_error::BAD_BINLOG_MAGIC);
  m_position = BIN_LOG_HEADER_SIZE;
  // Clears any cause left by an earlier failure.
  m_error->set_type(Binlog_read_error::SUCCESS);
  return false;
}

ssize_t Basic_binlog_ifile::read(unsigned char *buffer, size_t length) {
  ssize_t result = m_istream->read(buffer, length);
  // Errors (-1) and end (0) leave the position unchanged.
  if (result > 0) m_position += result;
  return result;
}

bool Basic_binlog_ifile::seek(my_off_t position) {
  if (m_istream->seek(position))
    return m_error->set_type(Binlog_read_error::SYSTEM_IO);
  // The position changes only once the stream's seek has succeeded.
  m_position = position;
  return false;
}

my_off_t Basic_binlog_ifile::length() { return m_istream->length(); }

IO_CACHE *Basic_binlog_ifile::get_io_cache() { return m_istream->get_io_cache(); }
