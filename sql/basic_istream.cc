#include "sql/basic_istream.h"

#include <fcntl.h>

#include <cstdio>

#include "my_sys.h"

namespace {

// A read that the buffer cannot satisfy goes through the cache's read
// function; its error field then says -1 (I/O error) or how many bytes it
// delivered before the data ended.
ssize_t read_through_cache(IO_CACHE *cache, unsigned char *buffer,
                           size_t length) {
  if (my_b_read(cache, buffer, length)) return cache->error;
  return (ssize_t)length;
}

}  // namespace

// The cache's own initialisers zero it; -1 marks that no file is open.
IO_CACHE_istream::IO_CACHE_istream() { m_io_cache.file = -1; }

IO_CACHE_istream::~IO_CACHE_istream() { close(); }

bool IO_CACHE_istream::open(PSI_file_key, PSI_file_key log_cache_key,
                            const char *file_name, myf flags,
                            size_t cache_size) {
  File file = my_open(file_name, O_RDONLY, MF_REPORT);
  if (file < 0) return true;
  if (init_io_cache_ext(&m_io_cache, file, cache_size, READ_CACHE, 0, false,
                        flags, log_cache_key)) {
    my_close(file, 0);
    return true;
  }
  return false;
}

void IO_CACHE_istream::close() {
  if (my_b_inited(&m_io_cache)) {
    File file = m_io_cache.file;
    end_io_cache(&m_io_cache);
    my_close(file, MF_REPORT);
  }
}

ssize_t IO_CACHE_istream::read(unsigned char *buffer, size_t length) {
  return read_through_cache(&m_io_cache, buffer, length);
}

bool IO_CACHE_istream::seek(my_off_t offset) {
  my_b_seek(&m_io_cache, offset);
  return false;
}

my_off_t IO_CACHE_istream::length() { return my_b_filelength(&m_io_cache); }

Stdin_istream::~Stdin_istream() { close(); }

bool Stdin_istream::open(std::string *errmsg) {
  if (init_io_cache(&m_io_cache, fileno(stdin), 0, READ_CACHE, 0, false,
                    // Standard input has no size to learn.
                    MF_UNTIL_DONE | MF_DONT_CHECK_FILESIZE | MF_REPORT | MF_ALL_OR_FAIL)) {
    *errmsg = "Failed to init IO cache.";
    return true;
  }
  return false;
}

void Stdin_istream::close() {
  if (my_b_inited(&m_io_cache)) end_io_cache(&m_io_cache);
}

ssize_t Stdin_istream::read(unsigned char *buffer, size_t length) {
  return read_through_cache(&m_io_cache, buffer, length);
}

bool Stdin_istream::skip(my_off_t bytes) {
  while (bytes > (my_off_t)(m_io_cache.read_end - m_io_cache.read_pos)) {
    bytes -= m_io_cache.read_end - m_io_cache.read_pos;
    m_io_cache.read_pos = m_io_cache.read_end;
    if (my_b_fill(&m_io_cache) == 0) return m_io_cache.error == -1;
  }
  m_io_cache.read_pos += bytes;
  return false;
}
