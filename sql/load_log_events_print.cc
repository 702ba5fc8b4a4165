// Printing of the blocks of LOAD DATA files; the statement that loads them
// is printed as a Query (Execute_load_query).

#include "sql/append_block_log_event.h"
#include "sql/delete_file_log_event.h"
#include "sql/print_event_info.h"

// Begin_load_query events print through this too, under their own type
// name.
void Append_block_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  print_header(&info->head_cache, info, false);
  my_b_printf(&info->head_cache, "\n#%s: file_id: %d  block_len: %d\n",
              get_type_str(), static_cast<int>(file_id),
              static_cast<int>(block_len));
}

void Delete_file_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  print_header(&info->head_cache, info, false);
  my_b_printf(&info->head_cache, "\n#Delete_file: file_id=%u\n",
              static_cast<uint>(file_id));
}
