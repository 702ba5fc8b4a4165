/*
 * Decodes and encodes the body of a version 2 heartbeat event as a list of type-length-value
 * fields closed by an end mark, each type and length a length-encoded integer. Decoding fills the
 * log file name and position of a Heartbeat_event_v2 and skips unknown types by their length;
 * encoding writes the name, the position and the end mark, in that order. Both return the bytes
 * used and true on failure.
 */
#include "libbinlogevents/heartbeat_codec.h"

#include <cstring>
#include <string>

#include "libbinlogevents/event_reader.h"
#include "libbinlogevents/heartbeat_event.h"
#include "my_pack.h"

namespace binary_log {
namespace codecs {
namespace binary {

std::pair<std::size_t, bool> Heartbeat::decode(const unsigned char *from,
                                               std::size_t size,
                                               Binary_log_event &to) const {
  // Any other event type fails at once with nothing consumed.
  if (to.header()->type_code != HEARTBEAT_LOG_EVENT_V2)
    return std::make_pair(0, true);
  Heartbeat_event_v2 &event = static_cast<Heartbeat_event_v2 &>(to);
  Event_reader reader(reinterpret_cast<const char *>(from), size);
  // A body that ends without an end mark still decodes as a success.
  while (reader.available_to_read() > 0) {
    unsigned long long type = reader.net_field_length_ll();
    if (reader.has_error()) return std::make_pair(reader.position(), true);
    if (type == OTW_HB_HEADER_END_MARK) break;
    unsigned long long length = reader.net_field_length_ll();
    if (reader.has_error()) return std::make_pair(reader.position(), true);
    switch (type) {
      case OTW_HB_LOG_FILENAME_FIELD: {
        const char *name = reader.ptr(length);
        if (name != nullptr) event.set_log_filename(std::string(name, length));
        break;
      }
      case OTW_HB_LOG_POSITION_FIELD:
        // The position is parsed as its own length-encoded integer; the length read before it is
        // not used to step over it.
        event.set_log_position(reader.net_field_length_ll());
        break;
      default:
        // Unknown types are stepped over, so a field type this code does not know does not stop
        // the decode.
        reader.forward(length);
        break;
    }
    if (reader.has_error()) return std::make_pair(reader.position(), true);
  }
  return std::make_pair(reader.position(), false);
}

std::pair<std::size_t, bool> Heartbeat::encode(const Binary_log_event &from,
                                               unsigned char *to,
                                               std::size_t size) const {
  if (from.header()->type_code != HEARTBEAT_LOG_EVENT_V2)
    return std::make_pair(0, true);
  const Heartbeat_event_v2 &event = static_cast<const Heartbeat_event_v2 &>(from);
  unsigned char *p = to;
  auto left = [&]() { return size - (std::size_t)(p - to); };

  std::string name = event.get_log_filename();
  std::size_t name_part = net_length_size(OTW_HB_LOG_FILENAME_FIELD) +
                          net_length_size(name.size()) + name.size();
  // A part is written only when more bytes remain than it needs; on refusal the bytes already
  // written are returned with true.
  if (left() <= name_part) return std::make_pair((std::size_t)(p - to), true);
  p = net_store_length(p, OTW_HB_LOG_FILENAME_FIELD);
  p = net_store_length(p, name.size());
  memcpy(p, name.data(), name.size());
  p += name.size();

  unsigned long long position = event.get_log_position();
  // Example: position 1000 needs 3 bytes, so the field is its type, the length 3 and then the
  // 3-byte encoding of 1000.
  unsigned int position_size = net_length_size(position);
  std::size_t position_part = net_length_size(OTW_HB_LOG_POSITION_FIELD) +
                              net_length_size(position_size) + position_size;
  if (left() <= position_part)
    return std::make_pair((std::size_t)(p - to), true);
  p = net_store_length(p, OTW_HB_LOG_POSITION_FIELD);
  p = net_store_length(p, position_size);
  p = net_store_length(p, position);

  if (left() <= net_length_size(OTW_HB_HEADER_END_MARK))
    return std::make_pair((std::size_t)(p - to), true);
  p = net_store_length(p, OTW_HB_HEADER_END_MARK);
  return std::make_pair((std::size_t)(p - to), false);
}

}  // namespace binary
}  // namespace codecs
}  // namespace binary_log
