// The parts of an event's printout that every event class shares: the
// header comment line with its hex dump, timestamps, the Base64 body and
// the event type names.

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base64.h"
#include "libbinlogevents/binlog_event.h"
#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/event_print_helpers.h"
#include "sql/log_event.h"
#include "sql/print_event_info.h"
#include "sql/rows_log_event.h"
#include "sql/table_map_log_event.h"

namespace {

// Letters and digits show as themselves beside the hex dump, everything
// else as a dot.
char dump_char(uchar c) {
  // Only ASCII letters and digits pass. Spaces, punctuation and bytes of 0x80 and up become dots,
  // so the text column always shows one character per byte.
  const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                     (c >= 'a' && c <= 'z');
  return alnum ? static_cast<char>(c) : '.';
}

// Lines of 16 bytes: offset, hex in two halves of 8, the bytes as text.
void write_hex_dump(IO_CACHE *file, const uchar *ptr, size_t size,
                    my_off_t base) {
  char line[128];
  for (size_t start = 0; start < size; start += 16) {
    char hex[49];
    char chars[17];
    size_t hex_len = 0;
    // The last line may be short: 20 bytes give one line of 16 and one of 4.
    size_t count = size - start < 16 ? size - start : 16;
    for (size_t i = 0; i < count; i++) {
      const uchar byte = ptr[start + i];
      // Bytes 0 to 7 print as "xx " and bytes 8 to 15 as " xx", so the second half opens with an
      // extra space. Sixteen bytes take 8*3 + 8*3 = 48 characters, which fits hex[49] with its
      // terminator.
      hex_len += snprintf(hex + hex_len, sizeof(hex) - hex_len,
                          i < 8 ? "%02x " : " %02x", byte);
      chars[i] = dump_char(byte);
    }
    chars[count] = '\0';
    hex[hex_len] = '\0';
    const unsigned long offset = static_cast<unsigned long>(base + start);
    // %-48.48s pads a short line's hex to 48 columns, so its '|' lines up with full lines; the
    // text of a short line is not padded.
    int n = count == 16 ? snprintf(line, sizeof(line),
                                   "# %8.8lx %-48.48s |%16s|\n", offset, hex,
                                   chars)
                        : snprintf(line, sizeof(line), "# %8.8lx %-48.48s |%s|\n",
                                   offset, hex, chars);
    write_text(file, line, static_cast<size_t>(n));
  }
}

void print_hex_dump(IO_CACHE *file, const uchar *event, uint8 header_len,
                    my_off_t hexdump_from) {
  write_text(file, "\n");
  // The dumped size leaves out the common header: an event of 100 bytes dumps 81. A length below
  // the header size gives 0 rather than wrapping the unsigned subtraction.
  const uint32 event_len = uint4korr(event + binary_log::EVENT_LEN_OFFSET);
  size_t size = event_len >= binary_log::LOG_EVENT_HEADER_LEN
                    ? event_len - binary_log::LOG_EVENT_HEADER_LEN
                    : 0;
  const uchar *ptr = event;
  my_off_t base = hexdump_from;
  // The labelled header row appears only when the description's header length is the standard one.
  // Its 19 bytes are then skipped, and offsets of the rest start 19 past hexdump_from.
  if (header_len == binary_log::LOG_EVENT_HEADER_LEN) {
    char line[160];
    write_text(file,
               "# Position  Timestamp   Type   Master ID        Size      "
               "Master Pos    Flags \n");
    int n = snprintf(
        line, sizeof(line),
        "# %8.8lx %02x %02x %02x %02x   %02x   %02x %02x %02x %02x   "
        "%02x %02x %02x %02x   %02x %02x %02x %02x   %02x %02x\n",
        static_cast<unsigned long>(hexdump_from), event[0], event[1], event[2],
        event[3], event[4], event[5], event[6], event[7], event[8], event[9],
        event[10], event[11], event[12], event[13], event[14], event[15],
        event[16], event[17], event[18]);
    write_text(file, line, static_cast<size_t>(n));
    ptr += binary_log::LOG_EVENT_HEADER_LEN;
    base += binary_log::LOG_EVENT_HEADER_LEN;
  }
  write_hex_dump(file, ptr, size, base);
  // The line is left open after "# " so that the caller's next text continues the comment.
  write_text(file, "# ");
}

// Prints the rows of one event decoded afresh; the object lives only for
// this, so it stays off the heap.
template <class Rows_event>
void print_rows_again(const char *buf,
                      const binary_log::Format_description_event *fde,
                      PRINT_EVENT_INFO *info) {
  // The event is decoded on the stack. is_valid keeps a failed decode from printing into
  // footer_cache.
  Rows_event rows(buf, fde);
  if (rows.is_valid()) rows.print_verbose(&info->footer_cache, info);
}

// Decodes the event once more, as a version-4 log would have it, to record
// its table map or print its rows in the footer cache.
void decode_rows_again(const uchar *event,
                       binary_log::enum_binlog_checksum_alg checksum_alg,
                       PRINT_EVENT_INFO *info) {
  // The layout comes from this fixed version-4 description, not from glob_description_event; only
  // the checksum algorithm is taken from the event.
  binary_log::Format_description_event fde(4, server_version);
  fde.footer()->checksum_alg = checksum_alg;
  const char *buf = reinterpret_cast<const char *>(event);
  switch (event[binary_log::EVENT_TYPE_OFFSET]) {
    case binary_log::TABLE_MAP_EVENT: {
      // The recorded map outlives the event being printed, so it is built
      // over its own copy of the bytes, which it frees.
      const uint32 size = uint4korr(event + binary_log::EVENT_LEN_OFFSET);
      uchar *copy = static_cast<uchar *>(
          my_malloc(key_memory_log_event, size, MF_REPORT));
      // When the copy cannot be allocated, the table map is not recorded and nothing further is
      // printed.
      if (copy == nullptr) return;
      memcpy(copy, event, size);
      Table_map_log_event *map = new Table_map_log_event(
          reinterpret_cast<const char *>(copy), &fde);
      // temp_buf is set after construction. An invalid map is deleted at once; a valid one is
      // handed to m_table_map, and this function does not delete it.
      map->temp_buf = copy;
      if (!map->is_valid()) {
        delete map;
        return;
      }
      info->m_table_map.set_table(map->get_table_id().id(), map);
      return;
    }
    case binary_log::WRITE_ROWS_EVENT_V1:
    case binary_log::WRITE_ROWS_EVENT:
      print_rows_again<Write_rows_log_event>(buf, &fde, info);
      return;
    case binary_log::UPDATE_ROWS_EVENT_V1:
    case binary_log::UPDATE_ROWS_EVENT:
    case binary_log::PARTIAL_UPDATE_ROWS_EVENT:
      print_rows_again<Update_rows_log_event>(buf, &fde, info);
      return;
    case binary_log::DELETE_ROWS_EVENT_V1:
    case binary_log::DELETE_ROWS_EVENT:
      print_rows_again<Delete_rows_log_event>(buf, &fde, info);
      return;
    // Other event types add nothing to the footer cache.
    default:
      return;
  }
}

}  // namespace

