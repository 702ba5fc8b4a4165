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
// When this flag is set, print_database forgets the remembered database instead of printing a use
// statement.
constexpr uint16 LOG_EVENT_SUPPRESS_USE_F = 0x8;

// Session option bits of flags2 that are printed.
constexpr uint32 OPTION_AUTO_IS_NULL = 0x4000;
// print_session_flags compares these bits with the last printed flags2. The NO_, NOT_ and RELAXED_
// bits are passed inverted because they record the off state.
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
  // strncmp is bounded by q_len and is case-sensitive here. So any prefix of BEGIN or COMMIT
  // matches, down to an empty query, while "BEGINX" does not.
  if (strncmp(query, "BEGIN", q_len) == 0 ||
      strncmp(query, "COMMIT", q_len) == 0)
    return true;
  for (const char *keyword : keywords) {
    const size_t length = strlen(keyword);
    // The length check keeps strncasecmp within q_len. A query such as "xa end 'x'" matches in any
    // case.
    if (q_len >= length && strncasecmp(query, keyword, length) == 0)
      return true;
  }
  return false;
}

// Each printer below compares one session setting of the event with the
// state and prints and remembers it when it changed.

void print_database(IO_CACHE *file, PRINT_EVENT_INFO *info,
                    const Query_log_event &event) {
  if (event.common_header->flags & LOG_EVENT_SUPPRESS_USE_F) {
    // Forgetting the database makes the next event that carries one print its use statement again.
    if (!is_transaction_keyword(event.query, event.q_len)) info->db[0] = '\0';
    return;
  }
  if (event.db == nullptr) return;
  // The name is taken as its db_len bytes: an empty name is not copied
  // out of the event, so the byte after it need not be a terminator.
  const size_t db_len = event.db_len;
  // The strlen check stops a remembered "testdb" from matching an event's "test", so that event
  // still prints a use statement.
  if (strlen(info->db) == db_len && memcmp(info->db, event.db, db_len) == 0)
    return;
  memcpy(info->db, event.db, db_len);
  info->db[db_len] = '\0';
  // An empty name clears the state but prints nothing.
  if (db_len == 0) return;
  // The size 2*256+3 leaves room for a name whose every byte is doubled, plus two quote characters
  // and a terminator.
  char quoted[2 * 256 + 3];
  const size_t length =
      my_strmov_quoted_identifier_helper('`', quoted, event.db, db_len);
  quoted[length] = '\0';
  my_b_printf(file, "use %s%s\n", quoted, info->delimiter);
}

void print_timestamp_setting(IO_CACHE *file, PRINT_EVENT_INFO *info,
                             const Query_log_event &event) {
  const binary_log::Log_event_header *header = event.common_header;
  // The timestamp is printed for every event, whether or not it changed, and microseconds appear
  // only when nonzero. For example, 1000 seconds and 5 microseconds give SET
  // TIMESTAMP=1000.000005.
  my_b_printf(file, "SET TIMESTAMP=%llu",
              static_cast<ulonglong>(header->when.tv_sec));
  if (header->when.tv_usec != 0)
    my_b_printf(file, ".%06d", static_cast<int>(header->when.tv_usec));
  my_b_printf(file, "%s\n", info->delimiter);
}

void print_pseudo_thread_id(IO_CACHE *file, PRINT_EVENT_INFO *info,
                            const Query_log_event &event) {
  // Output restricted to row format omits the pseudo thread id entirely.
  if (info->require_row_format) return;
  // After the first print, only a thread-specific event with a different id prints it again. An
  // event that is not thread-specific never reprints it, even when its id is new.
  if (info->thread_id_printed &&
      !((event.common_header->flags & LOG_EVENT_THREAD_SPECIFIC_F) &&
        event.thread_id != info->thread_id))
    return;
  my_b_printf(file, "SET @@session.pseudo_thread_id=%llu%s\n",
              static_cast<ulonglong>(event.thread_id), info->delimiter);
  info->thread_id_printed = true;
  info->thread_id = event.thread_id;
}

void print_session_flags(IO_CACHE *file, PRINT_EVENT_INFO *info,
                         const Query_log_event &event) {
  if (!event.flags2_inited) return;
  const uint32 flags2 = event.flags2;
  // With no earlier flags every bit counts as changed, so all four options print the first time.
  uint32 changed = ~0U;
  if (info->flags2_inited)
    changed = info->flags2 ^ flags2;
  else
    info->flags2_inited = true;
  // Equal flags print nothing. For example, a remembered 0x80000 and an event value of 0 give
  // changed 0x80000, so only the autocommit option is printed.
  if (changed == 0) return;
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
  my_b_printf(file, "%s\n", info->delimiter);
  info->flags2 = flags2;
}

