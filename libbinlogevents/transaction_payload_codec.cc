/*
 * Reads and writes the field list at the head of a Transaction_payload event body. decode starts
 * from the sizes and compression type the event already holds, overwrites those whose fields
 * appear, and stops at the end mark or at the end of the buffer. encode writes the compression
 * type, the uncompressed size only for compressed payloads, the payload size, and then the end
 * mark. Both return the bytes used and true on failure.
 */
#include "libbinlogevents/transaction_payload_codec.h"

#include "libbinlogevents/event_reader.h"
#include "libbinlogevents/transaction_payload_event.h"
#include "my_pack.h"

namespace binary_log {
namespace codecs {
namespace binary {

std::pair<std::size_t, bool> Transaction_payload::decode(
    const unsigned char *from, std::size_t size, Binary_log_event &to) const {
  // Any other event type is refused without reading, returning 0 bytes and true.
  if (to.header()->type_code != TRANSACTION_PAYLOAD_EVENT)
    return std::make_pair(0, true);
  Transaction_payload_event &event = static_cast<Transaction_payload_event &>(to);
  Event_reader reader(reinterpret_cast<const char *>(from), size);

  unsigned long long payload_size = event.get_payload_size();
  unsigned long long uncompressed_size = event.get_uncompressed_size();
  transaction::compression::type compression = event.get_compression_type();
  while (reader.available_to_read() > 0) {
    unsigned long long type = reader.net_field_length_ll();
    if (reader.has_error()) return std::make_pair(reader.position(), true);
    if (type == OTW_PAYLOAD_HEADER_END_MARK) break;
    unsigned long long length = 0;
    // A type at the very end of the buffer gets length 0.
    if (reader.available_to_read() > 0) length = reader.net_field_length_ll();
    if (reader.has_error()) return std::make_pair(reader.position(), true);
    // The value of a known field is read as one length-encoded integer,
    // whatever the length field said.
    switch (type) {
      case OTW_PAYLOAD_SIZE_FIELD:
        if (reader.available_to_read() > 0)
          payload_size = reader.net_field_length_ll();
        break;
      case OTW_PAYLOAD_COMPRESSION_TYPE_FIELD:
        if (reader.available_to_read() > 0)
          compression = static_cast<transaction::compression::type>(
              (unsigned int)reader.net_field_length_ll());
        break;
      case OTW_PAYLOAD_UNCOMPRESSED_SIZE_FIELD:
        if (reader.available_to_read() > 0)
          uncompressed_size = reader.net_field_length_ll();
        break;
      default:
        // A field of a newer server.
        reader.forward(length);
        break;
    }
    if (reader.has_error()) return std::make_pair(reader.position(), true);
  }
  // encode leaves out the uncompressed size for uncompressed payloads; with the event's value
  // still 0 it is taken to equal the payload size.
  if (uncompressed_size == 0) uncompressed_size = payload_size;
  event.set_payload_size(payload_size);
  event.set_compression_type(compression);
  event.set_uncompressed_size(uncompressed_size);
  // The count includes the end mark when one was read.
  return std::make_pair(reader.position(), false);
}

namespace {

unsigned char *store_field(unsigned char *to, unsigned long long type,
                           unsigned long long value) {
  to = net_store_length(to, type);
  // Writes the type, then the encoded width of the value as the length, then the value; a value of
  // 300 takes 3 bytes, so the field is 1, 1 and 3 bytes.
  to = net_store_length(to, net_length_size(value));
  return net_store_length(to, value);
}

}  // namespace

std::pair<std::size_t, bool> Transaction_payload::encode(
    const Binary_log_event &from, unsigned char *to, std::size_t) const {
  if (from.header()->type_code != TRANSACTION_PAYLOAD_EVENT)
    return std::make_pair(0, true);
  const Transaction_payload_event &event =
      static_cast<const Transaction_payload_event &>(from);
  unsigned char *p = to;
  p = store_field(p, OTW_PAYLOAD_COMPRESSION_TYPE_FIELD,
                  event.get_compression_type());
  if (event.get_compression_type() != transaction::compression::NONE)
    p = store_field(p, OTW_PAYLOAD_UNCOMPRESSED_SIZE_FIELD,
                    event.get_uncompressed_size());
  p = store_field(p, OTW_PAYLOAD_SIZE_FIELD, event.get_payload_size());
  // Three fields of at most 11 bytes each plus this 1-byte mark give the 34-byte bound the header
  // states.
  p = net_store_length(p, OTW_PAYLOAD_HEADER_END_MARK);
  return std::make_pair((std::size_t)(p - to), false);
}

}  // namespace binary
}  // namespace codecs
}  // namespace binary_log
