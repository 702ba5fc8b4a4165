#include "libbinlogevents/rotate_event.h"

#include <cstring>

#include "libbinlogevents/format_description_event.h"
#include "my_sys.h"

namespace binary_log {

namespace {
// Longest name kept: a file-name buffer less its terminator.
constexpr size_t MAX_IDENT_LEN = 511;
}  // namespace

Rotate_event::Rotate_event(const char *new_log_ident_arg, size_t ident_len_arg,
                           unsigned int flags_arg, uint64_t pos_arg)
    : Binary_log_event(ROTATE_EVENT),
      new_log_ident(new_log_ident_arg),
      ident_len(ident_len_arg ? ident_len_arg : strlen(new_log_ident_arg)),
      flags(flags_arg),
      pos(pos_arg) {}

Rotate_event::Rotate_event(const char *buf, const Format_description_event *fde)
    : Binary_log_event(&buf, fde),
      new_log_ident(nullptr),
      ident_len(0),
      flags(DUP_NAME),
      pos(0) {
  if (!header()->get_is_valid()) return;

  if (fde->get_post_header_len(ROTATE_EVENT) != 0) {
    pos = m_reader.read<uint64_t>();
    if (m_reader.has_error()) {
      header()->set_is_valid(false);
      return;
    }
  } else {
    // Logs older than version 4 had no position: the next log starts at 4.
    pos = 4;
  }

  // The footer already took the checksum out of the readable range.
  size_t length = m_reader.available_to_read();
  if (length == 0) {
    m_reader.set_error("Event is smaller than expected");
    header()->set_is_valid(false);
    return;
  }
  if (length > MAX_IDENT_LEN) length = MAX_IDENT_LEN;
  const char *name = m_reader.ptr(length);
  if (name != nullptr) {
    new_log_ident = my_strndup(key_memory_log_event, name, length, MF_REPORT);
    ident_len = length;
    if (new_log_ident == nullptr && !m_reader.has_error())
      m_reader.set_error("Invalid binary log file name in Rotate event");
  }
  header()->set_is_valid(!m_reader.has_error());
}

Rotate_event::~Rotate_event() {
  if (flags & DUP_NAME) my_free(const_cast<char *>(new_log_ident));
}

}  // namespace binary_log
