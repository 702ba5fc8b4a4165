/*
 * Builds Rotate events, which name a log file and a position in it, either from a given name for
 * writing or by decoding a buffer, and writes them. The writing constructor marks the event
 * invalid when it ends up with no name, and marks relay-log rotations with the relay flag.
 */
#include "sql/rotate_log_event.h"

#include <cstring>

#include "my_byteorder.h"
#include "my_sys.h"

Rotate_log_event::Rotate_log_event(const char *new_log_ident_arg,
                                   size_t ident_len_arg, ulonglong pos_arg,
                                   uint flags_arg)
    : binary_log::Rotate_event(new_log_ident_arg, ident_len_arg, flags_arg,
                               pos_arg),
      Log_event(header(), footer(), Log_event::EVENT_NO_CACHE,
                Log_event::EVENT_IMMEDIATE_LOGGING) {
  if (ident_len == 0) ident_len = strlen(new_log_ident_arg);
  if (flags & DUP_NAME)
    new_log_ident = my_strndup(key_memory_log_event, new_log_ident_arg,
                               ident_len, MF_REPORT);
  common_header->set_is_valid(new_log_ident != nullptr);
  if (flags & RELAY_LOG) common_header->flags |= binary_log::LOG_EVENT_RELAY_LOG_F;
}

Rotate_log_event::Rotate_log_event(
    const char *buf, const binary_log::Format_description_event *fde)
    : binary_log::Rotate_event(buf, fde), Log_event(header(), footer()) {}

bool Rotate_log_event::write(Basic_ostream *ostream) {
  uchar position[8];
  int8store(position, pos);
  // The body length passed to write_header is ident_len + 8, as get_data_size reports; the chain
  // stops at the first write that fails and returns true.
  return write_header(ostream, ident_len + 8) ||
         wrapper_my_b_safe_write(ostream, position, sizeof(position)) ||
         wrapper_my_b_safe_write(ostream,
                                 reinterpret_cast<const uchar *>(new_log_ident),
                                 ident_len) ||
         write_footer(ostream);
}
