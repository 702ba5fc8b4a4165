#include "sql/binlog_event_deserialize.h"

#include "libbinlogevents/binlog_event.h"
#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"
#include "sql/append_block_log_event.h"
#include "sql/delete_file_log_event.h"
#include "sql/execute_load_query_log_event.h"
#include "sql/format_description_log_event.h"
#include "sql/gtid_log_event.h"
#include "sql/ignorable_log_event.h"
#include "sql/incident_log_event.h"
#include "sql/intvar_log_event.h"
#include "sql/log_event.h"
#include "sql/previous_gtids_log_event.h"
#include "sql/query_log_event.h"
#include "sql/rand_log_event.h"
#include "sql/rotate_log_event.h"
#include "sql/rows_log_event.h"
#include "sql/rows_query_log_event.h"
#include "sql/stop_log_event.h"
#include "sql/table_map_log_event.h"
#include "sql/transaction_context_log_event.h"
#include "sql/transaction_payload_log_event.h"
#include "sql/user_var_log_event.h"
#include "sql/view_change_log_event.h"
#include "sql/xid_log_event.h"

namespace {

using binary_log::Format_description_event;
using binary_log::Log_event_footer;

// Builds the object for an accepted type code; null when the type has no
// object here or its decoding needs a post-header table that is missing.
// The caller deletes the event.
Log_event *build_event_object(int type, const char *buf,
                              const Format_description_event *fde,
                              uint16_t header_flags) {
  // Row and table map events read their post-header lengths from the table.
  bool have_table = !fde->post_header_len.empty();
  switch (type) {
    case binary_log::QUERY_EVENT:
      return new Query_log_event(buf, fde, binary_log::QUERY_EVENT);
    case binary_log::STOP_EVENT:
      return new Stop_log_event(buf, fde);
    case binary_log::ROTATE_EVENT:
      return new Rotate_log_event(buf, fde);
    case binary_log::INTVAR_EVENT:
      return new Intvar_log_event(buf, fde);
    case binary_log::APPEND_BLOCK_EVENT:
      return new Append_block_log_event(buf, fde);
    case binary_log::DELETE_FILE_EVENT:
      return new Delete_file_log_event(buf, fde);
    case binary_log::RAND_EVENT:
      return new Rand_log_event(buf, fde);
    case binary_log::USER_VAR_EVENT:
      return new User_var_log_event(buf, fde);
    case binary_log::FORMAT_DESCRIPTION_EVENT:
      return new Format_description_log_event(buf, fde);
    case binary_log::XID_EVENT:
      return new Xid_log_event(buf, fde);
    case binary_log::BEGIN_LOAD_QUERY_EVENT:
      return new Begin_load_query_log_event(buf, fde);
    case binary_log::EXECUTE_LOAD_QUERY_EVENT:
      return new Execute_load_query_log_event(buf, fde);
    case binary_log::TABLE_MAP_EVENT:
      return have_table ? new Table_map_log_event(buf, fde) : nullptr;
    case binary_log::WRITE_ROWS_EVENT_V1:
      return have_table ? new Write_rows_log_event(buf, fde) : nullptr;
    case binary_log::WRITE_ROWS_EVENT:
      return new Write_rows_log_event(buf, fde);
    case binary_log::UPDATE_ROWS_EVENT_V1:
      return have_table ? new Update_rows_log_event(buf, fde) : nullptr;
    case binary_log::UPDATE_ROWS_EVENT:
    case binary_log::PARTIAL_UPDATE_ROWS_EVENT:
      return new Update_rows_log_event(buf, fde);
    case binary_log::DELETE_ROWS_EVENT_V1:
      return have_table ? new Delete_rows_log_event(buf, fde) : nullptr;
    case binary_log::DELETE_ROWS_EVENT:
      return new Delete_rows_log_event(buf, fde);
    case binary_log::INCIDENT_EVENT:
      return new Incident_log_event(buf, fde);
    case binary_log::ROWS_QUERY_LOG_EVENT:
      return new Rows_query_log_event(buf, fde);
    case binary_log::GTID_LOG_EVENT:
    case binary_log::ANONYMOUS_GTID_LOG_EVENT:
      return new Gtid_log_event(buf, fde);
    case binary_log::PREVIOUS_GTIDS_LOG_EVENT:
      return new Previous_gtids_log_event(buf, fde);
    case binary_log::TRANSACTION_CONTEXT_EVENT:
      return new Transaction_context_log_event(buf, fde);
    case binary_log::VIEW_CHANGE_EVENT:
      return new View_change_log_event(buf, fde);
    case binary_log::XA_PREPARE_LOG_EVENT:
      return new XA_prepare_log_event(buf, fde);
    case binary_log::TRANSACTION_PAYLOAD_EVENT:
      return new Transaction_payload_log_event(buf, fde);
    default:
      // A type without a decoder may be skipped only when its writer said so.
      if (header_flags & binary_log::LOG_EVENT_IGNORABLE_F)
        return new Ignorable_log_event(buf, fde);
      return nullptr;
  }
}

}  // namespace

