/*
 * Checks event header and footer decoding on events that make_event builds byte by byte. The
 * header tests cover field decoding, and how the header extends an Event_reader from the 19 header
 * bytes to the event's stated length. They also cover validity by type, ignorable flag and length.
 * The footer tests read the checksum algorithm out of format description bytes and check
 * event_checksum_test for each algorithm. They also check its handling of the in-use flag, and
 * that CRC-32 bytes are kept out of the readable body.
 */
#include "libbinlogevents/binlog_event.h"

#include <gtest/gtest.h>

#include <string>

#include "libbinlogevents/format_description_event.h"
#include "libbinlogevents/stop_event.h"
#include "tests/libbinlogevents/event_layout.h"

using namespace binary_log;
using namespace event_layout;

namespace {

// A `when` above INT32_MAX must decode unsigned. data_written is 19 header + 3 body = 22. The
// reader is opened over only the header, and the header grows it to 22 bytes, which leaves the 3
// body bytes to read.
TEST(LogEventHeaderTest, DecodesFieldsAndExtendsTheReader) {
  Header_fields fields;
  fields.when = 0xF0000001u;
  fields.server_id = 77;
  fields.log_pos = 1234;
  fields.flags = 0x41;
  std::string event = make_event(STOP_EVENT, "abc", false, fields);
  Event_reader reader(event.data(), 19);
  Log_event_header header(reader);
  EXPECT_TRUE(header.get_is_valid());
  EXPECT_EQ(0xF0000001, header.when.tv_sec);
  EXPECT_EQ(0, header.when.tv_usec);
  EXPECT_EQ(STOP_EVENT, header.type_code);
  EXPECT_EQ(77u, header.unmasked_server_id);
  EXPECT_EQ(22u, header.data_written);
  EXPECT_EQ(1234u, header.log_pos);
  EXPECT_EQ(0x41, header.flags);
  EXPECT_EQ(22u, reader.length());
  EXPECT_EQ(3u, reader.available_to_read());
}

TEST(LogEventHeaderTest, ValidityByTypeFlagAndLength) {
  struct Case {
    uint8_t type;
    uint16_t flags;
    uint32_t length;
    bool valid;
  };
  // Type 41 is valid and 42 is not, unless LOG_EVENT_IGNORABLE_F is set; the flag also makes 200
  // valid. A length of 19 is the smallest accepted.
  const Case cases[] = {
      {41, 0, 0, true},
      {42, 0, 0, false},
      {42, LOG_EVENT_IGNORABLE_F, 0, true},
      {200, LOG_EVENT_IGNORABLE_F, 0, true},
      {255, 0, 0, false},
      {2, 0, 18, false},  // length below the header: the reader cannot shrink
      {2, 0, 19, true},
  };
  for (const Case &c : cases) {
    Header_fields fields;
    fields.flags = c.flags;
    fields.length = c.length;
    std::string event = make_event(c.type, "", false, fields);
    Event_reader reader(event.data(), 19);
    Log_event_header header(reader);
    EXPECT_EQ(c.valid, header.get_is_valid())
        << "type " << int(c.type) << " flags " << c.flags << " length "
        << c.length;
  }
}

// Builds a format description event for `version` carrying algorithm byte `alg`, with a trailing
// CRC only when `crc` is set.
std::string description_event(const std::string &version, int alg,
                              uint16_t flags = 0, bool crc = true) {
  Header_fields fields;
  fields.flags = flags;
  return make_event(FORMAT_DESCRIPTION_EVENT,
                    description_body(version, 41, alg), crc, fields);
}

TEST(LogEventFooterTest, AlgorithmFromDescriptionBytes) {
  struct Case {
    std::string version;
    int alg;  // -1: no algorithm byte
    int expected;
  };
  // The stored byte counts only for versions from 5.6.1 on, and only when the version parses as
  // three numbers each below 256. Otherwise the result is UNDEF, as for "8" and "5.256.1".
  const Case cases[] = {
      {"8.0.31", 1, BINLOG_CHECKSUM_ALG_CRC32},
      {"5.6.1", 0, BINLOG_CHECKSUM_ALG_OFF},
      {"5.6.1-log", 1, BINLOG_CHECKSUM_ALG_CRC32},
      {"5.6.0-log", 1, BINLOG_CHECKSUM_ALG_UNDEF},
      {"5.5.44-log", -1, BINLOG_CHECKSUM_ALG_UNDEF},
      {"8", 1, BINLOG_CHECKSUM_ALG_UNDEF},
      {"5.256.1", 1, BINLOG_CHECKSUM_ALG_UNDEF},
      {"10.0.17-MariaDB", 0, BINLOG_CHECKSUM_ALG_OFF},
      // A stored 255 reads as a signed byte: an unknown algorithm that
      // makes verification fail, not "undefined" that skips it.
      {"8.0.31", 255, -1},
  };
  for (const Case &c : cases) {
    std::string event = description_event(c.version, c.alg, 0, c.alg >= 0);
    EXPECT_EQ(c.expected,
              (int)Log_event_footer::get_checksum_alg(event.data(),
                                                      event.size()))
        << c.version;
  }
}

TEST(LogEventFooterTest, TooShortDescriptionsHaveNoAlgorithm) {
  std::string event = description_event("8.0.31", 1);
  // 76 bytes cannot hold the 19-byte header, the 2-byte binlog version and the 50-byte server
  // version, so the answer is UNDEF.
  EXPECT_EQ(BINLOG_CHECKSUM_ALG_UNDEF,
            Log_event_footer::get_checksum_alg(event.data(), 76));
  // With a length that holds the version, the byte 5 before the end is
  // the algorithm, whatever it holds.
  EXPECT_EQ((int)(signed char)event[77 + 50 - 5],
            (int)Log_event_footer::get_checksum_alg(event.data(), 77 + 50));
  // A header length byte that moves the version text past the end.
  std::string bad = event;
  // Offset 75 = 19 + 2 + 50 + 4, which is the first byte after the header, binlog version, server
  // version and timestamp.
  bad[75] = (char)200;
  EXPECT_EQ(BINLOG_CHECKSUM_ALG_UNDEF,
            Log_event_footer::get_checksum_alg(bad.data(), bad.size()));
}

TEST(LogEventFooterTest, ChecksumTestTakesInUseFlagAsClear) {
  std::string closed = description_event("8.0.31", 1, 0);
  // The server sets the flag while the log is open and clears it on close
  // without rewriting the checksum: both forms must pass.
  std::string open = closed;
  // Byte 17 is the low byte of the header flags.
  open[17] |= 0x01;
  std::string before = open;
  EXPECT_FALSE(Log_event_footer::event_checksum_test(
      reinterpret_cast<unsigned char *>(&closed[0]), closed.size(),
      BINLOG_CHECKSUM_ALG_CRC32));
  EXPECT_FALSE(Log_event_footer::event_checksum_test(
      reinterpret_cast<unsigned char *>(&open[0]), open.size(),
      BINLOG_CHECKSUM_ALG_CRC32));
  // The check must hand the buffer back with its in-use flag unchanged.
  EXPECT_EQ(before, open);

  // Other events get no such treatment.
  std::string stop = make_event(STOP_EVENT, "", true);
  std::string flagged = stop;
  flagged[17] |= 0x01;
  EXPECT_FALSE(Log_event_footer::event_checksum_test(
      reinterpret_cast<unsigned char *>(&stop[0]), stop.size(),
      BINLOG_CHECKSUM_ALG_CRC32));
  // A true result means the checksum did not match.
  EXPECT_TRUE(Log_event_footer::event_checksum_test(
      reinterpret_cast<unsigned char *>(&flagged[0]), flagged.size(),
      BINLOG_CHECKSUM_ALG_CRC32));
}

TEST(LogEventFooterTest, ChecksumTestByAlgorithm) {
  std::string event = make_event(STOP_EVENT, "body", true);
  std::string damaged = event;
  // Byte 20 lies in the body and is covered by the CRC.
  damaged[20] ^= 0x10;
  auto test = [](std::string &bytes, enum_binlog_checksum_alg alg) {
    return Log_event_footer::event_checksum_test(
        reinterpret_cast<unsigned char *>(&bytes[0]), bytes.size(), alg);
  };
  EXPECT_FALSE(test(event, BINLOG_CHECKSUM_ALG_CRC32));
  EXPECT_TRUE(test(damaged, BINLOG_CHECKSUM_ALG_CRC32));
  // OFF and UNDEF skip verification, so even damaged bytes pass.
  EXPECT_FALSE(test(damaged, BINLOG_CHECKSUM_ALG_OFF));
  EXPECT_FALSE(test(damaged, BINLOG_CHECKSUM_ALG_UNDEF));
  // Any other value is verified as CRC-32.
  EXPECT_FALSE(test(event, static_cast<enum_binlog_checksum_alg>(-1)));
  EXPECT_TRUE(test(damaged, static_cast<enum_binlog_checksum_alg>(7)));
  // Too short to hold a checksum at all.
  std::string three = "abc";
  // A buffer with no room for four checksum bytes is reported as a mismatch.
  EXPECT_TRUE(test(three, BINLOG_CHECKSUM_ALG_CRC32));
}

TEST(LogEventFooterTest, ChecksumBytesLeaveTheReadableBody) {
  Format_description_event with_crc(4, "8.0.31");
  with_crc.footer()->checksum_alg = BINLOG_CHECKSUM_ALG_CRC32;
  Format_description_event without(4, "8.0.31");
  without.footer()->checksum_alg = BINLOG_CHECKSUM_ALG_OFF;

  std::string event = make_event(STOP_EVENT, "abcdef", true);
  Stop_event crc_stop(event.data(), &with_crc);
  EXPECT_TRUE(crc_stop.header()->get_is_valid());
  // With a CRC-32 description, the four trailing bytes are dropped from the readable body.
  EXPECT_EQ(6u, crc_stop.reader().available_to_read());
  Stop_event plain_stop(event.data(), &without);
  // Without a checksum, all 6 + 4 = 10 bytes stay readable, and the footer takes OFF from the
  // description.
  EXPECT_EQ(10u, plain_stop.reader().available_to_read());
  EXPECT_EQ(BINLOG_CHECKSUM_ALG_OFF, plain_stop.footer()->checksum_alg);
}

}  // namespace
