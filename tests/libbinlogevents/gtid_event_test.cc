/*
 * Tests the decoding of Gtid_event and Previous_gtids_event from events built without a checksum
 * footer. head and clock build the fixed start of a Gtid body, and each case appends optional
 * tails (commit timestamps, a length-encoded transaction length, server versions) to check which
 * fields are filled and which layouts are refused. Decoded keeps a description and the event
 * together so that each event is decoded against a description that lives as long as the event.
 */
#include "libbinlogevents/gtid_event.h"

#include <gtest/gtest.h>

#include "libbinlogevents/format_description_event.h"
#include "libbinlogevents/previous_gtids_event.h"
#include "tests/libbinlogevents/event_bytes.h"

namespace {

using binary_log::Format_description_event;
using binary_log::Gtid_event;
using event_bytes::event;
using event_bytes::le;
using event_bytes::packed;

// Sixteen source-id bytes that the decoded UUID must match byte for byte.
const std::string kSid = "\x3e\x11\xfa\x47\x71\xca\x11\xe1\x9e\x33\xc8\x0a\xa9\x42\x95\x62";

// Flags byte, the 16 sid bytes, then the 8-byte gno.
std::string head(uint8_t flags, int64_t gno) {
  return std::string(1, (char)flags) + kSid + le((uint64_t)gno, 8);
}

// Clock marker 2 followed by last_committed and sequence_number, 8 bytes each; with another marker
// the clock is skipped and last_committed stays 0.
std::string clock(int64_t last_committed, int64_t sequence_number) {
  return "\x02" + le((uint64_t)last_committed, 8) + le((uint64_t)sequence_number, 8);
}

// fde is declared before gtid, so it is built first and is ready when gtid decodes against it.
struct Decoded {
  explicit Decoded(const std::string &bytes)
      : fde(4, "8.0.31"), gtid(bytes.data(), &fde) {}
  Format_description_event fde;
  Gtid_event gtid;
};

TEST(GtidEventTest, FullEvent) {
  // Bit 55 in the 7-byte immediate timestamp says an original timestamp follows; bit 31 in the
  // immediate version says an original version follows, so here the versions decode as 80031 and
  // 80027.
  const uint64_t immediate = 1700000000123456ULL, original = 1600000000000001ULL;
  std::string body = head(1, 42) + clock(7, 8) +
                     le(immediate | (1ULL << 55), 7) + le(original, 7) +
                     packed(300) + le(80031 | (1U << 31), 4) + le(80027, 4);
  Decoded d(event(33, body));
  ASSERT_TRUE(d.gtid.header()->get_is_valid());
  EXPECT_TRUE(d.gtid.may_have_sbr_stmts);
  EXPECT_EQ(0, memcmp(kSid.data(), d.gtid.Uuid_parent_struct.bytes, 16));
  // The decoder leaves sidno at -1; only the gno comes from the bytes.
  EXPECT_EQ(-1, d.gtid.gtid_info_struct.rpl_gtid_sidno);
  EXPECT_EQ(42, d.gtid.gtid_info_struct.rpl_gtid_gno);
  EXPECT_EQ(7, d.gtid.last_committed);
  EXPECT_EQ(8, d.gtid.sequence_number);
  EXPECT_TRUE(d.gtid.has_commit_timestamps);
  EXPECT_EQ(immediate, d.gtid.immediate_commit_timestamp);
  EXPECT_EQ(original, d.gtid.original_commit_timestamp);
  EXPECT_EQ(300u, d.gtid.transaction_length);
  EXPECT_EQ(80031u, d.gtid.immediate_server_version);
  EXPECT_EQ(80027u, d.gtid.original_server_version);
}

TEST(GtidEventTest, OptionalTailsAndGnoRules) {
  struct Case {
    const char *name;
    uint8_t type;
    std::string body;
    bool valid;
    bool timestamps;
    uint64_t length;
    uint32_t version;
    int64_t last_committed;
  };
  const uint64_t ts = 1700000000000000ULL;
  // Type 33 needs a gno from 1 to INT64_MAX-1 and type 34 needs gno 0. Tails are optional: six
  // bytes after the clock are too few for a timestamp and are ignored, and with timestamps but no
  // version the versions read 999999, against 0 without timestamps.
  const Case cases[] = {
      {"ends after gno", 33, head(0, 1), true, false, 0, 0, 0},
      {"anonymous", 34, head(1, 0), true, false, 0, 0, 0},
      {"gno 0 assigned", 33, head(0, 0), false, false, 0, 0, 0},
      {"gno 1 anonymous", 34, head(0, 1), false, false, 0, 0, 0},
      {"largest gno", 33, head(0, INT64_MAX - 1), true, false, 0, 0, 0},
      {"gno end", 33, head(0, INT64_MAX), false, false, 0, 0, 0},
      {"negative gno", 33, head(0, -5), false, false, 0, 0, 0},
      {"cut in gno", 33, head(0, 1).substr(0, 20), false, false, 0, 0, 0},
      {"other clock type", 33, head(0, 1) + "\x03" + std::string(30, 'x'), true,
       false, 0, 0, 0},
      {"six bytes after clock", 33, head(0, 1) + clock(3, 4) + std::string(6, 'x'),
       true, false, 0, 0, 3},
      {"original cut short", 33,
       head(0, 1) + clock(3, 4) + le(ts | (1ULL << 55), 7) + "abc", false,
       false, 0, 0, 3},
      {"timestamps only", 33, head(0, 1) + clock(3, 4) + le(ts, 7), true, true,
       0, 999999, 3},
      {"length, no version", 33, head(0, 1) + clock(3, 4) + le(ts, 7) + packed(70000),
       true, true, 70000, 999999, 3},
      {"length cut", 33, head(0, 1) + clock(3, 4) + le(ts, 7) + "\xfc\x01", false,
       true, 0, 0, 3},
      {"one version", 33,
       head(0, 1) + clock(3, 4) + le(ts, 7) + packed(90) + le(80400, 4), true,
       true, 90, 80400, 3},
      {"original version cut", 33,
       head(0, 1) + clock(3, 4) + le(ts, 7) + packed(90) +
           le(80400 | (1U << 31), 4) + "ab",
       false, true, 90, 80400, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Decoded d(event(c.type, c.body));
    EXPECT_EQ(c.valid, d.gtid.header()->get_is_valid());
    // A refused event is only checked for being invalid.
    if (!c.valid) continue;
    EXPECT_EQ(c.timestamps, d.gtid.has_commit_timestamps);
    EXPECT_EQ(c.length, d.gtid.transaction_length);
    EXPECT_EQ(c.version, d.gtid.immediate_server_version);
    EXPECT_EQ(c.version, d.gtid.original_server_version);
    EXPECT_EQ(c.last_committed, d.gtid.last_committed);
    // Without bit 55 no original timestamp follows and it equals the immediate one.
    if (c.timestamps) {
      EXPECT_EQ(d.gtid.immediate_commit_timestamp,
                d.gtid.original_commit_timestamp);
    }
  }
}

TEST(GtidEventTest, InvalidGnoText) {
  Decoded d(event(33, head(0, 0)));
  EXPECT_FALSE(d.gtid.header()->get_is_valid());
  EXPECT_STREQ("Invalid GNO", d.gtid.reader().get_error());
}

// Seven bytes cannot hold the 8-byte count at the start of the body, so the event is refused.
TEST(PreviousGtidsEventTest, NeedsTheSetCount) {
  Format_description_event fde(4, "8.0.31");
  std::string seven = event(35, std::string(7, '\0'));
  binary_log::Previous_gtids_event short_event(seven.data(), &fde);
  EXPECT_FALSE(short_event.header()->get_is_valid());
  EXPECT_STREQ("Invalid Previous_gtids information",
               short_event.reader().get_error());

  // A count of 1, the 16 sid bytes and three more 8-byte values; the decoder keeps the whole body
  // as raw bytes, so buf_size and buf match it exactly.
  std::string body = le(1, 8) + kSid + le(1, 8) + le(1, 8) + le(5, 8);
  std::string bytes = event(35, body);
  binary_log::Previous_gtids_event set_event(bytes.data(), &fde);
  ASSERT_TRUE(set_event.header()->get_is_valid());
  EXPECT_EQ(body.size(), set_event.buf_size);
  EXPECT_EQ(0, memcmp(body.data(), set_event.buf, body.size()));
}

}  // namespace
