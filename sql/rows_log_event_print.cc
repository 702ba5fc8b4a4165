// Printing of rows events and of the statement text of Rows_query events.
// Their bodies go to the body cache as Base64, continuing the BINLOG
// statement that the table map opened; the statement's last rows event
// closes it. In verbose mode each row is also written decoded, as "###"
// comment lines; every read of a row image stays inside the event.

#include <cstdio>
#include <cstring>
#include <string>

#include "field_types.h"
#include "libbinlogevents/binlog_event.h"
#include "my_sys.h"
#include "sql/event_print_helpers.h"
#include "sql/log_event_print_value.h"
#include "sql/print_event_info.h"
#include "sql/rows_log_event.h"
#include "sql/rows_query_log_event.h"
#include "sql/table_def.h"
#include "sql/table_map_log_event.h"

// Nothing is printed in short form; otherwise the header line goes to the head cache and the
// Base64 body to the body cache.
void Rows_log_event::print_helper(FILE *, PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  // Only the statement's last rows event carries STMT_END_F; for every other event the third
  // argument of both print calls is true.
  const bool last_of_statement = (m_flags & STMT_END_F) != 0;
  print_header(&info->head_cache, info, !last_of_statement);
  my_b_printf(&info->head_cache, "\t%s: table id %llu%s\n", get_type_str(),
              static_cast<ulonglong>(m_table_id.id()),
              last_of_statement ? " flags: STMT_END_F" : "");
  print_base64(&info->body_cache, info, !last_of_statement);
}

namespace {

// Bit 1 of the value options of a partial update's after image: JSON
// columns may hold diffs instead of whole values.
constexpr ulonglong PARTIAL_JSON_UPDATES = 1;
// Size of the buffer that log_event_print_value fills with a column's type description, shown at
// verbose level 2 and above.
constexpr size_t TYPESTR_LENGTH = 64;

// The texts of one kind of rows event.
struct Row_print_texts {
  const char *operation;
  const char *first_clause;
  enum_row_image_type first_image;
};

// Any type other than write or update prints as a delete.
Row_print_texts texts_of(binary_log::Log_event_type general_type) {
  switch (general_type) {
    case binary_log::WRITE_ROWS_EVENT:
      return {"INSERT INTO", "### SET\n", enum_row_image_type::WRITE_AI};
    case binary_log::UPDATE_ROWS_EVENT:
      return {"UPDATE", "### WHERE\n", enum_row_image_type::UPDATE_BI};
    default:
      return {"DELETE FROM", "### WHERE\n", enum_row_image_type::DELETE_BI};
  }
}

bool bit_is_set(const uchar *bits, size_t index) {
  // Bits count from the least significant bit of each byte: index 10 reads bit 2 of byte 1.
  return (bits[index / 8] >> (index % 8)) & 1;
}

// The error text of a row part that runs past the event.
void part_too_long(IO_CACHE *file, const char *part, size_t needed,
                   size_t left) {
  my_b_printf(file,
              "***Corrupted replication event was detected: %s needs %u "
              "bytes, but there are only %u bytes left of the event. Not "
              "printing the row***\n",
              part, (uint)needed, (uint)left);
}

// The identifier in backquotes, inner backquotes doubled.
std::string quoted_identifier(const std::string &name) {
  // The buffer has room for every character doubled, plus two backquotes and a terminator. The
  // string is then cut to the length the helper returns, so a`b becomes `a``b` of 6 characters.
  std::string quoted(2 * name.size() + 3, '\0');
  quoted.resize(
      my_strmov_quoted_identifier_helper('`', &quoted[0], name.data(),
                                         name.size()));
  return quoted;
}

void print_extra_row_info(IO_CACHE *file,
                          const binary_log::Rows_event::Extra_row_info &info,
                          bool is_update) {
  if (info.get_partition_id() == binary_log::Rows_event::Extra_row_info::UNDEFINED)
    return;
  // Updates show a source and a target partition; other kinds show only the partition.
  if (is_update)
    my_b_printf(file,
                "### Extra row info for partitioning: source_partition: %d "
                "target_partition: %d",
                info.get_source_partition_id(), info.get_partition_id());
  else
    my_b_printf(file, "### Extra row info for partitioning: partition: %u",
                (uint)info.get_partition_id());
  write_text(file, "\n");
}

// False when the NDB information is too short to print, which ends the
// event's printout.
bool print_extra_row_ndb_info(
    IO_CACHE *file, const binary_log::Rows_event::Extra_row_info &info) {
  const uchar *ndb = info.get_ndb_info();
  if (ndb == nullptr) return true;
  const int length = info.get_ndb_length();
  // The first two bytes are a header, byte 1 holding the data format; what follows, length - 2
  // bytes, is printed as hex.
  if (length < 2) {
    write_text(file,
               "***Error: The number of extra_row_ndb_info is smaller than the "
               "minimum acceptable value.\n");
    return false;
  }
  my_b_printf(file, "### Extra row ndb info: data_format: %u, len: %u, ",
              (uint)ndb[1], (uint)(length - 2));
  // 2 * length + 3 chars hold the 2 * (length - 2) hex digits and the terminator with room to
  // spare.
  std::string hex(2 * (size_t)length + 3, '\0');
  str_to_hex(&hex[0], reinterpret_cast<const char *>(ndb + 2),
             (size_t)length - 2);
  my_b_printf(file, "data: %s\n", hex.c_str());
  return true;
}

}  // namespace

