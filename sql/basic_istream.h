#ifndef SQL_BASIC_ISTREAM_H
#define SQL_BASIC_ISTREAM_H

// Byte sources of the binary-log reader.

#include <sys/types.h>

#include <string>

#include "my_inttypes.h"
#include "my_io_cache.h"

class Basic_istream {
 public:
  // The count delivered: length on success, fewer at the end of the data or
  // after a failure, -1 after an I/O error.
  virtual ssize_t read(unsigned char *buffer, size_t length) = 0;
  virtual ~Basic_istream() = default;
};

class Basic_seekable_istream : public Basic_istream {
 public:
  // True on failure.
  virtual bool seek(my_off_t offset) = 0;
  virtual my_off_t length() = 0;
  // The cache under the stream, where a failed or short low-level read stays
  // recorded.
  virtual IO_CACHE *get_io_cache() = 0;
};

// A named file read through a read cache.
class IO_CACHE_istream : public Basic_seekable_istream {
 public:
  IO_CACHE_istream();
  IO_CACHE_istream(const IO_CACHE_istream &) = delete;
  IO_CACHE_istream &operator=(const IO_CACHE_istream &) = delete;
  ~IO_CACHE_istream() override;

  // True on failure; the runtime has reported why.
  bool open(PSI_file_key log_file_key, PSI_file_key log_cache_key,
            const char *file_name, myf flags, size_t cache_size);
  void close();

  ssize_t read(unsigned char *buffer, size_t length) override;
  bool seek(my_off_t offset) override;
  my_off_t length() override;
  IO_CACHE *get_io_cache() override { return &m_io_cache; }

 private:
  IO_CACHE m_io_cache;
};

// The process's standard input read through a read cache.
class Stdin_istream : public Basic_istream {
 public:
  Stdin_istream() = default;
  Stdin_istream(const Stdin_istream &) = delete;
  Stdin_istream &operator=(const Stdin_istream &) = delete;
  ~Stdin_istream() override;

  // True on failure, with *errmsg set.
  bool open(std::string *errmsg);
  void close();
  ssize_t read(unsigned char *buffer, size_t length) override;
  // Reads past `bytes` bytes. True only on an I/O error; the end of input
  // before the count is not a failure.
  bool skip(my_off_t bytes);

 private:
  IO_CACHE m_io_cache;
};

#endif  // SQL_BASIC_ISTREAM_H