Binlog_read_error::Error_type binlog_event_deserialize(
    const unsigned char *buffer, unsigned int event_len,
    const Format_description_event *fde, bool verify_checksum,
    Log_event **event) {
  const char *buf = reinterpret_cast<const char *>(buffer);

  if (event_len < binary_log::LOG_EVENT_HEADER_LEN)
    return Binlog_read_error::TRUNC_EVENT;
  unsigned int length_field = uint4korr(buffer + binary_log::EVENT_LEN_OFFSET);
  if (length_field < event_len) return Binlog_read_error::BOGUS;
  if (length_field > event_len) return Binlog_read_error::TRUNC_EVENT;

  // Codes of 128 and above come out negative and are refused below.
  int type = (signed char)buffer[binary_log::EVENT_TYPE_OFFSET];

  binary_log::enum_binlog_checksum_alg alg;
  if (type == binary_log::FORMAT_DESCRIPTION_EVENT) {
    const unsigned int header_len_offset =
        binary_log::LOG_EVENT_HEADER_LEN + binary_log::ST_COMMON_HEADER_LEN_OFFSET;
    if (event_len <= header_len_offset) return Binlog_read_error::TRUNC_FD_EVENT;
    // The common header length byte is taken signed and the sum compared
    // unsigned, as the server's own reader does, so that a log is accepted
    // or refused here exactly as there: a byte of 128-203 gives a negative
    // sum and is always refused, one of 204-255 a sum of 0-51 that always
    // passes, so such a description need not hold the length it announces.
    int declared_header_len = (signed char)buffer[header_len_offset];
    if ((unsigned int)(declared_header_len + 52) > event_len)
      return Binlog_read_error::TRUNC_FD_EVENT;
    alg = Log_event_footer::get_checksum_alg(buf, event_len);
  } else {
    alg = fde->footer()->checksum_alg;
  }

  // The checksum test toggles the in-use bit of a description in place and
  // puts it back, so the bytes are unchanged afterwards.
  if (verify_checksum &&
      Log_event_footer::event_checksum_test(const_cast<unsigned char *>(buffer),
                                            event_len, alg))
    return Binlog_read_error::CHECKSUM_FAILURE;

  if ((unsigned long)(long)type > fde->number_of_event_types)
    return Binlog_read_error::INVALID_EVENT;

  if (alg != binary_log::BINLOG_CHECKSUM_ALG_UNDEF &&
      (type == binary_log::FORMAT_DESCRIPTION_EVENT ||
       alg != binary_log::BINLOG_CHECKSUM_ALG_OFF))
    event_len -= binary_log::BINLOG_CHECKSUM_LEN;

  uint16_t header_flags = uint2korr(buffer + binary_log::FLAGS_OFFSET);
  Log_event *ev = build_event_object(type, buf, fde, header_flags);
  if (ev == nullptr) return Binlog_read_error::INVALID_EVENT;
  if (!ev->is_valid()) {
    delete ev;
    return Binlog_read_error::INVALID_EVENT;
  }

  ev->common_footer->checksum_alg = alg;
  if (alg != binary_log::BINLOG_CHECKSUM_ALG_OFF &&
      alg != binary_log::BINLOG_CHECKSUM_ALG_UNDEF)
    ev->crc = uint4korr(buffer + event_len);
  *event = ev;
  return Binlog_read_error::SUCCESS;
}
