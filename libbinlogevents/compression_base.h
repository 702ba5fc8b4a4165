#ifndef LIBBINLOGEVENTS_COMPRESSION_BASE_H
#define LIBBINLOGEVENTS_COMPRESSION_BASE_H

// Compression types of transaction payloads, and the growable output
// buffer that a compressor or decompressor would fill.

#include <cstddef>
#include <string>
#include <tuple>

namespace binary_log {
namespace transaction {
namespace compression {

// Stored as a length-encoded integer of which 32 bits are kept, so any
// 32-bit value may arrive; the enumeration names the known ones.
enum type : unsigned int {
  ZSTD = 0,
  NONE = 255,
};

// "ZSTD", "NONE", or "N/A" for any other value.
std::string type_to_string(type t);

class Base_compressor_decompressor {
 public:
  Base_compressor_decompressor() = default;
  Base_compressor_decompressor(const Base_compressor_decompressor &) = delete;
  Base_compressor_decompressor &operator=(const Base_compressor_decompressor &) =
      delete;
  virtual ~Base_compressor_decompressor();

  virtual type compression_type_code() = 0;
  virtual bool open() = 0;
  virtual bool close() = 0;

  // Bytes held.
  virtual size_t size();
  virtual size_t capacity();
  // Adopts `buffer` (from the C allocator; the object frees it) with the
  // cursor at its start. Returns false.
  virtual bool set_buffer(unsigned char *buffer, size_t capacity);
  virtual std::tuple<unsigned char *, size_t, size_t> get_buffer();
  // Makes room for `bytes` more bytes; true when there is no buffer after.
  virtual bool reserve(size_t bytes);

 protected:
  unsigned char *m_buffer{nullptr};
  size_t m_buffer_capacity{0};
  unsigned char *m_buffer_cursor{nullptr};
};

}  // namespace compression
}  // namespace transaction
}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_COMPRESSION_BASE_H
