/*
 * Serves the plain bytes of an enciphered binary log over a seekable stream. open() reads the
 * encryption header through the stream beneath, takes the file password from it, and opens a
 * decryptor at the header's size. read(), seek() and length() need both the stream and the
 * decryptor; without them they fail or report zero.
 */
#include "sql/binlog_encryption_istream.h"

#include <algorithm>
#include <climits>

#include "sql/rpl_log_encryption.h"

Binlog_encryption_istream::~Binlog_encryption_istream() { close(); }

bool Binlog_encryption_istream::open(
    std::unique_ptr<Basic_seekable_istream> down_istream,
    Binlog_read_error *error) {
  // Dropped first so that a failed open leaves no decryptor, and read(), seek() and length()
  // refuse to work until a later open succeeds.
  m_decryptor.reset();
  m_down_istream = std::move(down_istream);

  std::unique_ptr<Rpl_encryption_header> header =
      Rpl_encryption_header::get_header(m_down_istream.get());
  if (header == nullptr)
    return error->set_type(Binlog_read_error::INVALID_ENCRYPTION_HEADER);

  // An empty password counts as failure to obtain it.
  const Key_string password = header->decrypt_file_password();
  if (password.empty())
    return error->set_type(Binlog_read_error::CANNOT_GET_FILE_PASSWORD);

  std::unique_ptr<Stream_cipher> decryptor = header->get_decryptor();
  if (decryptor->open(password, header->get_header_size()))
    return error->set_type(Binlog_read_error::ERROR_DECRYPTING_FILE);
  // The decryptor is kept only once it has opened, so m_decryptor is never left holding one that
  // failed.
  m_decryptor = std::move(decryptor);
  return false;
}

void Binlog_encryption_istream::close() {
  m_down_istream.reset();
  m_decryptor.reset();
}

ssize_t Binlog_encryption_istream::read(unsigned char *buffer, size_t length) {
  // Without a decryptor the bytes below are cipher text, never to be handed
  // out as if they were the log.
  if (m_decryptor == nullptr || m_down_istream == nullptr) return -1;
  const ssize_t got = m_down_istream->read(buffer, length);
  // End (0) and error (-1) pass through unchanged, with nothing to decipher.
  if (got < 1) return got;
  // The cipher counts in int; a huge read is deciphered piece by piece.
  size_t done = 0;
  const size_t total = static_cast<size_t>(got);
  while (done < total) {
    // For example, 3000000000 bytes read give pieces of 2147483647 and then 852516353.
    const int piece = static_cast<int>(std::min<size_t>(total - done, INT_MAX));
    // Deciphers in place, so the same bytes go in as cipher text and come out as the log.
    if (m_decryptor->decrypt(buffer + done, buffer + done, piece)) return -1;
    done += static_cast<size_t>(piece);
  }
  return got;
}

bool Binlog_encryption_istream::seek(my_off_t offset) {
  if (m_decryptor == nullptr || m_down_istream == nullptr) return true;
  // The cipher moves to the plain offset first. The stream below then moves past the header to the
  // matching cipher byte, so offset 100 behind a 512-byte header reads file byte 612.
  if (m_decryptor->set_stream_offset(offset)) return true;
  return m_down_istream->seek(offset + m_decryptor->get_header_size());
}

my_off_t Binlog_encryption_istream::length() {
  if (m_decryptor == nullptr || m_down_istream == nullptr) return 0;
  const my_off_t down_length = m_down_istream->length();
  const my_off_t header_size =
      static_cast<my_off_t>(m_decryptor->get_header_size());
  // A file shorter than its header has no plain bytes at all.
  return down_length > header_size ? down_length - header_size : 0;
}

IO_CACHE *Binlog_encryption_istream::get_io_cache() {
  return m_down_istream == nullptr ? nullptr : m_down_istream->get_io_cache();
}
