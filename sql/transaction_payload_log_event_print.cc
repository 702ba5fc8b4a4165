#include "sql/print_event_info.h"
#include "sql/transaction_payload_log_event.h"

// The compressed events inside are not printed: only the payload's own
// description between the two markers.
void Transaction_payload_log_event::print(FILE *,
                                          PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  IO_CACHE *const head = &info->head_cache;
  print_header(head, info, false);
  const std::string description = to_string();
  my_b_printf(head, "\tTransaction_Payload\t%s\n", description.c_str());
  my_b_printf(head, "# Start of compressed events!\n");
  my_b_printf(head, "# End of compressed events!\n");
}
