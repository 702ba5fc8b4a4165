// Encrypted binary logs written to disk with the header writer and the
// stream cipher, and read back: the bytes come back whole through the
// cipher, and the encrypted-log stream answers every fault and the missing
// password with its read error.
#include "sql/binlog_encryption_istream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "my_error.h"
#include "my_sys.h"
#include "sql/binlog_ifile.h"
#include "sql/rpl_log_encryption.h"
#include "tests/support/binlog_builder.h"
#include "tests/support/binlog_walker.h"
#include "tests/support/encrypted_binlog.h"
#include "tests/support/error_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::key_bytes;

// SetUp builds a small plain binary log, enciphers it with m_password and checks that the result
// is exactly 512 header bytes longer.
class Binlog_encryption_istream_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  void SetUp() override {
    test_support::Binlog_builder builder;
    builder.format_description(1700000000);
    builder.previous_gtids(1700000000);
    builder.gtid(1700000001, 1);
    builder.query(1700000001, "BEGIN");
    builder.intvar(1700000001);
    builder.xid(1700000001);
    m_plain = builder.bytes();
    m_encrypted = test_support::encrypt_binlog(m_plain, m_password);
    ASSERT_EQ(512 + m_plain.size(), m_encrypted.size());
  }

  // Each call overwrites the same file name, opens it with an 8192-byte cache and returns the
  // stream. EXPECT is used instead of ASSERT because the function returns a value.
  std::unique_ptr<IO_CACHE_istream> open_file(const std::string &bytes) {
    const std::string path = m_dir.file("binlog.000001");
    EXPECT_TRUE(test_support::write_file(path, bytes));
    auto istream = std::make_unique<IO_CACHE_istream>();
    EXPECT_FALSE(
        istream->open(0, 0, path.c_str(), MF_ALL_OR_FAIL | MF_REPORT, 8192));
    return istream;
  }

  // Opens the encrypted-log stream on a file, after its magic as a reader
  // would, and returns the read error it ends with.
  Binlog_read_error::Error_type open_stream(const std::string &bytes) {
    // The 4-byte magic is consumed first, since open() expects the stream to begin at the header
    // fields that follow it.
    std::unique_ptr<IO_CACHE_istream> down = open_file(bytes);
    unsigned char magic[4];
    EXPECT_EQ(4, down->read(magic, 4));
    Binlog_encryption_istream stream;
    Binlog_read_error error;
    const bool failed = stream.open(std::move(down), &error);
    // open() returns true exactly when it has stored an error.
    EXPECT_EQ(failed, error.has_error());
    if (failed) {
      // Nothing cipher text may be handed out after a failed open.
      unsigned char buffer[16];
      // After a failed open, read returns -1, seek reports failure and length is 0.
      EXPECT_EQ(-1, stream.read(buffer, sizeof(buffer)));
      EXPECT_TRUE(stream.seek(0));
      EXPECT_EQ(0u, stream.length());
    }
    return error.get_type();
  }

  test_support::Temp_dir m_dir;
  // A 32-byte password made of 'w'.
  const Key_string m_password = key_bytes(std::string(32, 'w'));
  std::string m_plain;
  std::string m_encrypted;
  // Collects the error numbers reported during a test. The cases loop clears it before each case.
  test_support::Error_capture m_errors;
};

