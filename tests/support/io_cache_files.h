#ifndef TESTS_SUPPORT_IO_CACHE_FILES_H
#define TESTS_SUPPORT_IO_CACHE_FILES_H

#include <string>

#include "my_inttypes.h"

namespace test_support {

// length bytes of a pattern whose byte at offset i is pattern_byte(i), so a
// test can tell from a byte where in the file it came from.
std::string pattern_bytes(size_t length, size_t start = 0);
inline unsigned char pattern_byte(size_t offset) {
  return static_cast<unsigned char>((offset * 7 + offset / 251) % 256);
}

// The whole content of the file behind an open descriptor, read without
// moving the descriptor's position.
std::string descriptor_content(File fd);

}  // namespace test_support

#endif  // TESTS_SUPPORT_IO_CACHE_FILES_H