void print_sql_mode(IO_CACHE *file, PRINT_EVENT_INFO *info,
                    const Query_log_event &event) {
  if (!event.sql_mode_inited) return;
  // The equality skip applies only once a mode has been remembered, so the first event's mode
  // always prints, even 0.
  if (event.sql_mode == info->sql_mode && info->sql_mode_inited) return;
  // Modes that carry removed bits get a conditional comment that only servers at or above that
  // version execute.
  my_b_printf(file, "SET @@session.sql_mode=%llu%s%s\n",
              static_cast<ulonglong>(event.sql_mode),
              (event.sql_mode & sql_mode_removed_bits)
                  ? "/*!80005 &~0x1003ff00*/"
                  : "",
              info->delimiter);
  info->sql_mode = event.sql_mode;
  info->sql_mode_inited = true;
}

void print_auto_increment(IO_CACHE *file, PRINT_EVENT_INFO *info,
                          const Query_log_event &event) {
  // The increment and the offset are compared and printed as a pair. Because the state starts at 0
  // and 0, an event carrying those values prints nothing.
  if (event.auto_increment_increment == info->auto_increment_increment &&
      event.auto_increment_offset == info->auto_increment_offset)
    return;
  my_b_printf(file,
              "SET @@session.auto_increment_increment=%u, "
              "@@session.auto_increment_offset=%u%s\n",
              static_cast<uint>(event.auto_increment_increment),
              static_cast<uint>(event.auto_increment_offset), info->delimiter);
  info->auto_increment_increment = event.auto_increment_increment;
  info->auto_increment_offset = event.auto_increment_offset;
}

void print_character_sets(IO_CACHE *file, PRINT_EVENT_INFO *info,
                          const Query_log_event &event) {
  if (!event.charset_inited) return;
  // The six bytes are three 2-byte numbers: the client character set, the connection collation and
  // the server collation. They are compared as one block.
  if (info->charset_inited && memcmp(info->charset, event.charset, 6) == 0)
    return;
  const uchar *numbers = reinterpret_cast<const uchar *>(event.charset);
  // The client number is also looked up. A known set has its name printed first as a \C line; an
  // unknown one still gets the SET line.
  const CHARSET_INFO *cs_info = get_charset(uint2korr(numbers), MF_REPORT);
  if (cs_info != nullptr)
    my_b_printf(file, "/*!\\C %s */%s\n", cs_info->csname, info->delimiter);
  my_b_printf(file,
              "SET @@session.character_set_client=%d,"
              "@@session.collation_connection=%d,"
              "@@session.collation_server=%d%s\n",
              static_cast<int>(uint2korr(numbers)),
              static_cast<int>(uint2korr(numbers + 2)),
              static_cast<int>(uint2korr(numbers + 4)), info->delimiter);
  memcpy(info->charset, event.charset, 6);
  info->charset_inited = true;
}

void print_time_zone(IO_CACHE *file, PRINT_EVENT_INFO *info,
                     const Query_log_event &event) {
  const size_t length = event.time_zone_len;
  // An event without a time zone prints nothing and leaves the remembered zone untouched.
  if (length == 0) return;
  // A name may have up to 255 bytes but the state keeps at most 192: a
  // longer one is printed whole every time and not remembered.
  const bool fits = length < sizeof(info->time_zone_str);
  // The comparison includes the terminator, so an event's "UTC" does not match a remembered
  // "UTC+1".
  if (fits && memcmp(info->time_zone_str, event.time_zone_str, length + 1) == 0)
    return;
  write_text(file, "SET @@session.time_zone='", 25);
  write_text(file, event.time_zone_str, length);
  my_b_printf(file, "'%s\n", info->delimiter);
  // Emptying the state for an oversized name means the name that follows it compares as changed.
  if (fits)
    memcpy(info->time_zone_str, event.time_zone_str, length + 1);
  else
    info->time_zone_str[0] = '\0';
}

void print_lc_time_names(IO_CACHE *file, PRINT_EVENT_INFO *info,
                         const Query_log_event &event) {
  // This printer and the next two start from the ~0U sentinel, so the first event prints its
  // number unless it equals that value.
  if (event.lc_time_names_number == info->lc_time_names_number) return;
  my_b_printf(file, "SET @@session.lc_time_names=%d%s\n",
              static_cast<int>(event.lc_time_names_number), info->delimiter);
  info->lc_time_names_number = event.lc_time_names_number;
}

void print_collation_database(IO_CACHE *file, PRINT_EVENT_INFO *info,
                              const Query_log_event &event) {
  if (event.charset_database_number == info->charset_database_number) return;
  // A zero number prints DEFAULT instead of a number.
  if (event.charset_database_number != 0)
    my_b_printf(file, "SET @@session.collation_database=%d%s\n",
                static_cast<int>(event.charset_database_number),
                info->delimiter);
  else
    my_b_printf(file, "SET @@session.collation_database=DEFAULT%s\n",
                info->delimiter);
  info->charset_database_number = event.charset_database_number;
}

