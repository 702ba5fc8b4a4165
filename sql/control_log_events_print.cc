// Printing of the control events: commits and XA prepares, the end and
// rotation of a log, incidents, ignorable and unknown events, and the
// group-replication events.

#include <cstdio>
#include <cstring>

#include "my_sys.h"
#include "sql/ignorable_log_event.h"
#include "sql/incident_log_event.h"
#include "sql/print_event_info.h"
#include "sql/rotate_log_event.h"
#include "sql/stop_log_event.h"
#include "sql/transaction_context_log_event.h"
#include "sql/unknown_log_event.h"
#include "sql/view_change_log_event.h"
#include "sql/xid_log_event.h"

namespace {

// The texts of Transaction_context and View_change are cut at this length.
constexpr size_t context_text_size = 256;

// Lowercase hex of `length` bytes into `to`; returns the end.
char *write_lower_hex(char *to, const char *from, long long length) {
  // Each byte becomes two digits, high nibble first; for example 0xA5 gives "a5".
  static const char digits[] = "0123456789abcdef";
  for (long long i = 0; i < length; i++) {
    const unsigned char byte = static_cast<unsigned char>(from[i]);
    *to++ = digits[byte >> 4];
    *to++ = digits[byte & 0x0f];
  }
  return to;
}

// X'<gtrid>',X'<bqual>',<formatID>: the XID as XA statements name it.
void xid_text(const binary_log::XA_prepare_event::MY_XID &xid, char *to,
              size_t size) {
  // The gtrid is the first gtrid_length bytes of data and the bqual follows it directly. For
  // example, a gtrid "ab", an empty bqual and formatID 1 give X'6162',X'',1.
  char *pos = to;
  memcpy(pos, "X'", 2);
  pos = write_lower_hex(pos + 2, xid.data, xid.gtrid_length);
  memcpy(pos, "',X'", 4);
  pos = write_lower_hex(pos + 4, xid.data + xid.gtrid_length,
                        xid.bqual_length);
  *pos++ = '\'';
  // Bounded by the space left after the hex parts, so the format id is cut rather than overrunning
  // `to`.
  snprintf(pos, size - (pos - to), ",%llu",
           static_cast<unsigned long long>(xid.formatID));
}

}  // namespace

void Xid_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  IO_CACHE *const head = &info->head_cache;
  // In short form only the COMMIT statement is printed; the full form adds the event header and an
  // Xid comment line.
  if (!info->short_form) {
    print_header(head, info, false);
    my_b_printf(head, "\tXid = %llu\n", static_cast<ulonglong>(xid));
  }
  my_b_printf(head, "COMMIT%s\n", info->delimiter);
}

void XA_prepare_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  IO_CACHE *const head = &info->head_cache;
  // Both XID parts are at most 64 bytes (the decoder refuses more), so
  // their hex, the quotes and the format id fit.
  char xid[2 * MY_XIDDATASIZE + 40];
  xid_text(my_xid, xid, sizeof(xid));
  print_header(head, info, false);
  my_b_printf(head, "\tXA PREPARE %s\n", xid);
  // A one-phase prepare is printed as the XA COMMIT ... ONE PHASE statement that produced it; the
  // delimiter goes on its own line in both cases.
  if (one_phase)
    my_b_printf(head, "XA COMMIT %s ONE PHASE\n%s\n", xid, info->delimiter);
  else
    my_b_printf(head, "XA PREPARE %s\n%s\n", xid, info->delimiter);
}

void Stop_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  // Short form suppresses this event entirely; Unknown, Ignorable, Incident, Rotate and the two
  // group-replication events do the same.
  if (info->short_form) return;
  print_header(&info->head_cache, info, false);
  my_b_printf(&info->head_cache, "\tStop\n");
}

void Unknown_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  print_header(&info->head_cache, info, false);
  my_b_printf(&info->head_cache, "\n# %s", "Unknown event\n");
}

void Ignorable_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  print_header(&info->head_cache, info, false);
  my_b_printf(&info->head_cache, "\tIgnorable\n");
  my_b_printf(&info->head_cache, "# Unrecognized ignorable event\n");
}

void Incident_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  print_header(&info->head_cache, info, false);
  // The printed statement is marked by its own text as one that should raise a syntax error, so
  // replaying the output fails at the incident.
  my_b_printf(&info->head_cache,
              "\n# Incident: %s\nRELOAD DATABASE; # Shall generate syntax "
              "error\n",
              description());
}

void Rotate_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  IO_CACHE *const head = &info->head_cache;
  print_header(head, info, false);
  my_b_printf(head, "\tRotate to ");
  // The name is written as ident_len raw bytes and needs no terminator; without a name only the
  // position follows.
  if (new_log_ident != nullptr)
    my_b_write(head, reinterpret_cast<const uchar *>(new_log_ident),
               ident_len);
  my_b_printf(head, "  pos: %ld\n", static_cast<long>(pos));
}

size_t Transaction_context_log_event::to_string(char *buf, size_t len) const {
  const int n = snprintf(buf, len, "server_uuid=%s\tthread_id=%u",
                         server_uuid, thread_id);
  // snprintf returns the length it would have written, so the result is clamped to what the buffer
  // holds: with len 256 and 300 characters wanted it returns 255. A negative result or len 0 gives
  // 0.
  return n < 0 ? 0 : std::min(static_cast<size_t>(n), len == 0 ? 0 : len - 1);
}

void Transaction_context_log_event::print(FILE *,
                                          PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  char text[context_text_size];
  // The returned length is not needed: snprintf terminates the text even when it is cut at 255
  // characters.
  to_string(text, sizeof(text));
  print_header(&info->head_cache, info, false);
  my_b_printf(&info->head_cache, "Transaction_context: %s\n", text);
}

size_t View_change_log_event::to_string(char *buf, size_t len) const {
  // The view id fills its 40 bytes without a terminator when it is long.
  const int n = snprintf(buf, len, "view_id=%.*s",
                         static_cast<int>(ENCODED_VIEW_ID_MAX_LEN), view_id);
  return n < 0 ? 0 : std::min(static_cast<size_t>(n), len == 0 ? 0 : len - 1);
}

void View_change_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  if (info->short_form) return;
  char text[context_text_size];
  to_string(text, sizeof(text));
  print_header(&info->head_cache, info, false);
  my_b_printf(&info->head_cache, "View_change_log_event: %s\n", text);
}
