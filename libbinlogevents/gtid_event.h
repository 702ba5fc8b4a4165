#ifndef LIBBINLOGEVENTS_GTID_EVENT_H
#define LIBBINLOGEVENTS_GTID_EVENT_H

// The GTID event (type 33), which opens a transaction and names its global
// identifier, and the anonymous GTID event (type 34) of the same layout
// without one. Both carry the logical clock, the commit timestamps, the
// transaction length and the server versions; every field after the gno is
// optional, older servers write fewer of them.

#include <cstdint>

#include "libbinlogevents/binlog_event.h"
#include "libbinlogevents/uuid.h"

namespace binary_log {

struct gtid_info {
  int32_t rpl_gtid_sidno;
  int64_t rpl_gtid_gno;
};

class Gtid_event : public Binary_log_event {
 public:
  static constexpr unsigned char FLAG_MAY_HAVE_SBR = 1;

  static constexpr int ENCODED_FLAG_LENGTH = 1;
  static constexpr int ENCODED_SID_LENGTH = 16;
  static constexpr int ENCODED_GNO_LENGTH = 8;
  static constexpr int LOGICAL_TIMESTAMP_TYPECODE_LENGTH = 1;
  static constexpr int LOGICAL_TIMESTAMP_LENGTH = 16;
  static constexpr int LOGICAL_TIMESTAMP_TYPECODE = 2;
  static constexpr int IMMEDIATE_COMMIT_TIMESTAMP_LENGTH = 7;
  static constexpr int ORIGINAL_COMMIT_TIMESTAMP_LENGTH = 7;
  static constexpr int FULL_COMMIT_TIMESTAMP_LENGTH =
      IMMEDIATE_COMMIT_TIMESTAMP_LENGTH + ORIGINAL_COMMIT_TIMESTAMP_LENGTH;
  // Bits of a commit timestamp; the bit above says whether the original
  // timestamp follows.
  static constexpr int ENCODED_COMMIT_TIMESTAMP_LENGTH = 55;
  static constexpr int TRANSACTION_LENGTH_MIN_LENGTH = 1;
  static constexpr int TRANSACTION_LENGTH_MAX_LENGTH = 9;
  static constexpr int ORIGINAL_SERVER_VERSION_LENGTH = 4;
  static constexpr int IMMEDIATE_SERVER_VERSION_LENGTH = 4;
  static constexpr int FULL_SERVER_VERSION_LENGTH =
      ORIGINAL_SERVER_VERSION_LENGTH + IMMEDIATE_SERVER_VERSION_LENGTH;
  // Bits of a server version; the bit above says whether the original
  // version follows.
  static constexpr int ENCODED_SERVER_VERSION_LENGTH = 31;
  static constexpr int POST_HEADER_LENGTH =
      ENCODED_FLAG_LENGTH + ENCODED_SID_LENGTH + ENCODED_GNO_LENGTH +
      LOGICAL_TIMESTAMP_TYPECODE_LENGTH + LOGICAL_TIMESTAMP_LENGTH;
  static constexpr int MAX_DATA_LENGTH = FULL_COMMIT_TIMESTAMP_LENGTH +
                                         TRANSACTION_LENGTH_MAX_LENGTH +
                                         FULL_SERVER_VERSION_LENGTH;
  static constexpr int MAX_EVENT_LENGTH =
      LOG_EVENT_HEADER_LEN + POST_HEADER_LENGTH + MAX_DATA_LENGTH;
  static constexpr int64_t MIN_GNO = 1;
  static constexpr int64_t GNO_END = INT64_MAX;
  // The version a server that wrote no version field is taken to have.
  static constexpr uint32_t UNDEFINED_SERVER_VERSION = 999999;

  long long int last_committed;
  long long int sequence_number;
  bool may_have_sbr_stmts;
  unsigned long long int original_commit_timestamp;
  unsigned long long int immediate_commit_timestamp;
  bool has_commit_timestamps;
  unsigned long long int transaction_length;
  gtid_info gtid_info_struct;
  Uuid Uuid_parent_struct;
  uint32_t original_server_version;
  uint32_t immediate_server_version;

  // Decodes type 33 or 34 (the common header says which).
  Gtid_event(const char *buf, const Format_description_event *fde);
  ~Gtid_event() override = default;

  long long int get_last_committed() const { return last_committed; }
  long long int get_sequence_number() const { return sequence_number; }
  unsigned long long int get_trx_length() const { return transaction_length; }
  void set_trx_length(unsigned long long int length) {
    transaction_length = length;
  }
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_GTID_EVENT_H
