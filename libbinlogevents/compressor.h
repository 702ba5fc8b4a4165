#ifndef LIBBINLOGEVENTS_COMPRESSOR_H
#define LIBBINLOGEVENTS_COMPRESSOR_H

// What a transaction payload compressor offers to the streams that feed it.
// No compressor is built in: payloads are only ever read, and kept as they
// are.

#include <cstddef>
#include <tuple>

namespace binary_log {
namespace transaction {
namespace compression {

class Compressor {
 public:
  virtual ~Compressor() = default;

  // Takes `length` bytes at `buffer`; answers a size and an error flag.
  // Streams take a size above 0, as a signed 32-bit value, for a failure.
  virtual std::tuple<std::size_t, bool> compress(const unsigned char *buffer,
                                                 std::size_t length) = 0;
};

}  // namespace compression
}  // namespace transaction
}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_COMPRESSOR_H
