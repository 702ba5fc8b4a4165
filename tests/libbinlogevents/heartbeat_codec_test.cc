/*
 * Tests the binary heartbeat codec in both directions: decoding a run of tagged parts into a
 * Heartbeat_event_v2, and encoding one back into a caller's buffer. Both calls return a pair whose
 * second member flags an error; for encode, the first member is the number of bytes written.
 * Decoding is checked on a table of byte strings, including an unknown tag, an absent end mark and
 * two truncations. Encoding is checked for exact bytes, a round trip through decode, and partial
 * output when the buffer is too small.
 */
#include "libbinlogevents/heartbeat_codec.h"

#include <gtest/gtest.h>

#include "libbinlogevents/format_description_event.h"
#include "libbinlogevents/heartbeat_event.h"
#include "tests/libbinlogevents/event_bytes.h"

namespace {

using binary_log::Heartbeat_event_v2;
using binary_log::codecs::binary::Heartbeat;
using event_bytes::field;
using event_bytes::packed;

// Adapts a std::string to the codec's byte-pointer interface; the event is filled in place and the
// codec's pair is passed back unchanged.
std::pair<std::size_t, bool> decode(const std::string &bytes,
                                    Heartbeat_event_v2 *event) {
  return Heartbeat().decode(reinterpret_cast<const unsigned char *>(bytes.data()),
                            bytes.size(), *event);
}

TEST(HeartbeatCodecTest, Decodes) {
  struct Case {
    const char *name;
    std::string bytes;
    bool error;
    std::string file;
    uint64_t position;
  };
  // A tag the codec does not know is passed over, and a field that never appears keeps its empty
  // or zero value; "no end mark" shows that the trailing zero byte is optional.
  const Case cases[] = {
      {"both fields", field(1, "binlog.000007") + field(2, packed(123456)) +
                          std::string(1, '\0'),
       false, "binlog.000007", 123456},
      {"unknown field skipped", field(7, "abc") + field(2, packed(9)) +
                                    std::string(1, '\0'),
       false, "", 9},
      {"no end mark", field(1, "b.1"), false, "b.1", 0},
      {"name beyond bytes", packed(1) + packed(40) + "short", true, "", 0},
      {"position cut", packed(2) + packed(3) + "\xfc\x01", true, "", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Heartbeat_event_v2 event;
    std::pair<std::size_t, bool> result = decode(c.bytes, &event);
    EXPECT_EQ(c.error, result.second);
    if (c.error) continue;
    EXPECT_EQ(c.file, event.get_log_filename());
    EXPECT_EQ(c.position, event.get_log_position());
  }
}

TEST(HeartbeatCodecTest, EncodesAndRefusesSmallBuffers) {
  Heartbeat_event_v2 event;
  event.set_log_filename("binlog.000042");
  event.set_log_position(70000);
  unsigned char buffer[64];
  std::pair<std::size_t, bool> result =
      Heartbeat().encode(event, buffer, sizeof(buffer));
  ASSERT_FALSE(result.second);
  std::string bytes(reinterpret_cast<char *>(buffer), result.first);
  // The encoder writes the name part, then the position part, then a single zero byte as the end
  // mark, which is the same layout the decode cases use.
  EXPECT_EQ(field(1, "binlog.000042") + field(2, packed(70000)) +
                std::string(1, '\0'),
            bytes);

  Heartbeat_event_v2 decoded;
  ASSERT_FALSE(decode(bytes, &decoded).second);
  EXPECT_EQ("binlog.000042", decoded.get_log_filename());
  EXPECT_EQ(70000u, decoded.get_log_position());

  // Room for the name part only: the position part does not fit.
  result = Heartbeat().encode(event, buffer, 16);
  EXPECT_TRUE(result.second);
  // On failure the count is what was written before the part that did not fit: 15 bytes for the
  // name alone, or 0 when even the name has no room.
  EXPECT_EQ(15u, result.first);
  // The name part needs 15 bytes and one to spare.
  result = Heartbeat().encode(event, buffer, 15);
  EXPECT_TRUE(result.second);
  EXPECT_EQ(0u, result.first);
}

}  // namespace
