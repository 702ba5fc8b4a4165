#ifndef LIBBINLOGEVENTS_TRANSACTION_PAYLOAD_CODEC_H
#define LIBBINLOGEVENTS_TRANSACTION_PAYLOAD_CODEC_H

// The field list at the start of a Transaction_payload event body: payload
// size, compression type and uncompressed size, then the end mark, after
// which the compressed events follow.

#include "libbinlogevents/codec.h"

namespace binary_log {
namespace codecs {
namespace binary {

class Transaction_payload : public Base_codec {
 public:
  enum fields {
    OTW_PAYLOAD_HEADER_END_MARK = 0,
    OTW_PAYLOAD_SIZE_FIELD = 1,
    OTW_PAYLOAD_COMPRESSION_TYPE_FIELD = 2,
    OTW_PAYLOAD_UNCOMPRESSED_SIZE_FIELD = 3,
  };

  std::pair<std::size_t, bool> decode(const unsigned char *from,
                                      std::size_t size,
                                      Binary_log_event &to) const override;
  // The caller provides at least 34 bytes.
  std::pair<std::size_t, bool> encode(const Binary_log_event &from,
                                      unsigned char *to,
                                      std::size_t size) const override;
};

}  // namespace binary
}  // namespace codecs
}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_TRANSACTION_PAYLOAD_CODEC_H
