#ifndef LIBBINLOGEVENTS_CODEC_H
#define LIBBINLOGEVENTS_CODEC_H

// Codecs of event bodies made of type-length-value fields (the transaction
// payload header and the version-2 heartbeat): each field is a
// length-encoded type, a length-encoded length and the value; type 0 ends
// the list and has neither. A codec keeps no state between calls.

#include <cstddef>
#include <memory>
#include <utility>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {
namespace codecs {

class Codec {
 public:
  // Reads `size` bytes into `to`: (bytes consumed, true on error).
  virtual std::pair<std::size_t, bool> decode(const unsigned char *from,
                                              std::size_t size,
                                              Binary_log_event &to) const = 0;
  // Writes `from` into `to`: (bytes written, true on error).
  virtual std::pair<std::size_t, bool> encode(const Binary_log_event &from,
                                              unsigned char *to,
                                              std::size_t size) const = 0;
  virtual ~Codec() = default;
};

namespace binary {

// The end mark shared by every field list.
constexpr unsigned long long OTW_END_MARK = 0;

class Base_codec : public Codec {
 public:
  ~Base_codec() override = default;

 protected:
  Base_codec() : m_reader(nullptr) {}
  // Not used by the codecs here: each call reads through its own cursor.
  Event_reader *m_reader;
};

}  // namespace binary

class Factory {
 public:
  // The codec of `type` (40 or 41), or null for any other type.
  static std::unique_ptr<Codec> build_codec(Log_event_type type);
};

}  // namespace codecs
}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_CODEC_H
