#include "sql/aes_ctr.h"

#include <openssl/evp.h>

#include <climits>

#include "my_byteorder.h"

template <Cipher_type TYPE>
Aes_ctr_cipher<TYPE>::~Aes_ctr_cipher() {
  deinit_cipher();
}

template <Cipher_type TYPE>
bool Aes_ctr_cipher<TYPE>::open(const Key_string &password, int header_size) {
  m_header_size = header_size;
  // No salt and one round: the password is already a random per-file
  // secret, and every reader must derive the same key and IV from it.
  if (EVP_BytesToKey(EVP_aes_256_ctr(), EVP_sha512(), nullptr, password.data(),
                     static_cast<int>(password.size()), 1, m_file_key,
                     m_iv) == 0)
    return true;
  return init_cipher(0);
}

template <Cipher_type TYPE>
void Aes_ctr_cipher<TYPE>::close() {
  deinit_cipher();
}

template <Cipher_type TYPE>
bool Aes_ctr_cipher<TYPE>::init_cipher(uint64_t offset) {
  // A context left from an earlier position would leak.
  deinit_cipher();
  m_ctx = EVP_CIPHER_CTX_new();
  if (m_ctx == nullptr) return true;
  // The low half of the IV is the block counter: writing the block number
  // of the offset there lets the key stream start at any block.
  mi_int8store(m_iv + 8, offset / Aes_ctr::AES_BLOCK_SIZE);
  // Counter mode runs the same key stream both ways, so the direction flag
  // only has to be consistent between writer and reader.
  return EVP_CipherInit(m_ctx, EVP_aes_256_ctr(), m_file_key, m_iv,
                        static_cast<int>(TYPE)) == 0;
}

template <Cipher_type TYPE>
void Aes_ctr_cipher<TYPE>::deinit_cipher() {
  if (m_ctx != nullptr) EVP_CIPHER_CTX_free(m_ctx);
  m_ctx = nullptr;
}

template <Cipher_type TYPE>
bool Aes_ctr_cipher<TYPE>::apply(unsigned char *dest, const unsigned char *src,
                                 int length) {
  if (length == 0) return false;
  if (m_ctx == nullptr || length < 0) return true;
  return EVP_Cipher(m_ctx, dest, src, static_cast<unsigned int>(length)) == 0;
}

template <Cipher_type TYPE>
bool Aes_ctr_cipher<TYPE>::encrypt(unsigned char *dest,
                                   const unsigned char *src, int length) {
  if (TYPE != Cipher_type::ENCRYPT) return true;
  return apply(dest, src, length);
}

template <Cipher_type TYPE>
bool Aes_ctr_cipher<TYPE>::decrypt(unsigned char *dest,
                                   const unsigned char *src, int length) {
  if (TYPE != Cipher_type::DECRYPT) return true;
  return apply(dest, src, length);
}

template <Cipher_type TYPE>
bool Aes_ctr_cipher<TYPE>::set_stream_offset(uint64_t offset) {
  // The file position is offset + header size and must fit in 64 bits.
  if (offset > ~static_cast<uint64_t>(m_header_size)) return true;
  if (init_cipher(offset)) return true;
  // The counter addresses whole blocks; running the cipher over the bytes
  // before the offset inside its block moves the key stream onto it.
  unsigned char throw_away[Aes_ctr::AES_BLOCK_SIZE] = {};
  const int skip = static_cast<int>(offset % Aes_ctr::AES_BLOCK_SIZE);
  if (TYPE == Cipher_type::ENCRYPT)
    return encrypt(throw_away, throw_away, skip);
  return decrypt(throw_away, throw_away, skip);
}

template class Aes_ctr_cipher<Cipher_type::ENCRYPT>;
template class Aes_ctr_cipher<Cipher_type::DECRYPT>;

std::unique_ptr<Stream_cipher> Aes_ctr::get_encryptor() {
  return std::make_unique<Aes_ctr_cipher<Cipher_type::ENCRYPT>>();
}

std::unique_ptr<Stream_cipher> Aes_ctr::get_decryptor() {
  return std::make_unique<Aes_ctr_cipher<Cipher_type::DECRYPT>>();
}
