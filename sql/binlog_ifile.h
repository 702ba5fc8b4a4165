#ifndef SQL_BINLOG_IFILE_H
#define SQL_BINLOG_IFILE_H

// A binary log file opened for reading: owns the byte stream under it,
// checks the 4-byte file magic and counts the position of the next byte.

#include <memory>

#include "my_inttypes.h"
#include "sql/basic_istream.h"
#include "sql/binlog_read_error.h"

// Length of the file magic that every binary log starts with.
constexpr size_t BIN_LOG_HEADER_SIZE = 4;
// Magic of a plain binary log.
constexpr unsigned char BINLOG_MAGIC[BIN_LOG_HEADER_SIZE] = {0xfe, 0x62, 0x69,
                                                             0x6e};
// Magic of an encrypted binary log, which this reader refuses.
constexpr unsigned char ENCRYPTED_BINLOG_MAGIC[BIN_LOG_HEADER_SIZE] = {
    0xfd, 0x62, 0x69, 0x6e};

class Basic_binlog_ifile : public Basic_seekable_istream {
 public:
  explicit Basic_binlog_ifile(Binlog_read_error *binlog_read_error);
  Basic_binlog_ifile(const Basic_binlog_ifile &) = delete;
  Basic_binlog_ifile &operator=(const Basic_binlog_ifile &) = delete;
  ~Basic_binlog_ifile() override;

  // Opens the file and checks its magic. True on failure, with the cause in
  // the error holder.
  bool open(const char *file_name);
  void close();

  ssize_t read(unsigned char *buffer, size_t length) override;
  bool seek(my_off_t position) override;
  my_off_t length() override;
  IO_CACHE *get_io_cache() override;

  my_off_t position() const { return m_position; }
  // The bytes the read cache already holds ahead of the position: *count
  // of them at the returned address, valid until the next read or seek.
  // Nothing is read from the file.
  unsigned char *cached_bytes(size_t *count) {
    if (m_cache == nullptr) {
      *count = 0;
      return nullptr;
    }
    *count = (size_t)(m_cache->read_end - m_cache->read_pos);
    return m_cache->read_pos;
  }
  // Moves past `count` bytes that cached_bytes() reported.
  void consume_cached(size_t count) {
    m_cache->read_pos += count;
    m_position += count;
  }
  bool is_open() const { return m_istream != nullptr; }

 protected:
  // Makes the stream under the file, or returns null.
  virtual std::unique_ptr<Basic_seekable_istream> open_file(
      const char *file_name) = 0;

  Binlog_read_error *m_error;

 private:
  bool read_binlog_magic();

  my_off_t m_position;
  std::unique_ptr<Basic_seekable_istream> m_istream;
  // The stream's read cache, while the file is open.
  IO_CACHE *m_cache = nullptr;
};

#endif  // SQL_BINLOG_IFILE_H
