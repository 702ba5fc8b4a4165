/*
 * Decodes a transaction payload event from its bytes, using a codec picked by the event's type
 * code to read the short field list ahead of the payload, and builds events for writing that point
 * at a caller's buffer. The decoding constructor leaves the header invalid unless every step
 * succeeds.
 */
#include "libbinlogevents/transaction_payload_event.h"

#include "libbinlogevents/codec.h"
#include "libbinlogevents/format_description_event.h"

namespace binary_log {

Transaction_payload_event::Transaction_payload_event(
    const char *buf, const Format_description_event *fde)
    : Binary_log_event(&buf, fde),
      m_payload(nullptr),
      m_payload_size(0),
      m_compression_type(transaction::compression::NONE),
      m_uncompressed_size(0) {
  // The event is marked invalid up front so that each early return below leaves it invalid; only
  // the last line of the constructor sets it valid again.
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);
  std::unique_ptr<codecs::Codec> codec =
      codecs::Factory::build_codec(header()->type_code);
  // No codec for this type code leaves the event invalid.
  if (codec == nullptr) return;
  const unsigned char *body =
      reinterpret_cast<const unsigned char *>(m_reader.ptr());
  std::pair<std::size_t, bool> result =
      codec->decode(body, (size_t)m_reader.available_to_read(), *this);
  // A true second member means the decode failed.
  if (result.second) return;
  // The first member is the number of field-list bytes decoded; skipping them leaves the reader at
  // the first byte of the payload.
  m_reader.forward(result.first);
  if (m_reader.has_error()) return;
  m_payload = m_reader.ptr();
  header()->set_is_valid(true);
}

Transaction_payload_event::Transaction_payload_event(
    const char *payload, uint64_t payload_size,
    transaction::compression::type compression_type,
    uint64_t uncompressed_size)
    : Binary_log_event(TRANSACTION_PAYLOAD_EVENT),
      m_payload(payload),
      m_payload_size(payload_size),
      m_compression_type(compression_type),
      m_uncompressed_size(uncompressed_size) {}

// An uncompressed payload has the same compressed and uncompressed size.
Transaction_payload_event::Transaction_payload_event(const char *payload,
                                                     uint64_t payload_size)
    : Transaction_payload_event(payload, payload_size,
                                transaction::compression::NONE, payload_size) {}

std::string Transaction_payload_event::to_string() const {
  return "\tpayload_size=" + std::to_string(m_payload_size) +
         "\tcompression_type=" +
         transaction::compression::type_to_string(m_compression_type) +
         "\tuncompressed_size=" + std::to_string(m_uncompressed_size);
}

}  // namespace binary_log
