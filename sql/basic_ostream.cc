#include "sql/basic_ostream.h"

#include <fcntl.h>

#include <cstdint>

#include "my_sys.h"

IO_CACHE_ostream::IO_CACHE_ostream() { m_io_cache.file = -1; }

IO_CACHE_ostream::~IO_CACHE_ostream() { close(); }

bool IO_CACHE_ostream::open(PSI_file_key, const char *file_name, myf flags) {
  // Never O_TRUNC: the stream appends to a log whose bytes must stay.
  File file = my_open(file_name, O_CREAT | O_WRONLY, MF_REPORT);
  if (file < 0) return true;
  if (init_io_cache(&m_io_cache, file, 4096, WRITE_CACHE, 0, false, flags)) {
    my_close(file, 0);
    return true;
  }
  return false;
}

bool IO_CACHE_ostream::close() {
  if (!my_b_inited(&m_io_cache)) return false;
  File file = m_io_cache.file;
  bool failed = end_io_cache(&m_io_cache) != 0;
  if (my_close(file, MF_REPORT) != 0) failed = true;
  return failed;
}

bool IO_CACHE_ostream::write(const unsigned char *buffer, my_off_t length) {
  return my_b_safe_write(&m_io_cache, buffer, length) != 0;
}

bool IO_CACHE_ostream::seek(my_off_t offset) {
  return reinit_io_cache(&m_io_cache, WRITE_CACHE, offset, false, true);
}

bool IO_CACHE_ostream::truncate(my_off_t offset) {
  if (my_chsize(m_io_cache.file, offset, 0, MF_REPORT)) return true;
  reinit_io_cache(&m_io_cache, WRITE_CACHE, offset, false, true);
  return false;
}

bool IO_CACHE_ostream::flush() {
  return my_b_flush_io_cache(&m_io_cache, 1) != 0;
}

bool IO_CACHE_ostream::sync() { return my_sync(m_io_cache.file, MF_REPORT) != 0; }

bool Compressed_ostream::write(const unsigned char *buffer, my_off_t length) {
  if (m_compressor == nullptr) return true;
  auto [size, failed] = m_compressor->compress(buffer, length);
  // Only the low 32 bits count, as a signed value: a size whose bit 31 is
  // set, or whose low half is zero, is no failure.
  return failed || (int32_t)(uint32_t)size > 0;
}
