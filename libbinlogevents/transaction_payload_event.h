#ifndef LIBBINLOGEVENTS_TRANSACTION_PAYLOAD_EVENT_H
#define LIBBINLOGEVENTS_TRANSACTION_PAYLOAD_EVENT_H

// The Transaction_payload event (type 40): a whole transaction, compressed,
// in one event. The body starts with a short field list (payload size,
// compression type, uncompressed size); the compressed events follow up to
// the checksum. Nothing here decompresses them.

#include <cstdint>
#include <string>

#include "libbinlogevents/binlog_event.h"
#include "libbinlogevents/compression_base.h"

namespace binary_log {

class Transaction_payload_event : public Binary_log_event {
 public:
  static constexpr unsigned short COMPRESSION_TYPE_MIN_LENGTH = 1;
  static constexpr unsigned short COMPRESSION_TYPE_MAX_LENGTH = 9;
  static constexpr unsigned short PAYLOAD_SIZE_MIN_LENGTH = 0;
  static constexpr unsigned short PAYLOAD_SIZE_MAX_LENGTH = 9;
  static constexpr unsigned short UNCOMPRESSED_SIZE_MIN_LENGTH = 0;
  static constexpr unsigned short UNCOMPRESSED_SIZE_MAX_LENGTH = 9;
  static constexpr int MAX_DATA_LENGTH = COMPRESSION_TYPE_MAX_LENGTH +
                                         PAYLOAD_SIZE_MAX_LENGTH +
                                         UNCOMPRESSED_SIZE_MAX_LENGTH;

  Transaction_payload_event(const char *buf, const Format_description_event *fde);
  // An event to be written, pointing at the caller's payload.
  Transaction_payload_event(const char *payload, uint64_t payload_size,
                            transaction::compression::type compression_type,
                            uint64_t uncompressed_size);
  // The same for an uncompressed payload.
  Transaction_payload_event(const char *payload, uint64_t payload_size);
  ~Transaction_payload_event() override = default;

  const char *get_payload() const { return m_payload; }
  void set_payload(const char *payload) { m_payload = payload; }
  uint64_t get_payload_size() const { return m_payload_size; }
  void set_payload_size(uint64_t size) { m_payload_size = size; }
  transaction::compression::type get_compression_type() const {
    return m_compression_type;
  }
  void set_compression_type(transaction::compression::type type) {
    m_compression_type = type;
  }
  uint64_t get_uncompressed_size() const { return m_uncompressed_size; }
  void set_uncompressed_size(uint64_t size) { m_uncompressed_size = size; }

  // "\tpayload_size=...\tcompression_type=...\tuncompressed_size=...".
  std::string to_string() const;

 protected:
  // Inside the event's bytes (decoded) or the caller's buffer (built).
  const char *m_payload;
  uint64_t m_payload_size;
  transaction::compression::type m_compression_type;
  uint64_t m_uncompressed_size;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_TRANSACTION_PAYLOAD_EVENT_H
