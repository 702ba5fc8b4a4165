#ifndef SQL_BINLOG_ENCRYPTION_ISTREAM_H
#define SQL_BINLOG_ENCRYPTION_ISTREAM_H

// The plain bytes of an encrypted binary log: reads the enciphered stream
// under it and deciphers in place. Offsets are those of the plain log; the
// encryption header before them is invisible to the caller.

#include <memory>

#include "my_inttypes.h"
#include "sql/basic_istream.h"
#include "sql/binlog_read_error.h"
#include "stream_cipher.h"

class Binlog_encryption_istream : public Basic_seekable_istream {
 public:
  Binlog_encryption_istream() = default;
  Binlog_encryption_istream(const Binlog_encryption_istream &) = delete;
  Binlog_encryption_istream &operator=(const Binlog_encryption_istream &) =
      delete;
  ~Binlog_encryption_istream() override;

  // Takes the stream of the enciphered file, standing just after the 4-byte
  // magic, reads the encryption header and sets up the decryptor. True on
  // failure, with the cause in *error.
  bool open(std::unique_ptr<Basic_seekable_istream> down_istream,
            Binlog_read_error *error);
  void close();

  ssize_t read(unsigned char *buffer, size_t length) override;
  bool seek(my_off_t offset) override;
  my_off_t length() override;
  IO_CACHE *get_io_cache() override;

 private:
  std::unique_ptr<Basic_seekable_istream> m_down_istream;
  std::unique_ptr<Stream_cipher> m_decryptor;
};

#endif  // SQL_BINLOG_ENCRYPTION_ISTREAM_H
