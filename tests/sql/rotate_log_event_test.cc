/*
 * Checks how Rotate_log_event writes and reads the event that names the next binary log file and
 * the position to start at in it. Each test installs a global Format_description_log_event through
 * use_description. Its checksum algorithm decides whether a 4-byte CRC32 follows the event.
 * TearDown deletes that global and restores truncate_datetime, so tests do not leak state. Written
 * events go to String_ostream, which keeps the bytes and can be made to fail; decoding tests build
 * bytes by hand with rotate_bytes and position_bytes and read them back under a
 * binary_log::Format_description_event.
 */
#include "sql/rotate_log_event.h"

#include <string>

#include <gtest/gtest.h>

#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/basic_ostream.h"
#include "sql/format_description_log_event.h"
#include "tests/support/binlog_builder.h"

namespace {

// Collects what is written; can be told to fail from the n-th write on.
class String_ostream : public Basic_ostream {
 public:
  bool write(const unsigned char *buffer, my_off_t length) override {
    // With m_fail_from at -1 the counter never advances; fail_from(0) fails the first write, and
    // fail_from(2) lets two writes through, then fails the third and every one after it. Returning
    // true signals failure, which is the write result the tests assert on.
    if (m_fail_from >= 0 && m_writes++ >= m_fail_from) return true;
    m_bytes.append(reinterpret_cast<const char *>(buffer), length);
    return false;
  }
  void fail_from(int write_number) { m_fail_from = write_number; }
  const std::string &bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
  int m_fail_from = -1;
  int m_writes = 0;
};

const unsigned char *bytes_of(const std::string &s) {
  return reinterpret_cast<const unsigned char *>(s.data());
}

class Rotate_log_event_test : public testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }

  void use_description(binary_log::enum_binlog_checksum_alg alg) {
    // Deleting first lets this be called repeatedly, as the loop in the first test does; the
    // written length depends on the checksum algorithm set here.
    delete glob_description_event;
    glob_description_event = new Format_description_log_event();
    glob_description_event->footer()->checksum_alg = alg;
  }

  void TearDown() override {
    delete glob_description_event;
    glob_description_event = nullptr;
    // Restored after each test because PositionGrowsByTheEventLength changes it, and the first
    // test expects the low 32 bits of this value in the timestamp field.
    truncate_datetime = 32536771199LL;
  }
};

TEST_F(Rotate_log_event_test, WrittenBytesFollowTheCurrentDescription) {
  struct Case {
    binary_log::enum_binlog_checksum_alg alg;
    bool checksum;
  };
  const Case cases[] = {{binary_log::BINLOG_CHECKSUM_ALG_CRC32, true},
                        {binary_log::BINLOG_CHECKSUM_ALG_OFF, false},
                        {binary_log::BINLOG_CHECKSUM_ALG_UNDEF, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.alg);
    use_description(c.alg);
    Rotate_log_event ev("binlog.000001", 0, 4,
                        binary_log::Rotate_event::DUP_NAME);
    ASSERT_TRUE(ev.is_valid());
    EXPECT_EQ(13u, ev.ident_len);
    // A log_pos of 0 is written unchanged at offset 13, whereas PositionGrowsByTheEventLength
    // shows that a non-zero one is advanced by the event length.
    ev.common_header->log_pos = 0;
    String_ostream out;
    ASSERT_FALSE(ev.write(&out));

    const std::string &b = out.bytes();
    // The 19-byte common header, the 8-byte position and the 13-byte name make 40; CRC32 adds 4
    // for 44, while OFF and UNDEF add nothing.
    size_t expected = c.checksum ? 44 : 40;
    ASSERT_EQ(expected, b.size());
    EXPECT_EQ(2472000127U, uint4korr(bytes_of(b)));  // low 32 bits of 32536771199
    EXPECT_EQ(4, b[4]);
    EXPECT_EQ(0u, uint4korr(bytes_of(b) + 5));
    // The length field counts the checksum too, so it equals the total byte count.
    EXPECT_EQ(expected, uint4korr(bytes_of(b) + 9));
    EXPECT_EQ(0u, uint4korr(bytes_of(b) + 13));
    EXPECT_EQ(0, uint2korr(bytes_of(b) + 17));
    EXPECT_EQ(4u, uint8korr(bytes_of(b) + 19));
    EXPECT_EQ("binlog.000001", b.substr(27, 13));
    if (c.checksum) {
      // The CRC covers header and body, the first 40 bytes, but not itself.
      EXPECT_EQ(test_support::binlog_crc32(b.substr(0, 40)), uint4korr(bytes_of(b) + 40));
    }
  }
}

