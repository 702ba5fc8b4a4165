#ifndef TESTS_SUPPORT_ENCRYPTED_BINLOG_H
#define TESTS_SUPPORT_ENCRYPTED_BINLOG_H

// Encrypted binary logs for tests, made with the program's own header
// writer and stream cipher. Only test programs that link the sql library
// may call these.

#include <string>

#include "sql/basic_istream.h"
#include "sql/basic_ostream.h"
#include "stream_cipher.h"

namespace test_support {

// Collects what is written.
class String_sink : public Basic_ostream {
 public:
  bool write(const unsigned char *buffer, my_off_t length) override {
    bytes.append(reinterpret_cast<const char *>(buffer), length);
    return false;
  }
  std::string bytes;
};

// Reads from bytes held in memory.
class String_source : public Basic_seekable_istream {
 public:
  explicit String_source(std::string bytes) : m_bytes(std::move(bytes)) {}
  ssize_t read(unsigned char *buffer, size_t length) override;
  bool seek(my_off_t offset) override;
  my_off_t length() override { return m_bytes.size(); }
  IO_CACHE *get_io_cache() override { return nullptr; }
  my_off_t position() const { return m_position; }

 private:
  std::string m_bytes;
  my_off_t m_position = 0;
};

Key_string key_bytes(const std::string &text);

// The fields of a version-1 header that the tests use unless told otherwise.
struct Encryption_fields {
  std::string key_id = "MySQLReplicationKey_1_1";
  Key_string encrypted_password = key_bytes(std::string(32, 'p'));
  Key_string iv = key_bytes(std::string(16, 'i'));
};

// A 512-byte encryption header followed by `plain` (a whole plain binary
// log, magic included) enciphered under `password`. Empty on failure.
std::string encrypt_binlog(const std::string &plain, const Key_string &password,
                           const Encryption_fields &fields = {});

}  // namespace test_support

#endif  // TESTS_SUPPORT_ENCRYPTED_BINLOG_H
