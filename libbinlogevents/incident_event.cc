/*
 * Decodes an Incident event: a two-byte incident number, accepted only as lost events, then a
 * message of up to 255 bytes copied into a heap buffer that the destructor frees. Validity is
 * cleared first and restored only at the end, so each early return leaves the event invalid.
 */
#include "libbinlogevents/incident_event.h"

#include <cstring>

#include "my_sys.h"

namespace binary_log {

Incident_event::Incident_event(const char *buf,
                               const Format_description_event *fde)
    : Binary_log_event(&buf, fde),
      incident(INCIDENT_NONE),
      message(nullptr),
      message_length(0) {
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);

  uint16_t number = m_reader.read<uint16_t>();
  if (m_reader.has_error()) return;
  // Lost events is the only incident a server records.
  if (number != INCIDENT_LOST_EVENTS) {
    m_reader.set_error("Invalid incident number in INCIDENT");
    return;
  }
  incident = static_cast<enum_incident>(number);

  const char *text = nullptr;
  uint8_t length = 0;
  m_reader.read_str_at_most_255_bytes(&text, &length);
  if (m_reader.has_error()) return;
  // Length plus one leaves room for the terminator, so a zero-length message still becomes an
  // empty string.
  message = static_cast<char *>(
      my_malloc(key_memory_log_event, (size_t)length + 1, MF_REPORT));
  if (message == nullptr) {
    m_reader.set_error(Event_reader::OUT_OF_MEMORY);
    return;
  }
  memcpy(message, text, length);
  message[length] = '\0';
  message_length = length;
  header()->set_is_valid(true);
}

Incident_event::~Incident_event() { my_free(message); }

}  // namespace binary_log