void Log_event::print_timestamp(IO_CACHE *file, time_t *ts) const {
  time_t seconds = ts != nullptr ? *ts : common_header->when.tv_sec;
  struct tm res;
  struct tm *t = localtime_r(&seconds, &res);
  // localtime_r fails on a time it cannot convert. A zeroed tm then prints as "000100  0:00:00",
  // since month 0 becomes 01 and the hour is space-padded.
  if (t == nullptr) {
    // A time the C library cannot convert still gets a stable text.
    memset(&res, 0, sizeof(res));
    t = &res;
  }
  // tm_year % 100 keeps two digits, so 124 prints as 24.
  my_b_printf(file, "%02d%02d%02d %2d:%02d:%02d", t->tm_year % 100,
              t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec);
}

void Log_event::print_header(IO_CACHE *file, PRINT_EVENT_INFO *info,
                             bool) const {
  char end_pos[24];
  // Twenty-four bytes hold any signed 64-bit decimal: at most 19 digits, a sign and the
  // terminator.
  snprintf(end_pos, sizeof(end_pos), "%lld",
           static_cast<long long>(common_header->log_pos));
  write_text(file, "#");
  print_timestamp(file, nullptr);
  my_b_printf(file, " server id %lu  end_log_pos %s ",
              static_cast<unsigned long>(server_id), end_pos);

  // A checksum is shown only when the footer names an active algorithm. The algorithm's name from
  // binlog_checksum_typelib is printed first, then crc as eight hex digits, e.g. 0x0000abcd.
  const int alg = common_footer->checksum_alg;
  if (alg != binary_log::BINLOG_CHECKSUM_ALG_OFF &&
      alg != binary_log::BINLOG_CHECKSUM_ALG_UNDEF) {
    char crc_text[16];
    snprintf(crc_text, sizeof(crc_text), "0x%08lx ",
             static_cast<unsigned long>(crc));
    my_b_printf(file, "%s ", get_type(&binlog_checksum_typelib,
                                      static_cast<unsigned int>(alg)));
    write_text(file, crc_text);
  }

  // A dump needs both a request, meaning a nonzero hexdump_from, and raw bytes; events built by
  // the program have no temp_buf.
  if (info->hexdump_from != 0 && temp_buf != nullptr)
    print_hex_dump(file, temp_buf, info->common_header_len,
                   info->hexdump_from);
}

