// Prints a (table map, rows event) pair verbosely, as a log printer does
// when a statement's rows follow their table map: the table map is
// recorded, then every row image is decoded against it. Damaged maps and
// rows must end in an error text, never in a read outside the events.
//
// Input: byte 0 sets the options (bit 0: -vv rather than -v, bit 1: the
// table map's column listing, bit 2: the events carry a CRC-32 footer,
// which is not verified); bytes 1-2 the table map's length n
// (little-endian); then n bytes of table map event and the rest as the
// rows event, each header included, whose length fields are set to their
// real sizes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/binlog_event_deserialize.h"
#include "sql/log_event.h"
#include "sql/print_event_info.h"

namespace {

constexpr size_t LENGTH_FIELD_END = 13;

PRINT_EVENT_INFO *info;

// Decodes and prints one event from an exact-size copy of its bytes, so
// that reading one byte too far trips the address checker.
void print_event(const uint8_t *data, size_t length,
                 const binary_log::Format_description_event &fde) {
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[length]);
  if (length > 0) memcpy(bytes.get(), data, length);
  if (length >= LENGTH_FIELD_END)
    int4store(bytes.get() + LENGTH_FIELD_END - 4, (uint32)length);
  Log_event *event = nullptr;
  if (binlog_event_deserialize(bytes.get(), (unsigned int)length, &fde, false,
                               &event) != Binlog_read_error::SUCCESS)
    return;
  event->temp_buf = bytes.get();
  event->m_free_temp_buf_in_destructor = false;
  event->print(nullptr, info);
  delete event;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  my_init();
  opt_server_id_mask = ~0UL;
  info = new PRINT_EVENT_INFO;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  info->verbose = (data[0] & 1) ? 2 : 1;
  info->print_table_metadata = (data[0] & 2) != 0;
  binary_log::Format_description_event fde(4, "8.0.31");
  fde.footer()->checksum_alg = (data[0] & 4)
                                   ? binary_log::BINLOG_CHECKSUM_ALG_CRC32
                                   : binary_log::BINLOG_CHECKSUM_ALG_OFF;
  size_t map_length = uint2korr(data + 1);
  if (map_length > size - 3) map_length = size - 3;
  print_event(data + 3, map_length, fde);
  print_event(data + 3 + map_length, size - 3 - map_length, fde);
  for (IO_CACHE *cache :
       {&info->head_cache, &info->body_cache, &info->footer_cache})
    reinit_io_cache(cache, WRITE_CACHE, 0, false, true);
  info->m_table_map.clear_tables();
  return 0;
}
