#ifndef SQL_BASIC_OSTREAM_H
#define SQL_BASIC_OSTREAM_H

#include "libbinlogevents/compressor.h"
#include "my_inttypes.h"
#include "my_io_cache.h"

// Byte sinks that events are written to. Every operation returns true on
// failure; the runtime has already reported the cause when asked to.
class Basic_ostream {
 public:
  virtual bool write(const unsigned char *buffer, my_off_t length) = 0;
  virtual ~Basic_ostream() = default;
};

// A sink over a file that can also be cut, repositioned, flushed and synced.
class Truncatable_ostream : public Basic_ostream {
 public:
  virtual bool truncate(my_off_t offset) = 0;
  virtual bool seek(my_off_t offset) = 0;
  virtual bool flush() = 0;
  virtual bool sync() = 0;
};

// A named file behind a 4096-byte write cache. Opening never truncates the
// file and writing starts at offset 0: callers seek to where they append.
class IO_CACHE_ostream : public Truncatable_ostream {
 public:
  IO_CACHE_ostream();
  IO_CACHE_ostream(const IO_CACHE_ostream &) = delete;
  IO_CACHE_ostream &operator=(const IO_CACHE_ostream &) = delete;
  ~IO_CACHE_ostream() override;

  bool open(PSI_file_key log_file_key, const char *file_name, myf flags);
  // Writes out what is buffered and closes the descriptor; false when the
  // stream was never opened.
  bool close();

  bool write(const unsigned char *buffer, my_off_t length) override;
  bool truncate(my_off_t offset) override;
  bool seek(my_off_t offset) override;
  bool flush() override;
  bool sync() override;

 private:
  IO_CACHE m_io_cache;
};

// A sink that hands every write to a transaction payload compressor.
class Compressed_ostream : public Basic_ostream {
 public:
  using Compressor = binary_log::transaction::compression::Compressor;

  // The compressor is not owned: the caller deletes it after the stream is
  // done with it.
  void set_compressor(Compressor *compressor) { m_compressor = compressor; }
  Compressor *get_compressor() const { return m_compressor; }

  // Fails without a compressor, and when the compressor answers an error or
  // a size above 0.
  bool write(const unsigned char *buffer, my_off_t length) override;

 private:
  Compressor *m_compressor = nullptr;
};

#endif  // SQL_BASIC_OSTREAM_H
