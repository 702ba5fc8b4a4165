/*
 * Tests how a binary log reader opens a file, checks its header and tracks its read position. The
 * reader is a subclass whose open_file supplies an IO_CACHE stream. The base open calls open_file,
 * then reads and checks the four-byte magic, and records the outcome in the Binlog_read_error
 * given to the constructor. open returns true on failure. After a successful open, position starts
 * past the magic, read and seek move it, and close resets it.
 */
#include "sql/binlog_ifile.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "my_sys.h"
#include "tests/support/temp_dir.h"

namespace {

// A binary log file object over a plain read cache, as a program would
// define one.
class Test_ifile : public Basic_binlog_ifile {
 public:
  explicit Test_ifile(Binlog_read_error *error) : Basic_binlog_ifile(error) {}

 protected:
  // Returns nullptr when the cache cannot be opened, which the MissingFileCannotOpen case shows
  // the base open reporting as CANNOT_OPEN; 8192 is the cache buffer size.
  std::unique_ptr<Basic_seekable_istream> open_file(
      const char *file_name) override {
    std::unique_ptr<IO_CACHE_istream> istream(new IO_CACHE_istream);
    if (istream->open(0, 0, file_name, MF_ALL_OR_FAIL | MF_REPORT, 8192))
      return nullptr;
    return istream;
  }
};

class Binlog_ifile_test : public testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  test_support::Temp_dir m_dir;
};

TEST_F(Binlog_ifile_test, MagicDecidesWhatOpens) {
  struct Case {
    const char *name;
    std::string bytes;
    Binlog_read_error::Error_type expected;
  };
  // Files shorter than four bytes fail on the header read; a full header is judged by its bytes,
  // giving the encrypted marker, an unknown first byte, or the plain magic.
  const Case cases[] = {
      {"empty", "", Binlog_read_error::HEADER_IO_FAILURE},
      {"short", std::string("\xfe\x62\x69", 3),
       Binlog_read_error::HEADER_IO_FAILURE},
      {"encrypted", std::string("\xfd\x62\x69\x6e" "abcdef", 10),
       Binlog_read_error::READ_ENCRYPTED_LOG_FILE_IS_NOT_SUPPORTED},
      {"other", std::string("\x00\x62\x69\x6e", 4) + "abcdef",
       Binlog_read_error::BAD_BINLOG_MAGIC},
      {"plain", std::string("\xfe\x62\x69\x6e", 4) + "abcdef",
       Binlog_read_error::SUCCESS},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = m_dir.file(c.name);
    ASSERT_TRUE(test_support::write_file(path, c.bytes));
    Binlog_read_error error;
    Test_ifile ifile(&error);
    // open returns true exactly when the case expects an error.
    EXPECT_EQ(c.expected != Binlog_read_error::SUCCESS, ifile.open(path.c_str()));
    EXPECT_EQ(c.expected, error.get_type());
  }
}

TEST_F(Binlog_ifile_test, MissingFileCannotOpen) {
  Binlog_read_error error;
  Test_ifile ifile(&error);
  // MF_REPORT makes the failed open write a message to stderr, which is captured so it stays out
  // of the test output.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ifile.open(m_dir.file("absent").c_str()));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Binlog_read_error::CANNOT_OPEN, error.get_type());
  EXPECT_FALSE(ifile.is_open());
}

TEST_F(Binlog_ifile_test, PositionCountsDeliveredBytes) {
  std::string path = m_dir.file("log");
  ASSERT_TRUE(test_support::write_file(
      path, std::string("\xfe\x62\x69\x6e", 4) + "0123456789"));
  Binlog_read_error error;
  Test_ifile ifile(&error);
  ASSERT_FALSE(ifile.open(path.c_str()));
  // Opening consumes the 4-byte magic, so reading starts at offset 4.
  EXPECT_EQ(4u, ifile.position());

  unsigned char buffer[19];
  ASSERT_EQ(3, ifile.read(buffer, 3));
  EXPECT_EQ('0', buffer[0]);
  EXPECT_EQ(7u, ifile.position());
  // Only 7 bytes remain: the count delivered comes back and the cache keeps
  // the failure.
  EXPECT_EQ(7, ifile.read(buffer, 19));
  // Position advances by the 7 bytes actually delivered, 7 + 7 = 14, the file length.
  EXPECT_EQ(14u, ifile.position());
  EXPECT_NE(0, ifile.get_io_cache()->error);

  // seek returns false on success; going back to 4 lets the 10 data bytes be read again.
  EXPECT_FALSE(ifile.seek(4));
  EXPECT_EQ(4u, ifile.position());
  ASSERT_EQ(10, ifile.read(buffer, 10));
  // At the end of the file a read delivers 0 bytes.
  EXPECT_EQ(0, ifile.read(buffer, 1));
  EXPECT_EQ(14u, ifile.length());

  ifile.close();
  // close resets the position to 0 and leaves the object closed.
  EXPECT_EQ(0u, ifile.position());
  EXPECT_FALSE(ifile.is_open());
}

}  // namespace
