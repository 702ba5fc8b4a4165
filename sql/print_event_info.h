#ifndef SQL_PRINT_EVENT_INFO_H
#define SQL_PRINT_EVENT_INFO_H

// The printing state carried from event to event while a program prints a
// log: the session settings already printed (so that each event prints only
// what changed), the printing options its owner chose, the table maps
// recorded for decoding rows, and the three caches that receive all output.

#include "my_inttypes.h"
#include "my_io_cache.h"
#include "sql/table_mapping.h"
#include "typelib.h"

enum enum_base64_output_mode {
  BASE64_OUTPUT_NEVER = 0,
  BASE64_OUTPUT_AUTO = 1,
  BASE64_OUTPUT_UNSPEC = 2,
  BASE64_OUTPUT_DECODE_ROWS = 3,
  BASE64_OUTPUT_MODE_COUNT = 4
};

// Checksum algorithm names by number: "NONE", "CRC32".
extern TYPELIB binlog_checksum_typelib;

struct PRINT_EVENT_INFO {
  char db[513];
  bool flags2_inited;
  uint32 flags2;
  bool sql_mode_inited;
  ulonglong sql_mode;
  ulong auto_increment_increment;
  ulong auto_increment_offset;
  bool charset_inited;
  char charset[6];
  char time_zone_str[193];
  uint32 lc_time_names_number;
  uint32 charset_database_number;
  uint32 default_collation_for_utf8mb4_number;
  uint8 sql_require_primary_key;
  uint32 thread_id;
  bool thread_id_printed;
  uint8 default_table_encryption;
  // The options below marked "owner" are the creator's to set.
  bool short_form = false;                     // owner
  enum_base64_output_mode base64_output_mode;  // owner may change
  bool skip_gtids = false;                     // owner
  bool printed_fd_event;
  my_off_t hexdump_from = 0;     // owner
  uint8 common_header_len = 19;  // owner
  char delimiter[16];
  uint verbose = 0;  // owner
  table_mapping m_table_map;
  table_mapping m_table_map_ignored;
  IO_CACHE head_cache;
  IO_CACHE body_cache;
  IO_CACHE footer_cache;
  bool have_unflushed_events;
  bool skipped_event_in_transaction;
  bool print_table_metadata = false;  // owner
  bool require_row_format = false;    // owner

  // Opens the three caches as temporary-file write caches; a cache that
  // could not be opened has been reported and is_valid() is false.
  PRINT_EVENT_INFO();
  PRINT_EVENT_INFO(const PRINT_EVENT_INFO &) = delete;
  PRINT_EVENT_INFO &operator=(const PRINT_EVENT_INFO &) = delete;
  // Closes the caches (their temporary files go with them); the table maps
  // delete the events they hold.
  ~PRINT_EVENT_INFO();

  bool is_valid() const {
    return my_b_inited(&head_cache) && my_b_inited(&body_cache) &&
           my_b_inited(&footer_cache);
  }
};

#endif  // SQL_PRINT_EVENT_INFO_H
