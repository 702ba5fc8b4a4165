/*
 * Checks each Binlog_read_error type against its message text and its two error predicates.
 * set_type accepts every value and get_type returns it. has_error is true for all but SUCCESS,
 * while has_fatal_error is also false for READ_EOF. A value outside the enumeration (17) has no
 * text but counts as fatal.
 */
#include "sql/binlog_read_error.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Binlog_read_error_test, TextsAndTests) {
  struct Case {
    Binlog_read_error::Error_type type;
    const char *text;
    bool fatal;
  };
  const Case cases[] = {
      {Binlog_read_error::SUCCESS, nullptr, false},
      {Binlog_read_error::READ_EOF, "arrived the end of the file", false},
      {Binlog_read_error::BOGUS, "corrupted data in log event", true},
      {Binlog_read_error::TRUNC_EVENT,
       "binlog truncated in the middle of event; consider out of disk space",
       true},
      {Binlog_read_error::CHECKSUM_FAILURE,
       "Event crc check failed! Most likely there is event corruption.", true},
      {Binlog_read_error::CANNOT_OPEN, "Could not open log file", true},
      {Binlog_read_error::BAD_BINLOG_MAGIC,
       "Binlog has bad magic number;  It's not a binary log file that can be "
       "used by this version of MySQL",
       true},
      {Binlog_read_error::READ_ENCRYPTED_LOG_FILE_IS_NOT_SUPPORTED,
       "Reading encrypted log files directly is not supported.", true},
      {Binlog_read_error::ERROR_DECRYPTING_FILE,
       "Failed to decrypt content read from binlog file.", true},
      {static_cast<Binlog_read_error::Error_type>(17), nullptr, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    Binlog_read_error error;
    // set_type returns true here for every case, SUCCESS included.
    EXPECT_TRUE(error.set_type(c.type));
    EXPECT_EQ(c.type, error.get_type());
    if (c.text == nullptr)
      EXPECT_EQ(nullptr, error.get_str());
    else
      EXPECT_STREQ(c.text, error.get_str());
    // READ_EOF counts as an error even though it is not fatal.
    EXPECT_EQ(c.type != Binlog_read_error::SUCCESS, error.has_error());
    EXPECT_EQ(c.fatal, error.has_fatal_error());
  }
}

}  // namespace
