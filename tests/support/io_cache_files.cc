/*
 * Makes position-tagged test data, and reads an open file back whole without touching its offset.
 */
#include "tests/support/io_cache_files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

// Byte i is pattern_byte(start + i); for example, offset 252 gives (1764 + 1) % 256 = 229.
std::string pattern_bytes(size_t length, size_t start) {
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; i++)
    bytes[i] = static_cast<char>(pattern_byte(start + i));
  return bytes;
}

std::string descriptor_content(File fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return "";
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    // pread loops over short reads from the running offset. An error or end of file stops the
    // loop, and the string is cut to what was read.
    const ssize_t got = pread(fd, &bytes[done], bytes.size() - done,
                              static_cast<off_t>(done));
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace test_support
