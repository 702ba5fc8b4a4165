#include "libbinlogevents/heartbeat_event.h"

#include "libbinlogevents/codec.h"

namespace binary_log {

namespace {
// Longest file name a heartbeat reports.
constexpr unsigned long long FN_REFLEN_MAX = 511;
}  // namespace

Heartbeat_event::Heartbeat_event(const char *buf,
                                 const Format_description_event *fde)
    : Binary_log_event(&buf, fde), log_ident(nullptr), ident_len(0) {
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);
  log_ident = m_reader.ptr();
  // The end position is the source's position in that file, never inside
  // the file magic.
  if (header()->log_pos < 4) {
    m_reader.set_error("Invalid Heartbeat information");
    return;
  }
  unsigned long long left = m_reader.available_to_read();
  ident_len = (uint32_t)(left > FN_REFLEN_MAX ? FN_REFLEN_MAX : left);
  header()->set_is_valid(true);
}

Heartbeat_event_v2::Heartbeat_event_v2()
    : Binary_log_event(HEARTBEAT_LOG_EVENT_V2), m_log_position(0) {}

Heartbeat_event_v2::Heartbeat_event_v2(const char *buf,
                                       const Format_description_event *fde)
    : Binary_log_event(&buf, fde), m_log_position(0) {
  if (!header()->get_is_valid()) return;
  header()->set_is_valid(false);
  // A type without a field codec cannot be decoded as a heartbeat.
  std::unique_ptr<codecs::Codec> codec =
      codecs::Factory::build_codec(header()->type_code);
  if (codec == nullptr) return;
  unsigned long long left = m_reader.available_to_read();
  const unsigned char *body =
      reinterpret_cast<const unsigned char *>(m_reader.ptr());
  std::pair<std::size_t, bool> result = codec->decode(body, left, *this);
  header()->set_is_valid(!result.second);
}

}  // namespace binary_log
