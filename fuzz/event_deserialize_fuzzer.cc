// Feeds one raw event to binlog_event_deserialize under a format description
// taken from the real logs, the way the reader of trimwell does after it has
// read an event's bytes.
//
// Input: byte 0 picks the description (bits 0-5, modulo the number known:
// 0 is the built-in version-4 description, 1.. those of the fixture logs in
// the order fuzz/make_corpus.py uses); bit 6 keeps the event's length field
// as it is (when clear the field is set to the event's real size, so that
// mutations reach the decoders instead of the length check); bit 7 verifies
// the checksum. The remaining bytes are the event, header included.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/gtid_client.h"
#include "client/truncate_binlog.h"
#include "fuzz/fixture_descriptions.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/binlog_event_deserialize.h"
#include "sql/format_description_log_event.h"
#include "sql/log_event.h"

namespace {

// The event length sits at offset 9 of the common header.
constexpr size_t LENGTH_FIELD_END = 13;

Description_list *descriptions;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  my_init();
  gtid_client_init();
  descriptions = load_decoded_descriptions(TRIMWELL_FIXTURE_BINLOGS);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const Format_description_log_event &fde =
      *(*descriptions)[(data[0] & 0x3f) % descriptions->size()];
  bool keep_length = (data[0] & 0x40) != 0;
  bool verify_checksum = (data[0] & 0x80) != 0;

  // An exact-size copy, so that a decoder reading one byte too far trips
  // the address checker (the reader's buffers have a spare byte).
  size_t length = size - 1;
  std::unique_ptr<unsigned char[]> event_bytes(new unsigned char[length]);
  if (length > 0) memcpy(event_bytes.get(), data + 1, length);
  if (!keep_length && length >= LENGTH_FIELD_END)
    int4store(event_bytes.get() + LENGTH_FIELD_END - 4, (uint32)length);

  Log_event *event = nullptr;
  if (binlog_event_deserialize(event_bytes.get(), (unsigned int)length,
                               &fde, verify_checksum,
                               &event) != Binlog_read_error::SUCCESS)
    return 0;
  // The scan asks every accepted event whether it opens or closes a group.
  starts_group(event);
  ends_group(event);
  delete event;
  return 0;
}
