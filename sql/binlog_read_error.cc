/*
 * Maps each read error type to the message reported for it; SUCCESS has no message and gives null.
 */
#include "sql/binlog_read_error.h"

const char *Binlog_read_error::get_str() const {
  switch (m_type) {
    case SUCCESS:
      return nullptr;
    case READ_EOF:
      // A clean end between events, not damage, yet it still has a message for callers that report
      // it.
      return "arrived the end of the file";
    case BOGUS:
      return "corrupted data in log event";
    case SYSTEM_IO:
      return "I/O error reading log event";
    case MEM_ALLOCATE:
      return "memory allocation failed reading log event";
    case TRUNC_EVENT:
      // Set both for a partial header and for a body shorter than its length field.
      return "binlog truncated in the middle of event; consider out of disk "
             "space";
    case TRUNC_FD_EVENT:
      return "Found invalid Format description event in binary log";
    case EVENT_TOO_LARGE:
      return "Event too big";
    case CHECKSUM_FAILURE:
      return "Event crc check failed! Most likely there is event corruption.";
    case INVALID_EVENT:
      return "Found invalid event in binary log";
    case CANNOT_OPEN:
      return "Could not open log file";
    case HEADER_IO_FAILURE:
      return "I/O error reading the header from the binary log";
    case BAD_BINLOG_MAGIC:
      return "Binlog has bad magic number;  It's not a binary log file that "
             "can be used by this version of MySQL";
    case INVALID_ENCRYPTION_HEADER:
      // Set when the decrypting stream cannot get an encryption header from the file.
      return "Found invalid binary log encryption header";
    case CANNOT_GET_FILE_PASSWORD:
      return "Cannot get file password for encrypted replication log file, "
             "please check if keyring plugin is loaded";
    case READ_ENCRYPTED_LOG_FILE_IS_NOT_SUPPORTED:
      // Set when the plain file reader sees the encrypted magic; Binlog_encryption_istream is the
      // stream that deciphers such files.
      return "Reading encrypted log files directly is not supported.";
    case ERROR_DECRYPTING_FILE:
      return "Failed to decrypt content read from binlog file.";
  }
  // Reached only when m_type matches none of the cases, each of which returns.
  return nullptr;
}