TEST_F(Binlog_encryption_istream_test, WrittenLogReadsBackThroughTheCipher) {
  std::unique_ptr<IO_CACHE_istream> down = open_file(m_encrypted);
  unsigned char magic[4];
  ASSERT_EQ(4, down->read(magic, 4));
  // The file starts with the encryption magic instead of the plain log's magic.
  EXPECT_EQ(0, memcmp(magic, Rpl_encryption_header::ENCRYPTION_MAGIC, 4));
  // get_header() reads the rest of the header from down and leaves it at byte 512, where the
  // cipher text begins.
  std::unique_ptr<Rpl_encryption_header> header =
      Rpl_encryption_header::get_header(down.get());
  ASSERT_NE(nullptr, header);

  std::unique_ptr<Stream_cipher> decryptor = header->get_decryptor();
  ASSERT_FALSE(decryptor->open(m_password, header->get_header_size()));
  std::string back(m_plain.size(), '\0');
  unsigned char *data = reinterpret_cast<unsigned char *>(&back[0]);
  // The plain log, its own magic included, is all cipher text after the header, so reading
  // m_plain.size() bytes reaches the end of the file.
  ASSERT_EQ(ssize_t(back.size()), down->read(data, back.size()));
  ASSERT_FALSE(decryptor->decrypt(data, data, int(back.size())));
  EXPECT_EQ(m_plain, back);
  EXPECT_TRUE(test_support::walk_binlog(back).ok());

  // From the middle: the file offset is the plain offset plus the header.
  const my_off_t offset = 123;
  // For plain offset 123, the key stream moves to 123 while the file seeks to 123 + 512 = 635.
  ASSERT_FALSE(decryptor->set_stream_offset(offset));
  ASSERT_FALSE(down->seek(offset + 512));
  std::string tail(m_plain.size() - offset, '\0');
  data = reinterpret_cast<unsigned char *>(&tail[0]);
  ASSERT_EQ(ssize_t(tail.size()), down->read(data, tail.size()));
  ASSERT_FALSE(decryptor->decrypt(data, data, int(tail.size())));
  EXPECT_EQ(m_plain.substr(offset), tail);

  // Another password yields no binary log.
  std::unique_ptr<Stream_cipher> wrong = header->get_decryptor();
  // 'W' in place of 'w' in every byte of the password.
  ASSERT_FALSE(wrong->open(key_bytes(std::string(32, 'W')), 512));
  std::string garbage = m_encrypted.substr(512);
  data = reinterpret_cast<unsigned char *>(&garbage[0]);
  ASSERT_FALSE(wrong->decrypt(data, data, int(garbage.size())));
  // The first 4 decrypted bytes, which would be the plain log's magic, do not match.
  EXPECT_NE(m_plain.substr(0, 4), garbage.substr(0, 4));
  EXPECT_FALSE(test_support::walk_binlog(garbage).ok());
  EXPECT_TRUE(m_errors.reported().empty());
}

TEST_F(Binlog_encryption_istream_test, OpenEndsWithTheReadErrorOfTheFault) {
  std::string version_2 = m_encrypted;
  // Byte 4 is the first one after the magic; the case names take it as the version and byte 5 as a
  // field.
  version_2[4] = 2;
  std::string unknown_field = m_encrypted;
  unknown_field[5] = 9;
  struct Case {
    const char *name;
    std::string bytes;
    Binlog_read_error::Error_type expected;
    size_t header_errors;
  };
  // Each damaged header reports one header error. The good header reports none and only fails
  // later, at the password.
  const Case cases[] = {
      // No keyring can give the file password, however good the header.
      {"good header", m_encrypted, Binlog_read_error::CANNOT_GET_FILE_PASSWORD,
       0},
      {"bad version", version_2, Binlog_read_error::INVALID_ENCRYPTION_HEADER,
       1},
      {"truncated header", m_encrypted.substr(0, 400),
       Binlog_read_error::INVALID_ENCRYPTION_HEADER, 1},
      {"magic only", m_encrypted.substr(0, 4),
       Binlog_read_error::INVALID_ENCRYPTION_HEADER, 1},
      {"unknown field", unknown_field,
       Binlog_read_error::INVALID_ENCRYPTION_HEADER, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    m_errors.clear();
    EXPECT_EQ(c.expected, open_stream(c.bytes));
    // Expects the same error number header_errors times, and nothing at all for the good header.
    EXPECT_EQ(std::vector<unsigned>(c.header_errors, 3787u), m_errors.numbers());
  }
  EXPECT_STREQ("Found invalid binary log encryption header",
               Binlog_read_error(Binlog_read_error::INVALID_ENCRYPTION_HEADER)
                   .get_str());
  EXPECT_STREQ(
      "Cannot get file password for encrypted replication log file, please "
      "check if keyring plugin is loaded",
      Binlog_read_error(Binlog_read_error::CANNOT_GET_FILE_PASSWORD).get_str());
}

TEST_F(Binlog_encryption_istream_test, PlainReaderRefusesTheFile) {
  // Opens the file as a raw IO_CACHE_istream with no decryption layer and returns nullptr when the
  // open fails.
  class Plain_ifile : public Basic_binlog_ifile {
   public:
    using Basic_binlog_ifile::Basic_binlog_ifile;

   protected:
    std::unique_ptr<Basic_seekable_istream> open_file(
        const char *file_name) override {
      auto istream = std::make_unique<IO_CACHE_istream>();
      if (istream->open(0, 0, file_name, MF_ALL_OR_FAIL | MF_REPORT, 8192))
        return nullptr;
      return istream;
    }
  };
  const std::string path = m_dir.file("encrypted");
  ASSERT_TRUE(test_support::write_file(path, m_encrypted));
  Binlog_read_error error;
  Plain_ifile ifile(&error);
  // true means failure. The encryption magic alone makes the plain reader stop with the error type
  // checked below.
  EXPECT_TRUE(ifile.open(path.c_str()));
  EXPECT_EQ(Binlog_read_error::READ_ENCRYPTED_LOG_FILE_IS_NOT_SUPPORTED,
            error.get_type());
}

}  // namespace