void print_default_collation_for_utf8mb4(IO_CACHE *file,
                                         PRINT_EVENT_INFO *info,
                                         const Query_log_event &event) {
  const uint32 number = event.default_collation_for_utf8mb4_number;
  if (number == info->default_collation_for_utf8mb4_number) return;
  // Zero updates the state without printing anything.
  if (number != 0)
    my_b_printf(file,
                "/*!80011 SET @@session.default_collation_for_utf8mb4=%d*/"
                "%s\n",
                static_cast<int>(number), info->delimiter);
  info->default_collation_for_utf8mb4_number = number;
}

void print_explicit_defaults_for_timestamp(IO_CACHE *file,
                                           PRINT_EVENT_INFO *info,
                                           const Query_log_event &event) {
  // Nothing in the state remembers this setting, so every event that sets it prints it. Any value
  // other than TERNARY_OFF prints 1.
  if (event.explicit_defaults_ts == Query_log_event::TERNARY_UNSET) return;
  my_b_printf(file, "SET @@session.explicit_defaults_for_timestamp=%d%s\n",
              event.explicit_defaults_ts == Query_log_event::TERNARY_OFF ? 0
                                                                         : 1,
              info->delimiter);
}

// These two are compared with the state but never remembered in it.
void print_table_requirements(IO_CACHE *file, PRINT_EVENT_INFO *info,
                              const Query_log_event &event) {
  // The state stays at its initial 0xff, so every event with another value prints this line again.
  if (event.sql_require_primary_key != info->sql_require_primary_key)
    my_b_printf(file, "/*!80013 SET @@session.sql_require_primary_key=%d*/%s\n",
                static_cast<int>(event.sql_require_primary_key),
                info->delimiter);
  if (event.default_table_encryption != info->default_table_encryption)
    my_b_printf(file,
                "/*!80016 SET @@session.default_table_encryption=%d*/%s\n",
                static_cast<int>(event.default_table_encryption),
                info->delimiter);
}

using Setting_printer = void (*)(IO_CACHE *, PRINT_EVENT_INFO *,
                                 const Query_log_event &);

// In the order of the printout.
constexpr Setting_printer setting_printers[] = {
    print_database,
    print_timestamp_setting,
    print_pseudo_thread_id,
    print_session_flags,
    print_sql_mode,
    print_auto_increment,
    print_character_sets,
    print_time_zone,
    print_lc_time_names,
    print_collation_database,
    print_explicit_defaults_for_timestamp,
    print_default_collation_for_utf8mb4,
    print_table_requirements,
};

}  // namespace

void Query_log_event::print_query_header(IO_CACHE *file,
                                         PRINT_EVENT_INFO *info) const {
  // Short form drops the comment line but still prints the changed settings.
  if (!info->short_form) {
    print_header(file, info, false);
    char xid_suffix[48] = "";
    // A ddl_xid of ~0 adds no Xid field.
    if (ddl_xid != ~(uint64_t)0)
      snprintf(xid_suffix, sizeof(xid_suffix), "\tXid = %llu",
               static_cast<unsigned long long>(ddl_xid));
    my_b_printf(file, "\t%s\tthread_id=%llu\texec_time=%llu\terror_code=%d%s\n",
                get_type_str(), static_cast<ulonglong>(thread_id),
                static_cast<ulonglong>(exec_time), static_cast<int>(error_code),
                xid_suffix);
  }
  // The printers run in table order on every call, so the use statement comes before the
  // timestamp, and each printer updates the state before the next one runs.
  for (const Setting_printer print_setting : setting_printers)
    print_setting(file, info, *this);
}

void Query_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  // All output goes to head_cache, and the FILE argument is ignored.
  IO_CACHE *const head = &info->head_cache;
  print_query_header(head, info);
  // The query is written by its length, followed by a line holding only the delimiter.
  write_text(head, query, q_len);
  my_b_printf(head, "\n%s\n", info->delimiter);
}

void Execute_load_query_log_event::print(FILE *file,
                                         PRINT_EVENT_INFO *info) const {
  // Without a local file name the query is printed exactly as stored.
  print(file, info, nullptr);
}

void Execute_load_query_log_event::print(FILE *, PRINT_EVENT_INFO *info,
                                         const char *local_fname) const {
  IO_CACHE *const head = &info->head_cache;
  print_query_header(head, info);
  // The stored bytes from fn_pos_start up to fn_pos_end are replaced by LOCAL INFILE, the quoted
  // local name, REPLACE when dup_handling is LOAD_DUP_REPLACE, and INTO. For example, with
  // fn_pos_start 10 and fn_pos_end 40, bytes 0 to 9 and 40 onward are kept.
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
  // The file id comment line follows the delimiter, outside the statement.
  if (!info->short_form) my_b_printf(head, "# file_id: %d \n", file_id);
}
