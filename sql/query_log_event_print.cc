// Printing of Query-shaped events: the session settings that changed since
// the last statement, then the statement.

#include <cstring>
#include <strings.h>

#include "m_ctype.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/event_print_helpers.h"
#include "sql/execute_load_query_log_event.h"
#include "sql/print_event_info.h"
#include "sql/query_log_event.h"

namespace {

// Header flags of a Query event.
constexpr uint16 LOG_EVENT_THREAD_SPECIFIC_F = 0x4;
constexpr uint16 LOG_EVENT_SUPPRESS_USE_F = 0x8;

// Session option bits of flags2 that are printed.
constexpr uint32 OPTION_AUTO_IS_NULL = 0x4000;
constexpr uint32 OPTION_NOT_AUTOCOMMIT = 0x80000;
constexpr uint32 OPTION_NO_FOREIGN_KEY_CHECKS = 0x4000000;
constexpr uint32 OPTION_RELAXED_UNIQUE_CHECKS = 0x8000000;

// SQL modes that 8.0.5 and later servers no longer know.
constexpr ulonglong sql_mode_removed_bits = 0x1003ff00;

// Statements that keep the default database even where the event says the
// database must not change.
bool is_transaction_keyword(const char *query, size_t q_len) {
  static const char *const keywords[] = {"SAVEPOINT", "ROLLBACK", "XA START",
                                         "XA END", "XA PREPARE", "XA COMMIT",
                                         "XA ROLLBACK"};
  if (strncmp(query, "BEGIN", q_len) == 0 ||
      strncmp(query, "COMMIT", q_len) == 0)
    return true;
  for (const char *keyword : keywords) {
    const size_t length = strlen(keyword);
    if (q_len >= length && strncasecmp(query, keyword, length) == 0)
      return true;
  }
  return false;
}

}  // namespace

