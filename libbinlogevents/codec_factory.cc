/*
 * Maps an event type to a newly allocated codec owned by the caller. Only the transaction payload
 * (40) and version-2 heartbeat (41) types get one; every other type gets null.
 */
#include "libbinlogevents/codec.h"
#include "libbinlogevents/heartbeat_codec.h"
#include "libbinlogevents/transaction_payload_codec.h"

namespace binary_log {
namespace codecs {

std::unique_ptr<Codec> Factory::build_codec(Log_event_type type) {
  switch (type) {
    case TRANSACTION_PAYLOAD_EVENT:
      return std::unique_ptr<Codec>(new binary::Transaction_payload());
    case HEARTBEAT_LOG_EVENT_V2:
      return std::unique_ptr<Codec>(new binary::Heartbeat());
    default:
      return nullptr;
  }
}

}  // namespace codecs
}  // namespace binary_log
