#include "libbinlogevents/compression_base.h"

#include <cstdlib>

namespace binary_log {
namespace transaction {
namespace compression {

namespace {
constexpr size_t BUFFER_BLOCK_SIZE = 8192;
}  // namespace

std::string type_to_string(type t) {
  switch (t) {
    case ZSTD:
      return "ZSTD";
    case NONE:
      return "NONE";
  }
  return "N/A";
}

Base_compressor_decompressor::~Base_compressor_decompressor() {
  free(m_buffer);
}

size_t Base_compressor_decompressor::size() {
  return (size_t)(m_buffer_cursor - m_buffer);
}

size_t Base_compressor_decompressor::capacity() { return m_buffer_capacity; }

bool Base_compressor_decompressor::set_buffer(unsigned char *buffer,
                                              size_t capacity) {
  m_buffer = buffer;
  m_buffer_cursor = buffer;
  m_buffer_capacity = capacity;
  return false;
}

std::tuple<unsigned char *, size_t, size_t>
Base_compressor_decompressor::get_buffer() {
  return std::make_tuple(m_buffer, size(), capacity());
}

bool Base_compressor_decompressor::reserve(size_t bytes) {
  size_t used = size();
  if (used + bytes < m_buffer_capacity) return false;
  // Whole blocks, with room to spare, so that a stream of small
  // reservations does not reallocate every time.
  size_t new_capacity = (m_buffer_capacity / BUFFER_BLOCK_SIZE +
                         bytes / BUFFER_BLOCK_SIZE + 2) *
                        BUFFER_BLOCK_SIZE;
  unsigned char *grown =
      static_cast<unsigned char *>(realloc(m_buffer, new_capacity));
  // A failed reallocation leaves the old buffer, its data and capacity as
  // they were, and says so.
  if (grown == nullptr) return true;
  m_buffer = grown;
  m_buffer_cursor = grown + used;
  m_buffer_capacity = new_capacity;
  return false;
}

}  // namespace compression
}  // namespace transaction
}  // namespace binary_log