void Query_log_event::print_query_header(IO_CACHE *file,
                                         PRINT_EVENT_INFO *info) const {
  const char *delimiter = info->delimiter;
  if (!info->short_form) {
    print_header(file, info, false);
    char xid_suffix[48] = "";
    if (ddl_xid != ~(uint64_t)0)
      snprintf(xid_suffix, sizeof(xid_suffix), "\tXid = %llu",
               static_cast<unsigned long long>(ddl_xid));
    my_b_printf(file, "\t%s\tthread_id=%llu\texec_time=%llu\terror_code=%d%s\n",
                get_type_str(), static_cast<ulonglong>(thread_id),
                static_cast<ulonglong>(exec_time), static_cast<int>(error_code),
                xid_suffix);
  }

  if (common_header->flags & LOG_EVENT_SUPPRESS_USE_F) {
    if (!is_transaction_keyword(query, q_len)) info->db[0] = '\0';
  } else if (db != nullptr) {
    // The name is taken as its db_len bytes: an empty name is not copied
    // out of the event, so the byte after it need not be a terminator.
    if (strlen(info->db) != db_len || memcmp(info->db, db, db_len) != 0) {
      memcpy(info->db, db, db_len);
      info->db[db_len] = '\0';
      if (db_len != 0) {
        char quoted[2 * 256 + 3];
        const size_t length =
            my_strmov_quoted_identifier_helper('`', quoted, db, db_len);
        quoted[length] = '\0';
        my_b_printf(file, "use %s%s\n", quoted, delimiter);
      }
    }
  }

  my_b_printf(file, "SET TIMESTAMP=%llu",
              static_cast<ulonglong>(common_header->when.tv_sec));
  if (common_header->when.tv_usec != 0)
    my_b_printf(file, ".%06d", static_cast<int>(common_header->when.tv_usec));
  my_b_printf(file, "%s\n", delimiter);

  if (!info->require_row_format &&
      (!info->thread_id_printed ||
       ((common_header->flags & LOG_EVENT_THREAD_SPECIFIC_F) &&
        thread_id != info->thread_id))) {
    my_b_printf(file, "SET @@session.pseudo_thread_id=%llu%s\n",
                static_cast<ulonglong>(thread_id), delimiter);
    info->thread_id_printed = true;
    info->thread_id = thread_id;
  }

  if (flags2_inited) {
    uint32 changed = ~0U;
    if (info->flags2_inited)
      changed = info->flags2 ^ flags2;
    else
      info->flags2_inited = true;
    if (changed != 0) {
      bool need_comma = false;
      write_text(file, "SET ", 4);
      print_set_option(file, changed, OPTION_NO_FOREIGN_KEY_CHECKS, ~flags2,
                       "@@session.foreign_key_checks", &need_comma);
      print_set_option(file, changed, OPTION_AUTO_IS_NULL, flags2,
                       "@@session.sql_auto_is_null", &need_comma);
      print_set_option(file, changed, OPTION_RELAXED_UNIQUE_CHECKS, ~flags2,
                       "@@session.unique_checks", &need_comma);
      print_set_option(file, changed, OPTION_NOT_AUTOCOMMIT, ~flags2,
                       "@@session.autocommit", &need_comma);
      my_b_printf(file, "%s\n", delimiter);
      info->flags2 = flags2;
    }
  }

  if (sql_mode_inited &&
      (sql_mode != info->sql_mode || !info->sql_mode_inited)) {
    my_b_printf(file, "SET @@session.sql_mode=%llu%s%s\n",
                static_cast<ulonglong>(sql_mode),
                (sql_mode & sql_mode_removed_bits) ? "/*!80005 &~0x1003ff00*/"
                                                   : "",
                delimiter);
    info->sql_mode = sql_mode;
    info->sql_mode_inited = true;
  }

  if (auto_increment_increment != info->auto_increment_increment ||
      auto_increment_offset != info->auto_increment_offset) {
    my_b_printf(file,
                "SET @@session.auto_increment_increment=%u, "
                "@@session.auto_increment_offset=%u%s\n",
                static_cast<uint>(auto_increment_increment),
                static_cast<uint>(auto_increment_offset), delimiter);
    info->auto_increment_increment = auto_increment_increment;
    info->auto_increment_offset = auto_increment_offset;
  }

  if (charset_inited &&
      (!info->charset_inited || memcmp(info->charset, charset, 6) != 0)) {
    const uchar *numbers = reinterpret_cast<const uchar *>(charset);
    const CHARSET_INFO *cs_info = get_charset(uint2korr(numbers), MF_REPORT);
    if (cs_info != nullptr)
      my_b_printf(file, "/*!\\C %s */%s\n", cs_info->csname, delimiter);
    my_b_printf(file,
                "SET @@session.character_set_client=%d,"
                "@@session.collation_connection=%d,"
                "@@session.collation_server=%d%s\n",
                static_cast<int>(uint2korr(numbers)),
                static_cast<int>(uint2korr(numbers + 2)),
                static_cast<int>(uint2korr(numbers + 4)), delimiter);
    memcpy(info->charset, charset, 6);
    info->charset_inited = true;
  }

  if (time_zone_len != 0) {
    // A name may have up to 255 bytes but the state keeps at most 192: a
    // longer one is printed whole every time and not remembered.
    const bool fits = time_zone_len < sizeof(info->time_zone_str);
    if (!fits || memcmp(info->time_zone_str, time_zone_str,
                        time_zone_len + 1) != 0) {
      write_text(file, "SET @@session.time_zone='", 25);
      write_text(file, time_zone_str, time_zone_len);
      my_b_printf(file, "'%s\n", delimiter);
      if (fits)
        memcpy(info->time_zone_str, time_zone_str, time_zone_len + 1);
      else
        info->time_zone_str[0] = '\0';
    }
  }

  if (lc_time_names_number != info->lc_time_names_number) {
    my_b_printf(file, "SET @@session.lc_time_names=%d%s\n",
                static_cast<int>(lc_time_names_number), delimiter);
    info->lc_time_names_number = lc_time_names_number;
  }

  if (charset_database_number != info->charset_database_number) {
    if (charset_database_number != 0)
      my_b_printf(file, "SET @@session.collation_database=%d%s\n",
                  static_cast<int>(charset_database_number), delimiter);
    else
      my_b_printf(file, "SET @@session.collation_database=DEFAULT%s\n",
                  delimiter);
    info->charset_database_number = charset_database_number;
  }

  if (explicit_defaults_ts != TERNARY_UNSET)
    my_b_printf(file, "SET @@session.explicit_defaults_for_timestamp=%d%s\n",
                explicit_defaults_ts == TERNARY_OFF ? 0 : 1, delimiter);

  if (default_collation_for_utf8mb4_number !=
      info->default_collation_for_utf8mb4_number) {
    if (default_collation_for_utf8mb4_number != 0)
      my_b_printf(file,
                  "/*!80011 SET @@session.default_collation_for_utf8mb4=%d*/"
                  "%s\n",
                  static_cast<int>(default_collation_for_utf8mb4_number),
                  delimiter);
    info->default_collation_for_utf8mb4_number =
        default_collation_for_utf8mb4_number;
  }

  // These two are compared with the state but never remembered in it.
  if (sql_require_primary_key != info->sql_require_primary_key)
    my_b_printf(file, "/*!80013 SET @@session.sql_require_primary_key=%d*/%s\n",
                static_cast<int>(sql_require_primary_key), delimiter);
  if (default_table_encryption != info->default_table_encryption)
    my_b_printf(file,
                "/*!80016 SET @@session.default_table_encryption=%d*/%s\n",
                static_cast<int>(default_table_encryption), delimiter);
}

void Query_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  IO_CACHE *const head = &info->head_cache;
  print_query_header(head, info);
  write_text(head, query, q_len);
  my_b_printf(head, "\n%s\n", info->delimiter);
}

void Execute_load_query_log_event::print(FILE *file,
                                         PRINT_EVENT_INFO *info) const {
  print(file, info, nullptr);
}

void Execute_load_query_log_event::print(FILE *, PRINT_EVENT_INFO *info,
                                         const char *local_fname) const {
  IO_CACHE *const head = &info->head_cache;
  print_query_header(head, info);
  if (local_fname != nullptr) {
    write_text(head, query, fn_pos_start);
    write_text(head, " LOCAL INFILE ", 14);
    pretty_print_str(head, local_fname, strlen(local_fname), false);
    if (dup_handling == LOAD_DUP_REPLACE) write_text(head, " REPLACE", 8);
    write_text(head, " INTO", 5);
    write_text(head, query + fn_pos_end, q_len - fn_pos_end);
  } else {
    write_text(head, query, q_len);
  }
  my_b_printf(head, "\n%s\n", info->delimiter);
  if (!info->short_form) my_b_printf(head, "# file_id: %d \n", file_id);
}
