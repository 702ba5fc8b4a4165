/*
 * Builds format description events, either the built-in version 4 description or one decoded from
 * a log. Decoding reads the fixed fields, splits the server version text into three numbers and
 * compares their product with 5.6.1 to decide whether a checksum algorithm byte follows the table
 * of post-header lengths; the event is valid only when every read succeeded and the header and
 * version checks pass.
 */
#include "libbinlogevents/format_description_event.h"

#include <cstdlib>
#include <cstring>

namespace binary_log_debug {
bool debug_pretend_version_50034_in_binlog = false;
}  // namespace binary_log_debug

namespace binary_log {

namespace {

// Post-header length of every type of a version 4 log, by type code - 1.
const uint8_t server_event_header_length[Binary_log_event::LOG_EVENT_TYPES] = {
    0,  13, 0, 8, 0, 0, 0, 4, 0,  4,  // types 1-10
    0,  0,  0, 0, 98, 0, 4, 26, 8, 0,  // types 11-20
    0,  0,  8, 8, 8, 2, 0, 0, 0, 10,  // types 21-30
    10, 10, 42, 42, 0, 18, 52, 0, 10, 40,  // types 31-40
    0};                                  // type 41

}  // namespace

// Example: "5.6" gives 5, 6 and 0, the third strtoul reading nothing; "abc" fails because the
// first number is not followed by a point.
bool split_server_version(const char *text, unsigned char split[3]) {
  const char *p = text;
  for (int i = 0; i < 3; i++) {
    char *end = nullptr;
    unsigned long number = strtoul(p, &end, 10);
    if (number >= 256 || (i == 0 && *end != '.')) return true;
    split[i] = (unsigned char)number;
    p = end;
    if (*end == '.') p++;
  }
  return false;
}

Format_description_event::Format_description_event(uint8_t binlog_ver,
                                                   const char *server_ver)
    : Binary_log_event(FORMAT_DESCRIPTION_EVENT), binlog_version(binlog_ver) {
  // Any other version keeps common_header_len 0 and an empty table, which header_is_valid()
  // rejects.
  if (binlog_ver == 4) {
    if (binary_log_debug::debug_pretend_version_50034_in_binlog)
      strcpy(server_version, "5.0.34");
    else
      strncpy(server_version, server_ver, ST_SERVER_VER_LEN - 1);
    common_header_len = LOG_EVENT_HEADER_LEN;
    number_of_event_types = LOG_EVENT_TYPES;
    post_header_len.assign(server_event_header_length,
                           server_event_header_length + LOG_EVENT_TYPES);
  }
  calc_server_version_split();
}

Format_description_event::Format_description_event(
    const char *buf, const Format_description_event *fde)
    : Binary_log_event(&buf, fde) {
  if (!header()->get_is_valid()) return;
  // Marked invalid until the end, so each early return leaves the event refused.
  header()->set_is_valid(false);

  binlog_version = m_reader.read<uint16_t>();
  m_reader.memcpy<char *>(server_version, ST_SERVER_VER_LEN);
  // The field is fixed width and may hold no terminator, so one is forced.
  server_version[ST_SERVER_VER_LEN - 1] = '\0';
  created = m_reader.read<uint32_t>();
  dont_set_created = true;
  common_header_len = m_reader.read<uint8_t>();
  if (m_reader.has_error()) return;

  // A common header shorter than the standard one, or nothing left for the table, cannot describe
  // any event.
  if (common_header_len < LOG_EVENT_HEADER_LEN ||
      m_reader.available_to_read() == 0) {
    m_reader.set_error("Invalid Format_description common header length");
    return;
  }

  calc_server_version_split();
  // Example: version 8.0.36 gives product 524324, not below 329217 for 5.6.1, so
  // BINLOG_CHECKSUM_ALG_DESC_LEN bytes at the end are kept for the algorithm and the rest is the
  // table.
  unsigned long long table_length = m_reader.available_to_read();
  // From 5.6.1 the last byte before the checksum names the algorithm.
  bool has_alg_byte = !is_version_before_checksum();
  if (has_alg_byte) table_length -= BINLOG_CHECKSUM_ALG_DESC_LEN;
  number_of_event_types = (uint8_t)table_length;
  m_reader.assign(&post_header_len, number_of_event_types);
  if (m_reader.has_error()) return;

  if (has_alg_byte)
    m_footer.checksum_alg =
        static_cast<enum_binlog_checksum_alg>(m_reader.read<uint8_t>());
  else
    m_footer.checksum_alg = BINLOG_CHECKSUM_ALG_UNDEF;
  if (m_reader.has_error()) return;

  if (!header_is_valid())
    m_reader.set_error("Invalid Format_description header");
  else if (!version_is_valid())
    m_reader.set_error("Invalid server version in Format_description event");
  header()->set_is_valid(!m_reader.has_error());
}

Format_description_event::~Format_description_event() = default;

void Format_description_event::calc_server_version_split() {
  // A text that does not split gives 0.0.0, which version_is_valid() rejects.
  if (split_server_version(server_version, server_version_split))
    memset(server_version_split, 0, sizeof(server_version_split));
}

unsigned long Format_description_event::get_product_version() const {
  return (server_version_split[0] * 256UL + server_version_split[1]) * 256UL +
         server_version_split[2];
}

bool Format_description_event::is_version_before_checksum() const {
  return get_product_version() < checksum_version_product;
}

}  // namespace binary_log
