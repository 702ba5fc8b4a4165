#include "sql/binlog_event_deserialize.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/log_event.h"
#include "tests/support/binlog_builder.h"

namespace {

using test_support::Binlog_builder;

class Binlog_event_deserialize_test : public testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }

  Binlog_event_deserialize_test() : m_fde(4, "8.0.31") {}

  // Deserializes `bytes`; the event, if any, is deleted before returning.
  Binlog_read_error::Error_type deserialize(std::string bytes, bool verify,
                                            int *type = nullptr,
                                            uint32_t *crc = nullptr) {
    Log_event *ev = nullptr;
    Binlog_read_error::Error_type result = binlog_event_deserialize(
        reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
        &m_fde, verify, &ev);
    if (ev != nullptr) {
      if (type) *type = ev->common_header->type_code;
      if (crc) *crc = ev->crc;
      delete ev;
    }
    return result;
  }

  void use_algorithm(binary_log::enum_binlog_checksum_alg alg) {
    m_fde.footer()->checksum_alg = alg;
  }

  binary_log::Format_description_event m_fde;
};

// One event of a log built with or without CRC-32, without the file magic.
std::string one_event(bool checksum,
                      const std::function<void(Binlog_builder &)> &add) {
  Binlog_builder b(checksum);
  add(b);
  return b.bytes().substr(4);
}

TEST_F(Binlog_event_deserialize_test, LengthChecks) {
  use_algorithm(binary_log::BINLOG_CHECKSUM_ALG_OFF);
  std::string query =
      one_event(false, [](Binlog_builder &b) { b.query(1, "BEGIN"); });
  EXPECT_EQ(Binlog_read_error::SUCCESS, deserialize(query, true));
  EXPECT_EQ(Binlog_read_error::TRUNC_EVENT, deserialize(query.substr(0, 18), true));
  // Fewer bytes than the length field says: cut short.
  EXPECT_EQ(Binlog_read_error::TRUNC_EVENT,
            deserialize(query.substr(0, query.size() - 1), true));
  // More bytes than the length field says.
  EXPECT_EQ(Binlog_read_error::BOGUS, deserialize(query + "x", true));
}

TEST_F(Binlog_event_deserialize_test, ChecksumIsVerifiedAndKept) {
  use_algorithm(binary_log::BINLOG_CHECKSUM_ALG_CRC32);
  std::string xid = one_event(true, [](Binlog_builder &b) { b.xid(1, 9); });
  uint32_t crc = 0;
  int type = 0;
  EXPECT_EQ(Binlog_read_error::SUCCESS, deserialize(xid, true, &type, &crc));
  EXPECT_EQ(16, type);
  EXPECT_EQ(uint4korr(reinterpret_cast<const unsigned char *>(xid.data()) +
                      xid.size() - 4),
            crc);

  std::string damaged = xid;
  damaged[20] ^= 1;
  EXPECT_EQ(Binlog_read_error::CHECKSUM_FAILURE, deserialize(damaged, true));
  EXPECT_EQ(Binlog_read_error::SUCCESS, deserialize(damaged, false));
}

TEST_F(Binlog_event_deserialize_test, DescriptionUsesItsOwnAlgorithm) {
  // The current description asks for no checksums; the new one names CRC-32
  // and is verified with it, the in-use bit taken as clear.
  use_algorithm(binary_log::BINLOG_CHECKSUM_ALG_UNDEF);
  std::string fd = one_event(
      true, [](Binlog_builder &b) { b.format_description(1, /*in use*/ 1); });
  int type = 0;
  EXPECT_EQ(Binlog_read_error::SUCCESS, deserialize(fd, true, &type));
  EXPECT_EQ(15, type);
  std::string damaged = fd;
  damaged[30] ^= 1;
  EXPECT_EQ(Binlog_read_error::CHECKSUM_FAILURE, deserialize(damaged, true));

  std::string too_short = fd.substr(0, 75);
  int4store(reinterpret_cast<unsigned char *>(&too_short[9]), 75);
  EXPECT_EQ(Binlog_read_error::TRUNC_FD_EVENT, deserialize(too_short, false));
  // A common header length byte of 200 is negative as a signed byte.
  std::string bad_header = fd;
  bad_header[75] = (char)200;
  EXPECT_EQ(Binlog_read_error::TRUNC_FD_EVENT, deserialize(bad_header, false));
}

TEST_F(Binlog_event_deserialize_test, TypeCodes) {
  use_algorithm(binary_log::BINLOG_CHECKSUM_ALG_OFF);
  struct Case {
    int type;
    uint16_t flags;
    Binlog_read_error::Error_type expected;
  };
  const Case cases[] = {
      {200, 0x80, Binlog_read_error::INVALID_EVENT},  // negative as a byte
      {41, 0x80, Binlog_read_error::SUCCESS},         // ignorable, in range
      {41, 0, Binlog_read_error::INVALID_EVENT},
      {28, 0, Binlog_read_error::INVALID_EVENT},
      {28, 0x80, Binlog_read_error::SUCCESS},
      {42, 0x80, Binlog_read_error::INVALID_EVENT},  // above the 41 types
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    std::string ev = one_event(false, [&c](Binlog_builder &b) {
      b.event((uint8_t)c.type, 1, "body", c.flags);
    });
    int type = -1;
    EXPECT_EQ(c.expected, deserialize(ev, true, &type));
    if (c.expected == Binlog_read_error::SUCCESS) {
      EXPECT_EQ(c.type, type);
    }
  }
}

TEST_F(Binlog_event_deserialize_test, InvalidEventIsRefused) {
  use_algorithm(binary_log::BINLOG_CHECKSUM_ALG_OFF);
  // A Rotate event with a position and no name does not decode.
  std::string rotate = one_event(false, [](Binlog_builder &b) {
    b.event(4, 1, std::string(8, '\0'));
  });
  EXPECT_EQ(Binlog_read_error::INVALID_EVENT, deserialize(rotate, true));

  // Table maps and version-1 row events read their post-header lengths from
  // the description's table; without one they cannot be decoded.
  m_fde.post_header_len.clear();
  for (int type : {19, 23, 24, 25}) {
    SCOPED_TRACE(type);
    std::string ev = one_event(false, [type](Binlog_builder &b) {
      b.event((uint8_t)type, 1, std::string(40, '\1'));
    });
    EXPECT_EQ(Binlog_read_error::INVALID_EVENT, deserialize(ev, true));
  }
}

}  // namespace
