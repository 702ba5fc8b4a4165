#ifndef STREAM_CIPHER_H
#define STREAM_CIPHER_H

// The stream cipher an IO_CACHE can run every transfer through. Only the
// abstract interface lives here: the AES counter-mode cipher of encrypted
// binary logs derives from it elsewhere.

#include <string>

#include "my_inttypes.h"

// A password or key as raw bytes.
typedef std::basic_string<unsigned char> Key_string;

class Stream_cipher {
 public:
  virtual ~Stream_cipher() = default;

  // Prepares the cipher for a stream whose enciphered data starts after
  // header_size bytes of the file. True on failure.
  virtual bool open(const Key_string &password, int header_size) = 0;
  virtual void close() = 0;

  // Enciphers or deciphers length bytes from src into dest (which may be the
  // same memory). True on failure.
  virtual bool encrypt(unsigned char *dest, const unsigned char *src,
                       int length) = 0;
  virtual bool decrypt(unsigned char *dest, const unsigned char *src,
                       int length) = 0;

  // Moves the key stream to the given offset of the plain data. True on
  // failure.
  virtual bool set_stream_offset(uint64_t offset) = 0;

  // Bytes at the start of the file that are not part of the stream.
  int get_header_size() const { return m_header_size; }

 protected:
  int m_header_size = 0;
};

#endif  // STREAM_CIPHER_H
