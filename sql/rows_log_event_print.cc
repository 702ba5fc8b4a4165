// Printing of rows events and of the statement text of Rows_query events.
// Their bodies go to the body cache as Base64, continuing the BINLOG
// statement that the table map opened; the statement's last rows event
// closes it.

#include <cstring>

#include "libbinlogevents/binlog_event.h"
#include "my_sys.h"
#include "sql/print_event_info.h"
#include "sql/rows_log_event.h"
#include "sql/rows_query_log_event.h"

void Rows_log_event::print_helper(FILE *, PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  const bool last_of_statement = (m_flags & STMT_END_F) != 0;
  print_header(&info->head_cache, info, !last_of_statement);
  my_b_printf(&info->head_cache, "\t%s: table id %llu%s\n", get_type_str(),
              static_cast<ulonglong>(m_table_id.id()),
              last_of_statement ? " flags: STMT_END_F" : "");
  print_base64(&info->body_cache, info, !last_of_statement);
}

void Rows_log_event::print_verbose(IO_CACHE *, PRINT_EVENT_INFO *) {
  // The rows are not decoded yet: verbose printing shows only the Base64
  // body of a rows event.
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
  if (info->short_form || info->verbose < 2 || m_rows_query == nullptr) return;
  char *text = my_strdup(key_memory_log_event, m_rows_query, MF_REPORT);
  if (text == nullptr) return;
  IO_CACHE *const head = &info->head_cache;
  print_header(head, info, true);
  my_b_printf(head, "\tRows_query\n");
  char *save = nullptr;
  for (char *line = strtok_r(text, "\n", &save); line != nullptr;
       line = strtok_r(nullptr, "\n", &save))
    my_b_printf(head, "# %s\n", line);
  my_free(text);
  print_base64(&info->body_cache, info, true);
}
