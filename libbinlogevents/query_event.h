#ifndef LIBBINLOGEVENTS_QUERY_EVENT_H
#define LIBBINLOGEVENTS_QUERY_EVENT_H

// The Query event (type 2): one SQL statement with the session context it
// ran in. Its layout is also the front of the Execute_load_query event.

#include <cstddef>
#include <cstdint>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

// Status-variable codes of a Query event; each is one byte followed by its
// value. The server writes them in growing order, so a code this reader
// does not know ends the scan of the block.
enum Query_event_status_vars {
  Q_FLAGS2_CODE = 0,
  Q_SQL_MODE_CODE = 1,
  Q_CATALOG_CODE = 2,
  Q_AUTO_INCREMENT = 3,
  Q_CHARSET_CODE = 4,
  Q_TIME_ZONE_CODE = 5,
  Q_CATALOG_NZ_CODE = 6,
  Q_LC_TIME_NAMES_CODE = 7,
  Q_CHARSET_DATABASE_CODE = 8,
  Q_TABLE_MAP_FOR_UPDATE_CODE = 9,
  Q_MASTER_DATA_WRITTEN_CODE = 10,
  Q_INVOKER = 11,
  Q_UPDATED_DB_NAMES = 12,
  Q_MICROSECONDS = 13,
  Q_COMMIT_TS = 14,
  Q_COMMIT_TS2 = 15,
  Q_EXPLICIT_DEFAULTS_FOR_TIMESTAMP = 16,
  Q_DDL_LOGGED_WITH_XID = 17,
  Q_DEFAULT_COLLATION_FOR_UTF8MB4 = 18,
  Q_SQL_REQUIRE_PRIMARY_KEY = 19,
  Q_DEFAULT_TABLE_ENCRYPTION = 20
};

// Post-header offsets.
constexpr unsigned int Q_THREAD_ID_OFFSET = 0;
constexpr unsigned int Q_EXEC_TIME_OFFSET = 4;
constexpr unsigned int Q_DB_LEN_OFFSET = 8;
constexpr unsigned int Q_ERR_CODE_OFFSET = 9;
constexpr unsigned int Q_STATUS_VARS_LEN_OFFSET = 11;
constexpr unsigned int QUERY_HEADER_MINIMAL_LEN = 11;
constexpr unsigned int QUERY_HEADER_LEN = 13;

// Longest status-variable block a server writes.
constexpr unsigned int MAX_SIZE_LOG_EVENT_STATUS = 3959;
// Databases a statement may name before the count becomes "many".
constexpr unsigned int MAX_DBS_IN_EVENT_MTS = 16;
constexpr unsigned int OVER_MAX_DBS_IN_EVENT_MTS = 254;
constexpr unsigned int NAME_LEN = 192;

class Query_event : public Binary_log_event {
 public:
  enum enum_ternary { TERNARY_UNSET = 0, TERNARY_OFF = 1, TERNARY_ON = 2 };

  const char *query = nullptr;
  const char *db = nullptr;
  const char *catalog = nullptr;
  const char *time_zone_str = nullptr;
  const char *user = nullptr;
  size_t user_len = 0;
  const char *host = nullptr;
  size_t host_len = 0;
  // Bytes after the post-header; once decoded, db_len + 1 + q_len.
  uint64_t data_len = 0;
  uint32_t thread_id = 0;
  uint32_t query_exec_time = 0;
  size_t db_len = 0;
  uint16_t error_code = 0;
  uint16_t status_vars_len = 0;
  size_t q_len = 0;
  bool flags2_inited = false;
  bool sql_mode_inited = false;
  bool charset_inited = false;
  uint32_t flags2 = 0;
  uint64_t sql_mode = 0;
  uint16_t auto_increment_increment = 1;
  uint16_t auto_increment_offset = 1;
  char charset[6]{};
  size_t time_zone_len = 0;
  size_t catalog_len = 0;
  uint16_t lc_time_names_number = 0;
  uint16_t charset_database_number = 0;
  uint64_t table_map_for_update = 0;
  enum_ternary explicit_defaults_ts = TERNARY_UNSET;
  unsigned char mts_accessed_dbs = OVER_MAX_DBS_IN_EVENT_MTS;
  // Only the first mts_accessed_dbs names are ever filled and read; left
  // uninitialised, since clearing its 3 KiB for every Query event costs
  // more than decoding the event.
  char mts_accessed_db_names[MAX_DBS_IN_EVENT_MTS][NAME_LEN];
  uint64_t ddl_xid = ~(uint64_t)0;
  uint16_t default_collation_for_utf8mb4_number = 0;
  uint8_t sql_require_primary_key = 0xff;
  uint8_t default_table_encryption = 0xff;

  // Decodes a Query-shaped event; `event_type` selects the post-header
  // length in the description (QUERY_EVENT or EXECUTE_LOAD_QUERY_EVENT).
  Query_event(const char *buf, const Format_description_event *fde,
              Log_event_type event_type);
  // An empty event of the given type (the base of built load-query events).
  explicit Query_event(Log_event_type type = QUERY_EVENT);
  // A type-2 event from values.
  Query_event(const char *query_arg, const char *catalog_arg,
              const char *db_arg, uint64_t query_length,
              unsigned long thread_id_arg, unsigned long long sql_mode_arg,
              unsigned long auto_increment_increment_arg,
              unsigned long auto_increment_offset_arg,
              unsigned int number, unsigned long long table_map_for_update_arg,
              int errcode);
  ~Query_event() override = default;

  // Copies catalog, time zone, user, host, database and query, each
  // terminated, into `dst` and points the fields at the copies. Returns 1
  // on success, 0 when `dst` is null, too small, or the lengths disagree.
  int fill_data_buf(unsigned char *dst, unsigned long len);

 private:
  void read_status_vars(unsigned long long end);
  void read_updated_db_names(unsigned long long end);
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_QUERY_EVENT_H
