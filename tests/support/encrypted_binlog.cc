/*
 * String_source serves bytes from memory through the program's stream interface. encrypt_binlog
 * writes a version-1 header into a String_sink, opens the header's stream cipher with the password
 * and the header size, and appends an enciphered copy of the plain log after the header.
 */
#include "tests/support/encrypted_binlog.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "sql/rpl_log_encryption.h"

namespace test_support {

// Copies at most what remains from the current position, and returns 0 at the end.
ssize_t String_source::read(unsigned char *buffer, size_t length) {
  const size_t left =
      m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
  const size_t count = std::min(left, length);
  memcpy(buffer, m_bytes.data() + m_position, count);
  m_position += count;
  return static_cast<ssize_t>(count);
}

bool String_source::seek(my_off_t offset) {
  // Any offset up to the length, the end included, is accepted; a larger one returns true and
  // leaves the position unchanged.
  if (offset > m_bytes.size()) return true;
  m_position = offset;
  return false;
}

Key_string key_bytes(const std::string &text) {
  return Key_string(reinterpret_cast<const unsigned char *>(text.data()),
                    text.size());
}

std::string encrypt_binlog(const std::string &plain, const Key_string &password,
                           const Encryption_fields &fields) {
  Rpl_encryption_header_v1 header(fields.key_id, fields.encrypted_password,
                                  fields.iv);
  String_sink sink;
  // Each failing step returns an empty string.
  if (header.serialize(&sink)) return "";
  std::unique_ptr<Stream_cipher> encryptor = header.get_encryptor();
  if (encryptor->open(password, header.get_header_size())) return "";
  std::string body = plain;
  unsigned char *data = reinterpret_cast<unsigned char *>(&body[0]);
  // Enciphers the copy in place, with the same buffer as source and destination.
  if (encryptor->encrypt(data, data, static_cast<int>(body.size()))) return "";
  return sink.bytes + body;
}

}  // namespace test_support
