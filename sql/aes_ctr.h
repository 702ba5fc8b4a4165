#ifndef SQL_AES_CTR_H
#define SQL_AES_CTR_H

// AES-256 in counter mode as the stream cipher of encrypted binary logs.
// The file key and IV are derived from the per-file password, and the
// counter is the position in the enciphered data, so the cipher can start
// anywhere in the stream.

#include <openssl/types.h>

#include <cstdint>
#include <memory>

#include "stream_cipher.h"

enum class Cipher_type : int { ENCRYPT = 0, DECRYPT = 1 };

// Makes the ciphers of encrypted binary logs.
class Aes_ctr {
 public:
  static constexpr int PASSWORD_LENGTH = 32;
  static constexpr int AES_BLOCK_SIZE = 16;
  static constexpr int FILE_KEY_LENGTH = 32;

  // A new cipher with header size 0 and no context until it is opened.
  static std::unique_ptr<Stream_cipher> get_encryptor();
  static std::unique_ptr<Stream_cipher> get_decryptor();
};

template <Cipher_type TYPE>
class Aes_ctr_cipher : public Stream_cipher {
 public:
  Aes_ctr_cipher() = default;
  Aes_ctr_cipher(const Aes_ctr_cipher &) = delete;
  Aes_ctr_cipher &operator=(const Aes_ctr_cipher &) = delete;
  ~Aes_ctr_cipher() override;

  bool open(const Key_string &password, int header_size) override;
  void close() override;
  // Only the operation of the cipher's own type works; the other one always
  // fails, so that a decryptor is never used to write.
  bool encrypt(unsigned char *dest, const unsigned char *src,
               int length) override;
  bool decrypt(unsigned char *dest, const unsigned char *src,
               int length) override;
  bool set_stream_offset(uint64_t offset) override;

 private:
  bool init_cipher(uint64_t offset);
  void deinit_cipher();
  bool apply(unsigned char *dest, const unsigned char *src, int length);

  EVP_CIPHER_CTX *m_ctx = nullptr;
  unsigned char m_file_key[Aes_ctr::FILE_KEY_LENGTH] = {};
  unsigned char m_iv[Aes_ctr::AES_BLOCK_SIZE] = {};
};

#endif  // SQL_AES_CTR_H
