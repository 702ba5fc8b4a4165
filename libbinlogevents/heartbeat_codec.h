#ifndef LIBBINLOGEVENTS_HEARTBEAT_CODEC_H
#define LIBBINLOGEVENTS_HEARTBEAT_CODEC_H

// The field list of the version-2 heartbeat (type 41): the source's current
// log file name and position, then the end mark.

#include "libbinlogevents/codec.h"

namespace binary_log {
namespace codecs {
namespace binary {

class Heartbeat : public Base_codec {
 public:
  enum fields {
    OTW_HB_HEADER_END_MARK = 0,
    OTW_HB_LOG_FILENAME_FIELD = 1,
    OTW_HB_LOG_POSITION_FIELD = 2,
  };

  std::pair<std::size_t, bool> decode(const unsigned char *from,
                                      std::size_t size,
                                      Binary_log_event &to) const override;
  // Writes only parts that fit in `size` with a byte to spare; a part that
  // does not fit ends encoding with an error.
  std::pair<std::size_t, bool> encode(const Binary_log_event &from,
                                      unsigned char *to,
                                      std::size_t size) const override;
};

}  // namespace binary
}  // namespace codecs
}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_HEARTBEAT_CODEC_H