void Log_event::print_base64(IO_CACHE *file, PRINT_EVENT_INFO *info,
                             bool more) const {
  // Without raw bytes there is nothing to encode, so the event prints no BINLOG text and no
  // verbose rows.
  if (temp_buf == nullptr) return;
  const uint32 size = uint4korr(temp_buf + binary_log::EVENT_LEN_OFFSET);
  const uint64_t text_size = base64_needed_encoded_length(size);
  char *text = static_cast<char *>(
      my_malloc(key_memory_log_event, static_cast<size_t>(text_size), 0));
  // When memory runs out, a notice goes to stderr, and both the Base64 text and the verbose rows
  // are skipped.
  if (text == nullptr) {
    fprintf(stderr,
            "\nError: Out of memory. Could not print correct binlog event.\n");
    return;
  }
  const size_t text_length = base64_encode(temp_buf, size, text);

  // In decode-rows mode the Base64 text is left out, but verbose rows are still decoded below.
  if (info->base64_output_mode != BASE64_OUTPUT_DECODE_ROWS) {
    // An empty cache means this is the first event of the statement, so the BINLOG opening comes
    // first. A caller passing more=true leaves the quote open for the next event's Base64 to
    // follow.
    if (my_b_tell(file) == 0) write_text(file, "\nBINLOG '\n");
    write_text(file, text, text_length);
    write_text(file, "\n");
    if (!more) my_b_printf(file, "'%s\n", info->delimiter);
  }
  // Any nonzero verbose level decodes the raw bytes again. A table map is recorded for later rows
  // events, and rows are printed into footer_cache.
  if (info->verbose != 0)
    decode_rows_again(temp_buf, common_footer->checksum_alg, info);
  my_free(text);
}

// Both heartbeat versions share one name, and any type not listed here prints as "Unknown".
const char *Log_event::get_type_str(binary_log::Log_event_type type) {
  switch (type) {
    case binary_log::QUERY_EVENT: return "Query";
    case binary_log::STOP_EVENT: return "Stop";
    case binary_log::ROTATE_EVENT: return "Rotate";
    case binary_log::INTVAR_EVENT: return "Intvar";
    case binary_log::APPEND_BLOCK_EVENT: return "Append_block";
    case binary_log::DELETE_FILE_EVENT: return "Delete_file";
    case binary_log::RAND_EVENT: return "RAND";
    case binary_log::USER_VAR_EVENT: return "User var";
    case binary_log::FORMAT_DESCRIPTION_EVENT: return "Format_desc";
    case binary_log::XID_EVENT: return "Xid";
    case binary_log::BEGIN_LOAD_QUERY_EVENT: return "Begin_load_query";
    case binary_log::EXECUTE_LOAD_QUERY_EVENT: return "Execute_load_query";
    case binary_log::TABLE_MAP_EVENT: return "Table_map";
    case binary_log::WRITE_ROWS_EVENT_V1: return "Write_rows_v1";
    case binary_log::UPDATE_ROWS_EVENT_V1: return "Update_rows_v1";
    case binary_log::DELETE_ROWS_EVENT_V1: return "Delete_rows_v1";
    case binary_log::INCIDENT_EVENT: return "Incident";
    case binary_log::HEARTBEAT_LOG_EVENT:
    case binary_log::HEARTBEAT_LOG_EVENT_V2: return "Heartbeat";
    case binary_log::IGNORABLE_LOG_EVENT: return "Ignorable";
    case binary_log::ROWS_QUERY_LOG_EVENT: return "Rows_query";
    case binary_log::WRITE_ROWS_EVENT: return "Write_rows";
    case binary_log::UPDATE_ROWS_EVENT: return "Update_rows";
    case binary_log::DELETE_ROWS_EVENT: return "Delete_rows";
    case binary_log::GTID_LOG_EVENT: return "Gtid";
    case binary_log::ANONYMOUS_GTID_LOG_EVENT: return "Anonymous_Gtid";
    case binary_log::PREVIOUS_GTIDS_LOG_EVENT: return "Previous_gtids";
    case binary_log::TRANSACTION_CONTEXT_EVENT: return "Transaction_context";
    case binary_log::VIEW_CHANGE_EVENT: return "View_change";
    case binary_log::XA_PREPARE_LOG_EVENT: return "XA_prepare";
    case binary_log::PARTIAL_UPDATE_ROWS_EVENT: return "Update_rows_partial";
    case binary_log::TRANSACTION_PAYLOAD_EVENT: return "Transaction_payload";
    default: return "Unknown";
  }
}

const char *Log_event::get_type_str() const {
  return get_type_str(common_header->type_code);
}