TEST_F(Rotate_log_event_test, PositionGrowsByTheEventLength) {
  use_description(binary_log::BINLOG_CHECKSUM_ALG_OFF);
  Rotate_log_event ev("binlog.000001", 0, 4, binary_log::Rotate_event::DUP_NAME);
  ev.common_header->log_pos = 1000;
  truncate_datetime = 1700000000;
  String_ostream out;
  ASSERT_FALSE(ev.write(&out));
  // 1000 plus 40 bytes of header, position and name, with no checksum, gives 1040.
  EXPECT_EQ(1040u, uint4korr(bytes_of(out.bytes()) + 13));
  EXPECT_EQ(1700000000u, uint4korr(bytes_of(out.bytes())));
}

TEST_F(Rotate_log_event_test, EveryFailedWriteFails) {
  use_description(binary_log::BINLOG_CHECKSUM_ALG_CRC32);
  // Failing from write 0, 1, 2 or 3 must each make write return true, so the event is expected to
  // make at least four separate writes and check every result.
  for (int failing = 0; failing < 4; failing++) {
    SCOPED_TRACE(failing);
    Rotate_log_event ev("b", 0, 4, binary_log::Rotate_event::DUP_NAME);
    String_ostream out;
    out.fail_from(failing);
    EXPECT_TRUE(ev.write(&out));
  }
}

TEST_F(Rotate_log_event_test, RelayLogFlagAndExplicitLength) {
  use_description(binary_log::BINLOG_CHECKSUM_ALG_OFF);
  Rotate_log_event ev("relay.000007-trailing", 12, 120,
                      binary_log::Rotate_event::DUP_NAME |
                          binary_log::Rotate_event::RELAY_LOG);
  // The explicit length 12 cuts the name before "-trailing"; data size 20 is the 8-byte position
  // plus these 12 bytes.
  EXPECT_EQ(std::string("relay.000007"), std::string(ev.new_log_ident, ev.ident_len));
  // RELAY_LOG among the flags sets bit 0x40 of the common header flags.
  EXPECT_EQ(0x40, ev.common_header->flags & 0x40);
  EXPECT_EQ(20u, ev.get_data_size());
}

// Builds a Rotate event's bytes as a server writes them.
std::string rotate_bytes(const std::string &body, bool checksum) {
  std::string event(19, '\0');
  event[4] = 4;
  // The length includes the 19-byte header and, when requested, the 4-byte CRC, which is computed
  // over header and body and appended last.
  uint32_t length = 19 + body.size() + (checksum ? 4 : 0);
  int4store(reinterpret_cast<unsigned char *>(&event[9]), length);
  event += body;
  if (checksum) {
    unsigned char crc[4];
    int4store(crc, test_support::binlog_crc32(event));
    event.append(reinterpret_cast<char *>(crc), 4);
  }
  return event;
}

std::string position_bytes(uint64_t pos) {
  unsigned char b[8];
  // int8store writes the position little-endian, the byte order in which the event's 8-byte
  // position field is read.
  int8store(b, pos);
  return std::string(reinterpret_cast<char *>(b), 8);
}

TEST_F(Rotate_log_event_test, Decoding) {
  binary_log::Format_description_event fde(4, "8.0.31");
  fde.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_CRC32;

  std::string name(600, 'n');
  std::string long_name = rotate_bytes(position_bytes(77) + name, true);
  Rotate_log_event ev(long_name.data(), &fde);
  ASSERT_TRUE(ev.is_valid());
  EXPECT_EQ(77u, ev.pos);
  // A 600-byte name is cut to 511 bytes on decoding.
  EXPECT_EQ(511u, ev.ident_len);
  EXPECT_EQ(std::string(511, 'n'), std::string(ev.new_log_ident, ev.ident_len));

  std::string no_name = rotate_bytes(position_bytes(4), true);
  Rotate_log_event empty(no_name.data(), &fde);
  // A body holding only the position, with no name, is refused with this reader error.
  EXPECT_FALSE(empty.is_valid());
  EXPECT_STREQ("Event is smaller than expected", empty.reader().get_error());

  // A description without a Rotate post-header: the body is all name.
  binary_log::Format_description_event old(4, "8.0.31");
  // A zero post-header length for Rotate means there is no 8-byte position field; the position
  // then reads as 4, and with the checksum off the whole body is the name.
  old.post_header_len[binary_log::ROTATE_EVENT - 1] = 0;
  old.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_OFF;
  std::string old_bytes = rotate_bytes("mysql-bin.002", false);
  Rotate_log_event old_ev(old_bytes.data(), &old);
  ASSERT_TRUE(old_ev.is_valid());
  EXPECT_EQ(4u, old_ev.pos);
  EXPECT_EQ("mysql-bin.002", std::string(old_ev.new_log_ident, old_ev.ident_len));
}

}  // namespace
