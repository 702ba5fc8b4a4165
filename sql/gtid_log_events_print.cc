// Printing of the GTID events: the identifier and logical clock that open
// a transaction, and the set of identifiers of the earlier logs.

#include <cstdio>
#include <cstring>
#include <ctime>

#include "my_sys.h"
#include "sql/gtid_log_event.h"
#include "sql/gtid_set.h"
#include "sql/previous_gtids_log_event.h"
#include "sql/print_event_info.h"
#include "sql/sid_map.h"

namespace {

// A commit timestamp (microseconds since the epoch) as local time, with
// its microseconds and time zone.
void commit_timestamp_text(unsigned long long value, char *text,
                           size_t size) {
  // Whole seconds are printed by strftime; the remainder is printed as six digits. For example,
  // 1500000 gives second 1 and ".500000".
  const time_t seconds = static_cast<time_t>(value / 1000000);
  struct tm local;
  // If the conversion fails, a zeroed struct is used so strftime still gets defined fields.
  if (localtime_r(&seconds, &local) == nullptr) memset(&local, 0, sizeof(local));
  size_t length = strftime(text, size, "%F %T", &local);
  length += snprintf(text + length, size - length, ".%06d",
                     static_cast<int>(value % 1000000));
  // The zone name is appended after the microseconds, in whatever room is left.
  strftime(text + length, size - length, " %Z", &local);
}

// Writes one comment line with the raw microsecond count and, in parentheses, its local-time text.
void print_commit_timestamp(IO_CACHE *head, const char *name,
                            unsigned long long value) {
  char text[96];
  char number[24];
  commit_timestamp_text(value, text, sizeof(text));
  snprintf(number, sizeof(number), "%lld", static_cast<long long>(value));
  my_b_printf(head, "# %s=%s (%s)\n", name, number, text);
}

}  // namespace

// Writes the prefix, then the specification's text for this event's uuid, then a closing quote and
// a zero. The returned length does not count the zero.
size_t Gtid_log_event::to_string(char *buf) const {
  char *p = buf;
  memcpy(p, SET_STRING_PREFIX, SET_STRING_PREFIX_LENGTH);
  p += SET_STRING_PREFIX_LENGTH;
  p += spec.to_string(&sid, p);
  *p++ = '\'';
  *p = '\0';
  return static_cast<size_t>(p - buf);
}

// The long form adds the common header and a tab-separated line of the logical clock and lengths.
// Both forms then print the timestamp comments, versioned SET statements for the original
// timestamp and both server versions, and finally the GTID_NEXT statement.
void Gtid_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  IO_CACHE *const head = &info->head_cache;
  if (!info->short_form) {
    print_header(head, info, false);
    my_b_printf(head,
                "\t%s\tlast_committed=%llu\tsequence_number=%llu\trbr_only=%s"
                "\toriginal_committed_timestamp=%llu"
                "\timmediate_commit_timestamp=%llu\ttransaction_length=%llu\n",
                get_event_type() == binary_log::GTID_LOG_EVENT
                    ? "GTID"
                    : "Anonymous_GTID",
                static_cast<ulonglong>(last_committed),
                static_cast<ulonglong>(sequence_number),
                may_have_sbr_stmts ? "no" : "yes",
                static_cast<ulonglong>(original_commit_timestamp),
                static_cast<ulonglong>(immediate_commit_timestamp),
                static_cast<ulonglong>(transaction_length));
  }
  // rbr_only is printed as "yes" exactly when may_have_sbr_stmts is false, and only then is the
  // isolation-level statement emitted.
  if (!may_have_sbr_stmts)
    my_b_printf(head,
                "/*!50718 SET TRANSACTION ISOLATION LEVEL READ COMMITTED*/%s\n",
                info->delimiter);
  print_commit_timestamp(head, "original_commit_timestamp",
                         original_commit_timestamp);
  print_commit_timestamp(head, "immediate_commit_timestamp",
                         immediate_commit_timestamp);

  // The original timestamp goes into the SET statement as a signed decimal.
  char number[24];
  snprintf(number, sizeof(number), "%lld",
           static_cast<long long>(original_commit_timestamp));
  my_b_printf(head, "/*!80001 SET @@session.original_commit_timestamp=%s*/%s\n",
              number, info->delimiter);
  my_b_printf(head, "/*!80014 SET @@session.original_server_version=%u*/%s\n",
              original_server_version, info->delimiter);
  my_b_printf(head, "/*!80014 SET @@session.immediate_server_version=%u*/%s\n",
              immediate_server_version, info->delimiter);

  // One extra byte beyond MAX_SET_STRING_LENGTH, the size that to_string asks its caller for.
  char gtid_next[MAX_SET_STRING_LENGTH + 1];
  to_string(gtid_next);
  my_b_printf(head, "%s%s\n", gtid_next, info->delimiter);
}

// Decodes the stored encoding into a temporary set, measures its text in `format`, and allocates
// exactly that many bytes plus one. Returns null when decoding or allocation fails; otherwise the
// caller frees the text with my_free.
char *Previous_gtids_log_event::get_str(
    size_t *length, const Gtid_set::String_format *format) const {
  // A map of its own: the identifiers of an old log are not numbered in
  // the process-wide map.
  Sid_map sid_map(nullptr);
  // A null lock means the set has no free-list mutex to create or take.
  Gtid_set set(&sid_map, nullptr);
  if (set.add_gtid_encoding(buf, buf_size) != RETURN_STATUS_OK) return nullptr;
  // One more byte for the terminating zero that to_string writes.
  const size_t size = set.get_string_length(format) + 1;
  char *text =
      static_cast<char *>(my_malloc(key_memory_log_event, size, MF_REPORT));
  if (text == nullptr) return nullptr;
  // No locking is requested, because the map belongs to this call alone.
  const size_t text_length = set.to_string(text, false, format);
  // The length is optional; print passes null.
  if (length != nullptr) *length = text_length;
  return text;
}

void Previous_gtids_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  IO_CACHE *const head = &info->head_cache;
  // When the text cannot be produced, nothing is printed, not even the header.
  char *text = get_str(nullptr, &Gtid_set::commented_string_format);
  if (text == nullptr) return;
  if (!info->short_form) {
    print_header(head, info, false);
    my_b_printf(head, "\tPrevious-GTIDs\n");
  }
  my_b_printf(head, "%s\n", text);
  my_free(text);
}
