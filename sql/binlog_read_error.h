#ifndef SQL_BINLOG_READ_ERROR_H
#define SQL_BINLOG_READ_ERROR_H

// The one error holder shared by every layer of a binary-log reader: the
// first layer that detects a problem records its cause here, the layers
// above only pass the failure on, and the caller decides what to print.
class Binlog_read_error {
 public:
  enum Error_type {
    SUCCESS = 0,
    READ_EOF,
    BOGUS,
    SYSTEM_IO,
    MEM_ALLOCATE,
    TRUNC_EVENT,
    TRUNC_FD_EVENT,
    EVENT_TOO_LARGE,
    CHECKSUM_FAILURE,
    INVALID_EVENT,
    CANNOT_OPEN,
    HEADER_IO_FAILURE,
    BAD_BINLOG_MAGIC,
    INVALID_ENCRYPTION_HEADER,
    CANNOT_GET_FILE_PASSWORD,
    READ_ENCRYPTED_LOG_FILE_IS_NOT_SUPPORTED,
    ERROR_DECRYPTING_FILE
  };

  Binlog_read_error() : m_type(SUCCESS) {}
  explicit Binlog_read_error(Error_type type) : m_type(type) {}

  bool has_error() const { return m_type != SUCCESS; }
  // An end of file is an error only for whoever expected more.
  bool has_fatal_error() const { return m_type != SUCCESS && m_type != READ_EOF; }
  Error_type get_type() const { return m_type; }
  // The message of the stored type; null for SUCCESS and unknown values.
  const char *get_str() const;
  // Stores the type and returns true, so that a failing layer can record the
  // cause and report failure in one step.
  bool set_type(Error_type type) {
    m_type = type;
    return true;
  }

 private:
  Error_type m_type;
};

#endif  // SQL_BINLOG_READ_ERROR_H