void Rows_log_event::print_verbose(IO_CACHE *file, PRINT_EVENT_INFO *info) {
  const binary_log::Log_event_type general_type = get_general_type_code();
  const bool is_update = general_type == binary_log::UPDATE_ROWS_EVENT;
  const Row_print_texts texts = texts_of(general_type);
  // NDB and partition info come before the rows; too-short NDB info stops the event's printout
  // here.
  if (!print_extra_row_ndb_info(file, m_extra_row_info)) return;
  print_extra_row_info(file, m_extra_row_info, is_update);

  // Rows are decoded with the column types of the table map event recorded earlier for this table
  // id; without one no row can be read.
  Table_map_log_event *map = info->m_table_map.get_table(m_table_id.id());
  if (map == nullptr) {
    char id[24];
    snprintf(id, sizeof(id), "%lld", (long long)m_table_id.id());
    my_b_printf(file, "### Row event for unknown table #%s", id);
    return;
  }
  table_def td(map->m_coltype, (ulong)map->m_colcnt, map->m_field_metadata,
               (int)map->m_field_metadata_size, map->m_null_bits,
               map->m_flags);
  const uchar *row = get_rows_buf();
  // A write event with no row bytes prints a single empty insert, with the names unquoted.
  if (general_type == binary_log::WRITE_ROWS_EVENT && row == get_rows_end()) {
    my_b_printf(file, "### INSERT INTO `%s`.`%s` VALUES ()\n",
                map->get_db_name().c_str(), map->get_table_name().c_str());
    return;
  }
  // Names are quoted once, outside the loop over rows.
  const std::string db = quoted_identifier(map->get_db_name());
  const std::string table = quoted_identifier(map->get_table_name());
  while (row < get_rows_end()) {
    my_b_printf(file, "### %s %s.%s\n", texts.operation, db.c_str(),
                table.c_str());
    size_t used = print_verbose_one_row(
        file, &td, info, get_cols(), row,
        reinterpret_cast<const uchar *>(texts.first_clause),
        texts.first_image);
    // A return of 0 means the rest of the row data cannot be located, so the whole event stops.
    if (used == 0) return;
    row += used;
    // Only updates carry a second, after image right behind each before image.
    if (!is_update) continue;
    used = print_verbose_one_row(file, &td, info, get_cols_ai(), row,
                                 reinterpret_cast<const uchar *>("### SET\n"),
                                 enum_row_image_type::UPDATE_AI);
    if (used == 0) return;
    row += used;
  }
}

