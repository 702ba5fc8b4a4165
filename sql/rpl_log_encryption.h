#ifndef SQL_RPL_LOG_ENCRYPTION_H
#define SQL_RPL_LOG_ENCRYPTION_H

// The header at the start of an encrypted binary log: it replaces the plain
// magic and tells a reader which master key enciphered the file password and
// how to recover the per-file key.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sql/basic_istream.h"
#include "sql/basic_ostream.h"
#include "stream_cipher.h"

class Rpl_encryption_header {
 public:
  // First bytes of an encrypted binary log, in place of the plain magic.
  static constexpr unsigned char ENCRYPTION_MAGIC[] = {0xfd, 0x62, 0x69, 0x6e};
  static constexpr int ENCRYPTION_MAGIC_SIZE = 4;

  virtual ~Rpl_encryption_header();

  // Writes the whole header, magic included. True on failure.
  virtual bool serialize(Basic_ostream *ostream) = 0;
  // Reads the header after its magic and version byte. True on failure,
  // reported through the header error.
  virtual bool deserialize(Basic_istream *istream) = 0;
  virtual char get_version() const = 0;
  virtual int get_header_size() = 0;
  // The file password in the clear, or empty when it cannot be recovered.
  virtual Key_string decrypt_file_password() = 0;
  virtual std::unique_ptr<Stream_cipher> get_encryptor() = 0;
  virtual std::unique_ptr<Stream_cipher> get_decryptor() = 0;
  virtual Key_string generate_new_file_password() = 0;

  // Reads the version byte that follows the magic and the header of that
  // version. Null on failure, reported through the header error.
  static std::unique_ptr<Rpl_encryption_header> get_header(
      Basic_istream *istream);
  static std::unique_ptr<Rpl_encryption_header> get_new_default_header();
  static const char *get_key_type();
  static std::string key_id_prefix();
  static std::string seqno_to_key_id(uint32_t seqno);
  static std::string key_id_with_suffix(const char *suffix);

 protected:
  static constexpr int m_default_version = 1;
};

class Rpl_encryption_header_v1 : public Rpl_encryption_header {
 public:
  static constexpr int HEADER_SIZE = 512;
  static constexpr int VERSION_OFFSET = ENCRYPTION_MAGIC_SIZE;
  static constexpr int VERSION_SIZE = 1;
  static constexpr int OPTIONAL_FIELD_OFFSET = VERSION_OFFSET + VERSION_SIZE;
  static constexpr int KEY_LENGTH = 32;
  static constexpr int PASSWORD_FIELD_SIZE = 32;
  static constexpr int IV_FIELD_SIZE = 16;
  static constexpr const char *KEY_TYPE = "AES";
  static constexpr const char *KEY_ID_PREFIX = "MySQLReplicationKey";

  enum Field_type : unsigned char {
    KEY_ID = 1,
    ENCRYPTED_FILE_PASSWORD = 2,
    IV_FOR_FILE_PASSWORD = 3
  };

  Rpl_encryption_header_v1() = default;
  Rpl_encryption_header_v1(const std::string &key_id,
                           const Key_string &encrypted_password,
                           const Key_string &iv);
  ~Rpl_encryption_header_v1() override;

  // The key id may hold at most 255 bytes, the password 32 and the IV 16:
  // longer values cannot be written so that they read back the same.
  bool serialize(Basic_ostream *ostream) override;
  bool deserialize(Basic_istream *istream) override;
  char get_version() const override { return m_version; }
  int get_header_size() override { return HEADER_SIZE; }
  Key_string decrypt_file_password() override;
  std::unique_ptr<Stream_cipher> get_encryptor() override;
  std::unique_ptr<Stream_cipher> get_decryptor() override;
  Key_string generate_new_file_password() override;

  static std::string key_id_prefix();
  static std::string seqno_to_key_id(uint32_t seqno);
  static std::string key_id_with_suffix(const char *suffix);

  const std::string &get_key_id() const { return m_key_id; }
  const Key_string &get_encrypted_password() const {
    return m_encrypted_password;
  }
  const Key_string &get_iv() const { return m_iv; }

 private:
  char m_version = 1;
  std::string m_key_id;
  Key_string m_encrypted_password;
  Key_string m_iv;
};

// Reports a fault of an encryption header as numbered error 3787.
void throw_encryption_header_error(const char *message);

#endif  // SQL_RPL_LOG_ENCRYPTION_H
