/*
 * Decodes Query events into an object whose texts are terminated copies. It classifies the
 * statement as starting a transaction group, ending one, or being statement-based, and it can find
 * the query text in raw event bytes without a full decode. The prefix helpers compare the query by
 * its length, so they never rely on a terminator after the query text.
 */
#include "sql/query_log_event.h"

#include <cstring>

#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"
#include "my_sys.h"

namespace {

bool has_prefix(const char *text, size_t length, const char *prefix) {
  size_t prefix_length = strlen(prefix);
  return length >= prefix_length && memcmp(text, prefix, prefix_length) == 0;
}

// Only a-z are folded to upper case, so bytes outside the ASCII letters must match exactly.
bool has_prefix_ignoring_case(const char *text, size_t length,
                              const char *prefix) {
  size_t prefix_length = strlen(prefix);
  if (length < prefix_length) return false;
  for (size_t i = 0; i < prefix_length; i++) {
    unsigned char a = (unsigned char)text[i];
    unsigned char b = (unsigned char)prefix[i];
    if (a >= 'a' && a <= 'z') a = (unsigned char)(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = (unsigned char)(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// Compares the first min(length, size of `word` with its terminator) bytes,
// so the word itself, a prefix of it, or an empty text match, and a longer
// text matches only when a zero byte follows the word.
bool matches_word_with_terminator(const char *text, size_t length,
                                  const char *word) {
  // For "BEGIN", n is 6. A query "BEGIN" with q_len 5 compares five bytes and matches, while
  // "BEGINX" with q_len 6 fails at the sixth byte, 'X' against the terminator.
  size_t n = strlen(word) + 1;
  if (length < n) n = length;
  for (size_t i = 0; i < n; i++)
    if (text[i] != word[i]) return false;
  return true;
}

}  // namespace

Query_log_event::Query_log_event(
    const char *buf, const binary_log::Format_description_event *fde,
    binary_log::Log_event_type event_type)
    : binary_log::Query_event(buf, fde, event_type),
      Log_event(header(), footer()),
      data_buf(nullptr),
      slave_proxy_id(0),
      rollback_injected_by_coord(false),
      has_ddl_committed(false),
      need_sql_require_primary_key(false),
      needs_default_table_encryption(false) {
  // An event the base decoder refused keeps data_buf null, which the destructor passes to my_free.
  if (!is_valid()) return;
  slave_proxy_id = thread_id;
  exec_time = query_exec_time;

  // This total decides between the 256-byte inline buffer and a heap block, and the destructor
  // frees only the heap block.
  size_t buf_size =
      catalog_len + time_zone_len + user_len + host_len + data_len + 5;
  data_buf = buf_size <= sizeof(m_inline_data)
                 ? m_inline_data
                 : static_cast<uchar *>(
                       my_malloc(key_memory_log_event, buf_size, MF_REPORT));
  // The texts are copied out so that they are terminated; an event whose
  // copy fails or that has no query text is refused.
  if (data_buf == nullptr || !fill_data_buf(data_buf, buf_size) ||
      query == nullptr || q_len == 0)
    common_header->set_is_valid(false);
}

Query_log_event::~Query_log_event() {
  if (data_buf != m_inline_data) my_free(data_buf);
}

// BEGIN must match as a whole word and with exact case, while "XA START" is a case-sensitive
// prefix.
bool Query_log_event::starts_group() const {
  if (query == nullptr) return false;
  return matches_word_with_terminator(query, q_len, "BEGIN") ||
         has_prefix(query, q_len, "XA START");
}

bool Query_log_event::ends_group() const {
  if (query == nullptr) return false;
  // ROLLBACK in any case ends the group, but ROLLBACK TO a savepoint does not. For example,
  // "rollback" ends the group and "ROLLBACK TO s1" does not.
  return matches_word_with_terminator(query, q_len, "COMMIT") ||
         (has_prefix_ignoring_case(query, q_len, "ROLLBACK") &&
          !has_prefix_ignoring_case(query, q_len, "ROLLBACK TO ")) ||
         has_prefix(query, q_len, "XA ROLLBACK");
}

// A missing query counts as statement-based. Group boundaries and the transaction-control words,
// in any case, do not. For example, "ROLLBACK TO s1" passes both group checks and is then caught
// by the word list.
bool Query_log_event::is_sbr_logging_format() const {
  if (query == nullptr) return true;
  if (starts_group() || ends_group()) return false;
  static const char *const transaction_words[] = {
      "SAVEPOINT", "ROLLBACK",  "XA START",   "XA END",
      "XA PREPARE", "XA COMMIT", "XA ROLLBACK"};
  for (const char *word : transaction_words)
    if (has_prefix_ignoring_case(query, q_len, word)) return false;
  return true;
}

size_t Query_log_event::get_query(
    const char *buf, size_t length,
    const binary_log::Format_description_event *fde, const char **query) {
  const uchar *bytes = reinterpret_cast<const uchar *>(buf);
  size_t post_header_len = fde->get_post_header_len(binary_log::QUERY_EVENT);
  size_t header_len = fde->common_header_len;
  size_t checksum_len =
      fde->footer()->checksum_alg == binary_log::BINLOG_CHECKSUM_ALG_OFF
          ? 0
          : binary_log::BINLOG_CHECKSUM_LEN;
  *query = nullptr;
  // The bytes are too short even for the post-header the description announces, so no query is
  // returned.
  if (length < header_len + post_header_len) return 0;
  // The fields read below must lie inside the bytes given, whatever
  // post-header length the description claims.
  size_t fields_end = post_header_len == binary_log::QUERY_HEADER_MINIMAL_LEN
                          ? binary_log::QUERY_HEADER_MINIMAL_LEN
                          : binary_log::QUERY_HEADER_LEN;
  if (length < header_len + fields_end) return 0;
  const uchar *post_header = bytes + header_len;
  // A minimal post-header has no status-variable block; otherwise that block's length is read from
  // the post-header.
  size_t status_len = post_header_len == binary_log::QUERY_HEADER_MINIMAL_LEN
                          ? 0
                          : uint2korr(post_header +
                                      binary_log::Q_STATUS_VARS_LEN_OFFSET);
  size_t db_len = post_header[binary_log::Q_DB_LEN_OFFSET];
  // The query follows the post-header, the status variables, the database name and one byte after
  // the name. With post-header 13, status 20 and database "test", query_start is 13+20+4+1 = 38.
  size_t query_start = post_header_len + status_len + db_len + 1;
  if (length < header_len + query_start + checksum_len) return 0;
  *query = buf + header_len + query_start;
  // The trailing checksum is not counted. With length 100, header 19, a 4-byte checksum and
  // query_start 38, the query has 100-19-4-38 = 39 bytes.
  return length - header_len - checksum_len - query_start;
}
