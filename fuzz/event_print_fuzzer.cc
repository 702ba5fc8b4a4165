// Prints one raw event through its print operation, as a log printer does
// after the reader has built the event object: the event's bytes reach the
// header line, the hex dump, the Base64 body and its verbose re-decoding,
// and every field reaches the printed text.
//
// Input: byte 0 sets the printing options (bits 0-1 verbose, bit 2 hex
// dump, bit 3 short form, bits 4-5 the Base64 output mode, bit 6 skip
// GTIDs, bit 7 the table maps' column listings); byte 1 picks the format
// description as in the deserialize target (bits 0-5; bit 7 verifies the
// checksum); the remaining bytes are the event, header included, whose
// length field is set to its real size.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/gtid_client.h"
#include "fuzz/fixture_descriptions.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/binlog_event_deserialize.h"
#include "sql/format_description_log_event.h"
#include "sql/log_event.h"
#include "sql/print_event_info.h"

namespace {

constexpr size_t LENGTH_FIELD_END = 13;

Description_list *descriptions;
// One printing state for the whole run, as a printer keeps one for a log.
PRINT_EVENT_INFO *info;

void apply_options(uint8_t options) {
  info->verbose = options & 3;
  info->hexdump_from = (options & 4) ? 4 : 0;
  info->short_form = (options & 8) != 0;
  info->base64_output_mode =
      static_cast<enum_base64_output_mode>((options >> 4) & 3);
  info->skip_gtids = (options & 0x40) != 0;
  info->print_table_metadata = (options & 0x80) != 0;
}

// Drops what the event printed; the caches are not the subject here.
void empty_caches() {
  for (IO_CACHE *cache :
       {&info->head_cache, &info->body_cache, &info->footer_cache})
    reinit_io_cache(cache, WRITE_CACHE, 0, false, true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  my_init();
  gtid_client_init();
  opt_server_id_mask = ~0UL;
  info = new PRINT_EVENT_INFO;
  descriptions = load_decoded_descriptions(TRIMWELL_FIXTURE_BINLOGS);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  apply_options(data[0]);
  const Format_description_log_event &fde =
      *(*descriptions)[(data[1] & 0x3f) % descriptions->size()];
  const bool verify_checksum = (data[1] & 0x80) != 0;

  // An exact-size copy, so that reading one byte too far trips the address
  // checker.
  const size_t length = size - 2;
  std::unique_ptr<unsigned char[]> event_bytes(new unsigned char[length]);
  if (length > 0) memcpy(event_bytes.get(), data + 2, length);
  if (length >= LENGTH_FIELD_END)
    int4store(event_bytes.get() + LENGTH_FIELD_END - 4, (uint32)length);

  Log_event *event = nullptr;
  if (binlog_event_deserialize(event_bytes.get(), (unsigned int)length, &fde,
                               verify_checksum,
                               &event) != Binlog_read_error::SUCCESS)
    return 0;
  event->temp_buf = event_bytes.get();
  event->m_free_temp_buf_in_destructor = false;
  if (event->common_header->type_code == binary_log::FORMAT_DESCRIPTION_EVENT)
    info->common_header_len =
        static_cast<Format_description_log_event *>(event)->common_header_len;
  event->print(nullptr, info);
  delete event;
  empty_caches();
  // Table maps recorded by verbose printing would pile up over a run.
  info->m_table_map.clear_tables();
  return 0;
}
