/*
 * Checks the length-encoded integers that net_store_length writes and the net_field_length family
 * reads, at each size boundary and for special first bytes. Encodings take 1, 3, 4 or 9 bytes, and
 * net_field_length_size tells the size from the first byte alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "my_pack.h"

namespace {

struct Boundary_case {
  ulonglong value;
  uint size;
  std::vector<uchar> prefix;  // the first bytes written
};

TEST(LengthEncodedInteger, EveryBoundaryBothWays) {
  const Boundary_case cases[] = {
      {0, 1, {0x00}},
      {250, 1, {0xFA}},
      {251, 3, {0xFC, 0xFB, 0x00}},
      {252, 3, {0xFC, 0xFC, 0x00}},
      {0xFFFF, 3, {0xFC, 0xFF, 0xFF}},
      {0x10000, 4, {0xFD, 0x00, 0x00, 0x01}},
      {0xFFFFFF, 4, {0xFD, 0xFF, 0xFF, 0xFF}},
      {0x1000000, 9, {0xFE, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {0xFFFFFFFFFFFFFFFFULL,
       9,
       {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    uchar buffer[16] = {};
    uchar *end = net_store_length(buffer, c.value);
    // The writer returns the end of what it wrote, which must match net_length_size and the point
    // where the readers stop.
    ASSERT_EQ(end - buffer, static_cast<long>(c.size));
    EXPECT_EQ(net_length_size(c.value), c.size);
    EXPECT_EQ(std::vector<uchar>(buffer, buffer + c.prefix.size()), c.prefix);
    EXPECT_EQ(net_field_length_size(buffer), c.size);

    uchar *pos = buffer;
    EXPECT_EQ(net_field_length_ll(&pos), c.value);
    EXPECT_EQ(pos, end);
    pos = buffer;
    // The ulong reader keeps only the low 32 bits of a 9-byte value.
    EXPECT_EQ(net_field_length(&pos),
              c.size == 9 ? static_cast<ulong>(c.value & 0xFFFFFFFF)
                          : static_cast<ulong>(c.value));
    EXPECT_EQ(pos, end);
  }
}

TEST(LengthEncodedInteger, NullMarker) {
  // The second byte is not part of the value; both readers stop after the first.
  uchar buffer[] = {0xFB, 0x07};
  uchar *pos = buffer;
  EXPECT_EQ(net_field_length(&pos), NULL_LENGTH);
  EXPECT_EQ(pos, buffer + 1);
  pos = buffer;
  EXPECT_EQ(net_field_length_ll(&pos), ~0ULL);
  EXPECT_EQ(pos, buffer + 1);
  pos = buffer;
  EXPECT_EQ(net_field_length_checked(&pos, 10), NULL_LENGTH);
  EXPECT_EQ(net_field_length_size(buffer), 1U);
}

TEST(LengthEncodedInteger, EightByteFormKeepsLowBitsInShortReader) {
  uchar buffer[9];
  net_store_length(buffer, 4294967296ULL);
  uchar *pos = buffer;
  // 4294967296 has all of its low 32 bits zero, so the short reader gives 0.
  EXPECT_EQ(net_field_length(&pos), 0UL);
  pos = buffer;
  EXPECT_EQ(net_field_length_ll(&pos), 4294967296ULL);
}

TEST(LengthEncodedInteger, ByteOf255ReadsLike254) {
  uchar buffer[] = {0xFF, 1, 2, 0, 0, 0, 0, 0, 0};
  uchar *pos = buffer;
  // Nine bytes are read as for the 9-byte form, which here gives 0x0201.
  EXPECT_EQ(net_field_length_ll(&pos), 0x0201ULL);
  EXPECT_EQ(pos, buffer + 9);
  EXPECT_EQ(net_field_length_size(buffer), 9U);
}

TEST(LengthEncodedInteger, CheckedReaderCapsTheValue) {
  uchar buffer[9];
  net_store_length(buffer, 1000);
  uchar *pos = buffer;
  // A value above the limit comes back as the limit, yet the position still moves past all 3
  // bytes.
  EXPECT_EQ(net_field_length_checked(&pos, 10), 10UL);
  EXPECT_EQ(pos, buffer + 3);
  pos = buffer;
  EXPECT_EQ(net_field_length_checked(&pos, 5000), 1000UL);
}

}  // namespace
