/*
 * Sets up the printing state that carries from event to event. Every remembered session setting
 * starts as empty or as a sentinel, so the first event's values compare as changed and get
 * printed. The three output caches are opened here and closed in the destructor.
 */
#include "sql/print_event_info.h"

#include <cstring>

#include "my_sys.h"

namespace {
const char *checksum_names[] = {"NONE", "CRC32", nullptr};
unsigned int checksum_name_lengths[] = {4, 5, 0};

bool open_print_cache(IO_CACHE *cache) {
  return open_cached_file(cache, nullptr, nullptr, 0, MF_REPORT | MF_ALL_OR_FAIL);
}
}  // namespace

// The count of 2 matches the two names. The trailing null and zero end the name list and the
// length list, where 4 and 5 are the lengths of "NONE" and "CRC32".
TYPELIB binlog_checksum_typelib = {2, "", checksum_names,
                                   checksum_name_lengths};

PRINT_EVENT_INFO::PRINT_EVENT_INFO()
    : flags2_inited(false),
      flags2(0),
      sql_mode_inited(false),
      sql_mode(0),
      auto_increment_increment(0),
      auto_increment_offset(0),
      charset_inited(false),
      lc_time_names_number(~0U),
      charset_database_number(~0U),
      default_collation_for_utf8mb4_number(~0U),
      sql_require_primary_key(0xff),
      thread_id(0),
      thread_id_printed(false),
      default_table_encryption(0xff),
      base64_output_mode(BASE64_OUTPUT_UNSPEC),
      printed_fd_event(false),
      have_unflushed_events(false),
      skipped_event_in_transaction(false) {
  memset(db, 0, sizeof(db));
  memset(charset, 0, sizeof(charset));
  memset(time_zone_str, 0, sizeof(time_zone_str));
  strcpy(delimiter, ";");
  // A cache that fails to open is not reported back by the constructor itself; is_valid() is how
  // the owner finds out.
  open_print_cache(&head_cache);
  open_print_cache(&body_cache);
  open_print_cache(&footer_cache);
}

PRINT_EVENT_INFO::~PRINT_EVENT_INFO() {
  close_cached_file(&head_cache);
  close_cached_file(&body_cache);
  close_cached_file(&footer_cache);
}
