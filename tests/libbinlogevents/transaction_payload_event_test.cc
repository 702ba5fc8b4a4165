/*
 * Checks Transaction_payload_event in both directions: decoding the typed header fields that
 * precede the compressed bytes, and encoding an event through the binary Transaction_payload codec
 * and decoding the result back. The header is a run of fields ended by a zero byte, and whatever
 * follows is taken as the payload without being looked into. The codec factory, compression type
 * names and the block growth of the compressor base class's buffer are checked as well.
 */
#include "libbinlogevents/transaction_payload_event.h"

#include <gtest/gtest.h>

#include "libbinlogevents/codec.h"
#include "libbinlogevents/format_description_event.h"
#include "libbinlogevents/transaction_payload_codec.h"
#include "tests/libbinlogevents/event_bytes.h"

namespace {

using binary_log::Format_description_event;
using binary_log::Transaction_payload_event;
using binary_log::transaction::compression::Base_compressor_decompressor;
using event_bytes::event;
using event_bytes::field;
using event_bytes::le;
using event_bytes::packed;
namespace compression = binary_log::transaction::compression;

TEST(TransactionPayloadEventTest, DecodesHeaderFields) {
  struct Case {
    const char *name;
    std::string header;
    bool valid;
    uint64_t payload_size;
    unsigned compression;
    uint64_t uncompressed;
  };
  // Columns are the expected payload size, compression code and uncompressed size. With no size
  // field the size is 0, and with no compression field the code reads 255. With no
  // uncompressed-size field it equals the payload size (500 and 4 below). Fields may come in any
  // order, an unknown type is skipped by its length, and a code such as 1 is kept as given. A
  // length or value needing more bytes than remain makes the event invalid.
  const Case cases[] = {
      {"end mark only", std::string(1, '\0'), true, 0, 255, 0},
      {"size without uncompressed size",
       field(1, packed(500)) + field(2, packed(0)) + std::string(1, '\0'), true,
       500, 0, 500},
      {"all three", field(2, packed(0)) + field(3, packed(9000)) +
                        field(1, packed(4)) + std::string(1, '\0'),
       true, 4, 0, 9000},
      {"unknown field skipped", field(7, "abc") + field(1, packed(4)) +
                                    std::string(1, '\0'),
       true, 4, 255, 4},
      {"other compression kept", field(2, packed(1)) + std::string(1, '\0'),
       true, 0, 1, 0},
      {"unknown field past end", packed(7) + packed(50) + "ab", false, 0, 0, 0},
      {"value cut", packed(1) + packed(3) + "\xfd\x01", false, 0, 0, 0},
  };
  Format_description_event fde(4, "8.0.31");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The same trailing bytes in every case, so get_payload shows exactly where the header
    // stopped.
    std::string compressed = "COMPRESSED-BYTES";
    std::string bytes = event(40, c.header + compressed);
    Transaction_payload_event ev(bytes.data(), &fde);
    ASSERT_EQ(c.valid, ev.header()->get_is_valid());
    // Invalid events are checked only for their validity flag.
    if (!c.valid) continue;
    EXPECT_EQ(c.payload_size, ev.get_payload_size());
    EXPECT_EQ(c.compression, (unsigned)ev.get_compression_type());
    EXPECT_EQ(c.uncompressed, ev.get_uncompressed_size());
    ASSERT_NE(nullptr, ev.get_payload());
    EXPECT_EQ(compressed, std::string(ev.get_payload(), compressed.size()));
  }
}

TEST(TransactionPayloadEventTest, CorruptedBodyIsNotLookedInto) {
  // The payload is never decompressed: a damaged compressed body (or one
  // whose size field disagrees with the bytes present) still decodes; the
  // checksum is what guards those bytes.
  Format_description_event fde(4, "8.0.31");
  // A payload size of 1000 is larger than the bytes present, yet it is decoded as given.
  std::string header = field(1, packed(1000)) + field(2, packed(0)) +
                       field(3, packed(5000)) + std::string(1, '\0');
  std::string bytes = event(40, header + "\x28\xb5\x2f\xfd garbage");
  Transaction_payload_event ev(bytes.data(), &fde);
  ASSERT_TRUE(ev.header()->get_is_valid());
  EXPECT_EQ(1000u, ev.get_payload_size());
  // to_string prints the three fields tab-separated and names compression code 0 as ZSTD.
  EXPECT_EQ("\tpayload_size=1000\tcompression_type=ZSTD\tuncompressed_size=5000",
            ev.to_string());
}