size_t Rows_log_event::print_verbose_one_row(
    IO_CACHE *file, table_def *td, PRINT_EVENT_INFO *info,
    const MY_BITMAP *cols_bitmap, const uchar *value, const uchar *prefix,
    enum_row_image_type row_image_type) {
  const uchar *const end = get_rows_end();
  const uchar *pos = value;
  const uchar *partial_bits = nullptr;
  // A partial update's after image starts with packed value options. When JSON diffs are on, a
  // bitmap follows with one bit per JSON column of the table, so 9 JSON columns take (9 + 7) / 8 =
  // 2 bytes.
  if (common_header->type_code == binary_log::PARTIAL_UPDATE_ROWS_EVENT &&
      row_image_type == enum_row_image_type::UPDATE_AI) {
    size_t left = (size_t)(end - pos);
    ulonglong options;
    // True means the packed integer could not be read from the bytes left.
    if (net_field_length_checked(&pos, &left, &options)) {
      write_text(file,
                 "*** Error reading binlog_row_value_options from "
                 "Partial_update_rows_log_event\n");
      return 0;
    }
    if (options & PARTIAL_JSON_UPDATES) {
      const size_t size = ((size_t)td->json_column_count() + 7) / 8;
      if (size > left) {
        part_too_long(file, "the partial JSON bitmap", size, left);
        return 0;
      }
      partial_bits = pos;
      pos += size;
    }
  }

  // Columns beyond the event's bitmap are not in the row, however many the
  // table has.
  const size_t null_bytes = (bitmap_bits_set(cols_bitmap) + 7) / 8;
  // Example: 10 columns present need (10 + 7) / 8 = 2 null bytes, which must fit before any value
  // is read.
  if (null_bytes > (size_t)(end - pos)) {
    part_too_long(file, "the null bitmap", null_bytes, (size_t)(end - pos));
    return 0;
  }
  const uchar *const null_bits = pos;
  pos += null_bytes;
  // The prefix is written only after the bitmaps are known to fit.
  write_text(file, reinterpret_cast<const char *>(prefix));

  size_t present = 0, json_column = 0;
  for (ulong i = 0; i < td->size(); i++) {
    bool is_partial = false;
    // The partial bitmap counts every JSON column of the table, so the counter advances before
    // absent columns are skipped.
    if (partial_bits != nullptr && td->type(i) == MYSQL_TYPE_JSON)
      is_partial = bit_is_set(partial_bits, json_column++);
    if (i >= cols_bitmap->n_bits || !bitmap_is_set(cols_bitmap, (uint)i))
      continue;
    // Null bits are indexed by position among present columns, not by column number.
    const bool is_null = bit_is_set(null_bits, present++);
    my_b_printf(file, "###   @%d=", (int)(i + 1));
    size_t size = 0;
    if (!is_null) {
      // calc_field_size is told how many bytes remain; the result is checked anyway before any
      // value is read.
      size = td->calc_field_size((uint)i, pos, (size_t)(end - pos));
      if (size > (size_t)(end - pos)) {
        my_b_printf(file,
                    "***Corrupted replication event was detected: field size "
                    "is set to %u, but there are only %u bytes left of the "
                    "event. Not printing the value***\n",
                    (uint)size, (uint)(end - pos));
        return 0;
      }
    }
    char col_name[32];
    snprintf(col_name, sizeof(col_name), "@%lu", (unsigned long)(i + 1));
    const uint meta = td->field_metadata((uint)i);
    char typestr[TYPESTR_LENGTH] = "";
    // A null value passes no pointer and uses no row bytes; a return of 0 ends the event's
    // printout.
    const size_t used = log_event_print_value(
        file, is_null ? nullptr : pos, td->type(i), meta, typestr,
        sizeof(typestr), col_name, is_partial, size);
    if (used == 0) return 0;
    if (!is_null) pos += used;
    if (info->verbose > 1)
      my_b_printf(file, " /* %s meta=%d nullable=%d is_null=%d */", typestr,
                  (int)meta, td->maybe_null((uint)i) ? 1 : 0, is_null ? 1 : 0);
    write_text(file, "\n");
  }
  // The bytes used by this image, from the start of any value options to the end of its last
  // value.
  return (size_t)(pos - value);
}

void Write_rows_log_event::print(FILE *file, PRINT_EVENT_INFO *info) const {
  print_helper(file, info);
}

void Update_rows_log_event::print(FILE *file, PRINT_EVENT_INFO *info) const {
  print_helper(file, info);
}

void Delete_rows_log_event::print(FILE *file, PRINT_EVENT_INFO *info) const {
  print_helper(file, info);
}

void Rows_query_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  // The statement text is printed only at verbose level 2 or above, outside short form, and when
  // the event holds text.
  if (info->short_form || info->verbose < 2 || m_rows_query == nullptr) return;
  // strtok_r writes into the text it splits, so it works on a copy; if the copy cannot be made
  // nothing is printed.
  char *text = my_strdup(key_memory_log_event, m_rows_query, MF_REPORT);
  if (text == nullptr) return;
  IO_CACHE *const head = &info->head_cache;
  print_header(head, info, true);
  my_b_printf(head, "\tRows_query\n");
  char *save = nullptr;
  // Each line of the statement becomes a "# " comment line; empty lines vanish, since strtok_r
  // skips runs of newlines.
  for (char *line = strtok_r(text, "\n", &save); line != nullptr;
       line = strtok_r(nullptr, "\n", &save))
    my_b_printf(head, "# %s\n", line);
  my_free(text);
  print_base64(&info->body_cache, info, true);
}
