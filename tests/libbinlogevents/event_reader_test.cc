/*
 * Tests Event_reader, a bounds-checked cursor over a byte buffer, on little-endian integers,
 * length-encoded integers, pointers and seeks, length and limit changes, string and copy helpers,
 * and data sets and maps. Each test lays out bytes with the event_layout helpers, builds a reader
 * over them and checks the value returned, the cursor position and the error text. A failing call
 * returns zero or null, leaves the cursor where it was and records an error that later successful
 * calls do not clear.
 */
#include "libbinlogevents/event_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "my_sys.h"
#include "tests/libbinlogevents/event_layout.h"

using binary_log::Event_reader;
using namespace event_layout;

namespace {

// The two error texts a reader records: one when a read would pass the limit, the other when a
// pointer or seek would.
const char *const kReadError = "Cannot read from out of buffer bounds";
const char *const kPointError = "Cannot point to out of buffer bounds";

// Widths 1, 2, 3, 4, 7 and 8 are read in turn; an explicit byte count reads fewer bytes than the
// type holds, so the 7-byte read of 0x0102030405060708 gets only the seven low bytes le wrote,
// 0x02030405060708.
TEST(EventReaderTest, ReadsLittleEndianIntegersOfEveryWidth) {
  std::string bytes = u8(0xAB) + u16(0x1234) + le(0x563412, 3) +
                      u32(0xDEADBEEF) + le(0x0102030405060708ULL, 7) +
                      u64(0x1122334455667788ULL);
  Event_reader reader(bytes.data(), bytes.size());
  EXPECT_EQ(0xABu, reader.read<uint8_t>());
  EXPECT_EQ(0x1234u, reader.read<uint16_t>());
  EXPECT_EQ(0x563412u, reader.read<uint32_t>(3));
  EXPECT_EQ(0xDEADBEEFu, reader.read<uint32_t>());
  EXPECT_EQ(0x02030405060708ULL, reader.read<uint64_t>(7));
  EXPECT_EQ(0x1122334455667788ULL, reader.read<uint64_t>());
  EXPECT_FALSE(reader.has_error());
  EXPECT_EQ(bytes.size(), reader.position());
  EXPECT_EQ(0u, reader.available_to_read());
}

// Three bytes cannot satisfy a 4-byte read, so the result is 0 and the position stays 0.
TEST(EventReaderTest, ShortReadGivesZeroKeepsCursorAndSetsError) {
  std::string bytes = "\x01\x02\x03";
  Event_reader reader(bytes.data(), bytes.size());
  EXPECT_EQ(0u, reader.read<uint32_t>());
  EXPECT_STREQ(kReadError, reader.get_error());
  EXPECT_EQ(0u, reader.position());
  // The error is sticky but the cursor still works for what is there.
  EXPECT_EQ(0x0201u, reader.read<uint16_t>());
  EXPECT_TRUE(reader.has_error());
}

// ptr(n) returns the current address and then moves the cursor n bytes: ptr(4) gives the start and
// moves to 4, while ptr(7) would end at 11 of 10, so it returns nullptr and the cursor stays at 4.
TEST(EventReaderTest, PointersAndSeeksStayInsideTheLimit) {
  std::string bytes(10, 'x');
  Event_reader reader(bytes.data(), bytes.size());
  EXPECT_EQ(bytes.data(), reader.ptr(4));
  EXPECT_EQ(4u, reader.position());
  EXPECT_EQ(nullptr, reader.ptr(7));
  EXPECT_STREQ(kPointError, reader.get_error());
  EXPECT_EQ(4u, reader.position());

  Event_reader seeker(bytes.data(), bytes.size());
  EXPECT_EQ(bytes.data() + 9, seeker.go_to(9));
  EXPECT_FALSE(seeker.has_error());
  // A seek to the limit itself is refused: nothing could be read there.
  EXPECT_EQ(nullptr, seeker.go_to(10));
  EXPECT_STREQ(kPointError, seeker.get_error());
  EXPECT_EQ(9u, seeker.position());
}

// The reader starts with length 19 and grows to 30; a later request for 18 is refused and the
// length stays 30.
TEST(EventReaderTest, LengthOnlyGrowsAndLimitShrinksOnlyBehindTheCursor) {
  std::string bytes(30, 'x');
  Event_reader reader(bytes.data(), 19);
  reader.set_length(30);
  EXPECT_EQ(30u, reader.length());
  EXPECT_EQ(30u, reader.available_to_read());
  reader.set_length(18);
  EXPECT_STREQ("Buffer length cannot shrink", reader.get_error());
  EXPECT_EQ(30u, reader.length());

  Event_reader limited(bytes.data(), bytes.size());
  // Shrinking a 30-byte limit by 4 leaves 26 readable bytes, so a 27-byte pointer request fails.
  limited.shrink_limit(4);
  EXPECT_FALSE(limited.has_error());
  EXPECT_EQ(26u, limited.available_to_read());
  EXPECT_EQ(nullptr, limited.ptr(27));

  // The cursor already stands within the last 4 bytes.
  Event_reader late(bytes.data(), bytes.size());
  // The cursor is at 28, beyond the shrunk limit of 26, so the shrink is refused; the 3-byte
  // reader below cannot lose 4 bytes at all.
  late.ptr(28);
  late.shrink_limit(4);
  EXPECT_STREQ("Unable to shrink buffer limit", late.get_error());
  Event_reader tiny(bytes.data(), 3);
  tiny.shrink_limit(4);
  EXPECT_STREQ("Unable to shrink buffer limit", tiny.get_error());
}

// A first byte below 251 is the value itself; 252, 253 and 254 announce 2, 3 and 8 following
// bytes. A truncated encoding, or an empty buffer, returns 0, sets the error and leaves the cursor
// at 0.
TEST(EventReaderTest, LengthEncodedIntegersNeedTheirWholeEncoding) {
  struct Case {
    std::string bytes;
    uint64_t value;
    bool error;
  };
  const Case cases[] = {
      {u8(250), 250, false},
      {u8(252) + u16(0x1234), 0x1234, false},
      {u8(253) + le(0x123456, 3), 0x123456, false},
      {u8(254) + u64(0x0102030405060708ULL), 0x0102030405060708ULL, false},
      {u8(252) + u8(1), 0, true},
      {u8(253) + u16(1), 0, true},
      {u8(254) + u32(1), 0, true},
      {"", 0, true},
  };
  for (const Case &c : cases) {
    Event_reader reader(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(c.value, reader.net_field_length_ll()) << c.bytes.size();
    EXPECT_EQ(c.error, reader.has_error()) << c.bytes.size();
    EXPECT_EQ(c.error ? 0u : c.bytes.size(), reader.position());
  }
}

// The text pointer points into the buffer rather than at a copy. The second length byte asks for 5
// bytes with only 2 left, so the read fails and the cursor stays at 4, just past the first string.
TEST(EventReaderTest, ShortStringPointsIntoTheBuffer) {
  std::string bytes = u8(3) + "abc" + u8(5) + "de";
  Event_reader reader(bytes.data(), bytes.size());
  const char *text = nullptr;
  uint8_t length = 0;
  reader.read_str_at_most_255_bytes(&text, &length);
  EXPECT_EQ(bytes.data() + 1, text);
  EXPECT_EQ(3, length);
  reader.read_str_at_most_255_bytes(&text, &length);
  EXPECT_STREQ(kReadError, reader.get_error());
  EXPECT_EQ(4u, reader.position());
}

// alloc_and_strncpy consumes all 5 bytes but the copy stops at the embedded NUL, giving "ab"; both
// copies are allocated and released with my_free.
TEST(EventReaderTest, AllocatingCopies) {
  std::string bytes = std::string("ab\0cd", 5) + "xyz";
  Event_reader reader(bytes.data(), bytes.size());
  char *text = nullptr;
  reader.alloc_and_strncpy(&text, 5, MF_REPORT);
  ASSERT_NE(nullptr, text);
  EXPECT_STREQ("ab", text);
  EXPECT_EQ(5u, reader.position());
  unsigned char *copy = nullptr;
  reader.alloc_and_memcpy(&copy, 3, MF_REPORT);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(0, memcmp(copy, "xyz", 3));
  my_free(text);
  my_free(copy);

  // The cursor is already at the end of the 8 bytes, so even a 1-byte copy fails and leaves the
  // output null.
  unsigned char *none = nullptr;
  reader.alloc_and_memcpy(&none, 1, MF_REPORT);
  EXPECT_EQ(nullptr, none);
  EXPECT_STREQ(kReadError, reader.get_error());
}

TEST(EventReaderTest, StrncpyzTerminatesAndAdvancesPastTheText) {
  std::string bytes = std::string("db1\0db2\0", 8);
  Event_reader reader(bytes.data(), bytes.size());
  char name[8];
  // The return value and the cursor are both 4: the three characters plus the terminating NUL.
  EXPECT_EQ(4u, reader.strncpyz(name, 8, sizeof(name)));
  EXPECT_STREQ("db1", name);
  EXPECT_EQ(4u, reader.position());
  // A text longer than the destination is cut at the destination's end.
  std::string long_text = "abcdefghij";
  Event_reader cut(long_text.data(), long_text.size());
  char small[4];
  cut.strncpyz(small, long_text.size(), sizeof(small));
  EXPECT_STREQ("abc", small);
  EXPECT_FALSE(cut.has_error());

  // Only 2 of the 4 requested bytes exist: 2 is returned and the read error is set.
  Event_reader short_reader(bytes.data(), 2);
  EXPECT_EQ(2u, short_reader.strncpyz(name, 4, sizeof(name)));
  EXPECT_STREQ(kReadError, short_reader.get_error());
}

// The second assign needs 3 bytes with 2 left, so it fails and the cursor stays at 3.
TEST(EventReaderTest, AssignCopiesOrLeavesCursor) {
  std::string bytes = "12345";
  Event_reader reader(bytes.data(), bytes.size());
  std::vector<uint8_t> out;
  reader.assign(&out, 3);
  EXPECT_EQ((std::vector<uint8_t>{'1', '2', '3'}), out);
  reader.assign(&out, 3);
  EXPECT_STREQ(kReadError, reader.get_error());
  EXPECT_EQ(3u, reader.position());
}

TEST(EventReaderTest, DataSetsAndMapsStopAtTheFirstError) {
  // Each item is a 2-byte length and its text; the third claims 9 bytes but has 1, so a pointer
  // error stops the set after two items, each allocated and freed here with my_free.
  std::string set_bytes = u16(2) + "w1" + u16(3) + "w22" + u16(9) + "x";
  Event_reader set_reader(set_bytes.data(), set_bytes.size());
  std::list<const char *> set;
  set_reader.read_data_set(3, &set);
  EXPECT_STREQ(kPointError, set_reader.get_error());
  ASSERT_EQ(2u, set.size());
  EXPECT_STREQ("w1", set.front());
  EXPECT_STREQ("w22", set.back());
  for (const char *item : set) my_free(const_cast<char *>(item));

  // Each map entry is a 2-byte key length, key, 4-byte value length and value.
  std::string map_bytes = u16(1) + "k" + u32(2) + "v1" + u16(1) + "k" +
                          u32(2) + "v2" + u16(1) + "a" + u32(1) + "z";
  Event_reader map_reader(map_bytes.data(), map_bytes.size());
  std::map<std::string, std::string> map;
  map_reader.read_data_map(3, &map);
  EXPECT_FALSE(map_reader.has_error());
  // A repeated key takes the later value.
  EXPECT_EQ((std::map<std::string, std::string>{{"a", "z"}, {"k", "v2"}}),
            map);
  // The first entry takes 2+1+4+2 = 9 bytes; the 3 bytes after it cannot hold the second entry, so
  // one entry is kept and the error is set.
  Event_reader short_map(map_bytes.data(), 9 + 3);
  std::map<std::string, std::string> partial;
  short_map.read_data_map(2, &partial);
  EXPECT_TRUE(short_map.has_error());
  EXPECT_EQ(1u, partial.size());
}

}  // namespace