TEST(TransactionPayloadEventTest, EncodesInFieldOrder) {
  // Only the header is written, nine bytes here for a ten-byte payload, with the compression field
  // ahead of the size field and no uncompressed-size field.
  Transaction_payload_event plain("0123456789", 10);
  unsigned char buffer[64];
  binary_log::codecs::binary::Transaction_payload codec;
  auto result = codec.encode(plain, buffer, sizeof(buffer));
  // The second element of the result is the error flag, so false means the encode succeeded.
  ASSERT_FALSE(result.second);
  EXPECT_EQ(std::string("\x02\x03\xfc\xff\x00\x01\x01\x0a\x00", 9),
            std::string(reinterpret_cast<char *>(buffer), result.first));

  // A payload size of 70000 and an uncompressed size of 123456 need wider packed integers, and
  // decoding checks that they survive the round trip.
  Transaction_payload_event zstd("x", 70000, compression::ZSTD, 123456);
  result = codec.encode(zstd, buffer, sizeof(buffer));
  ASSERT_FALSE(result.second);
  // Decoding what was encoded gives the fields back.
  Format_description_event fde(4, "8.0.31");
  std::string bytes = event(40, std::string(reinterpret_cast<char *>(buffer),
                                            result.first));
  Transaction_payload_event decoded(bytes.data(), &fde);
  ASSERT_TRUE(decoded.header()->get_is_valid());
  EXPECT_EQ(70000u, decoded.get_payload_size());
  EXPECT_EQ(compression::ZSTD, decoded.get_compression_type());
  EXPECT_EQ(123456u, decoded.get_uncompressed_size());
}

TEST(TransactionPayloadEventTest, CodecsRefuseOtherEvents) {
  // Of the two event types asked for, only the payload type gets a codec, and QUERY_EVENT gets
  // nullptr.
  EXPECT_NE(nullptr, binary_log::codecs::Factory::build_codec(
                         binary_log::TRANSACTION_PAYLOAD_EVENT));
  EXPECT_EQ(nullptr,
            binary_log::codecs::Factory::build_codec(binary_log::QUERY_EVENT));
  Format_description_event fde(4, "8.0.31");
  binary_log::codecs::binary::Transaction_payload codec;
  unsigned char buffer[64] = {0};
  // Decoding a single zero byte reports an error, and encoding an event of another class writes no
  // bytes.
  EXPECT_TRUE(codec.decode(buffer, 1, fde).second);
  EXPECT_EQ(0u, codec.encode(fde, buffer, sizeof(buffer)).first);
}

TEST(CompressionTest, TypeNames) {
  EXPECT_EQ("ZSTD", compression::type_to_string(compression::ZSTD));
  EXPECT_EQ("NONE", compression::type_to_string(compression::NONE));
  // A code with no name gives "N/A".
  EXPECT_EQ("N/A", compression::type_to_string(
                       static_cast<compression::type>(1)));
}

// Smallest concrete subclass so the base buffer can be tested. fill advances the cursor as if
// bytes had been written.
class Buffer_only : public Base_compressor_decompressor {
 public:
  compression::type compression_type_code() override { return compression::NONE; }
  bool open() override { return false; }
  bool close() override { return false; }
  void fill(size_t bytes) { m_buffer_cursor += bytes; }
};

// Reserving 100 bytes on an empty buffer allocates one whole 16384-byte block.
TEST(CompressionTest, ReserveGrowsInBlocks) {
  Buffer_only buffer;
  EXPECT_EQ(0u, buffer.size());
  EXPECT_EQ(0u, buffer.capacity());
  ASSERT_FALSE(buffer.reserve(100));
  EXPECT_EQ(16384u, buffer.capacity());

  Buffer_only adopted;
  unsigned char *memory = static_cast<unsigned char *>(malloc(8192));
  // set_buffer adopts the given memory as the buffer, and false means success.
  ASSERT_FALSE(adopted.set_buffer(memory, 8192));
  adopted.fill(8000);
  memory[7999] = 'k';
  // 8000 used plus 100 requested fits in 8192, so the capacity is unchanged.
  ASSERT_FALSE(adopted.reserve(100));  // 8100 still fits
  EXPECT_EQ(8192u, adopted.capacity());
  // 8500 is more than 8192, so the capacity grows by one 16384-byte block to 24576. The 8000 bytes
  // already used are kept, as the 'k' at index 7999 shows.
  ASSERT_FALSE(adopted.reserve(500));
  EXPECT_EQ(24576u, adopted.capacity());
  EXPECT_EQ(8000u, adopted.size());
  unsigned char *data;
  size_t size, capacity;
  std::tie(data, size, capacity) = adopted.get_buffer();
  EXPECT_EQ('k', data[7999]);
}

}  // namespace
