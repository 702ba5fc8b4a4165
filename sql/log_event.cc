#include "sql/log_event.h"

#include <zlib.h>

#include "libbinlogevents/binlog_event.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/basic_ostream.h"
#include "sql/format_description_log_event.h"

Log_event::Log_event(binary_log::Log_event_header *header,
                     binary_log::Log_event_footer *footer,
                     enum_event_cache_type cache_type,
                     enum_event_logging_type logging_type)
    : event_cache_type(cache_type),
      event_logging_type(logging_type),
      common_header(header),
      common_footer(footer) {
  common_header->unmasked_server_id = 0;
}

Log_event::Log_event(binary_log::Log_event_header *header,
                     binary_log::Log_event_footer *footer)
    : common_header(header), common_footer(footer) {
  server_id = common_header->unmasked_server_id & opt_server_id_mask;
}

Log_event::~Log_event() {
  if (m_free_temp_buf_in_destructor) my_free(temp_buf);
  temp_buf = nullptr;
}

namespace {

// A scan builds and deletes one event object per event, of a handful of
// sizes. A few freed blocks of each size are kept for the next event of that
// size, so that the scan does not go to the heap for every event.
class Event_memory_pool {
 public:
  Event_memory_pool() = default;
  Event_memory_pool(const Event_memory_pool &) = delete;
  Event_memory_pool &operator=(const Event_memory_pool &) = delete;
  ~Event_memory_pool() {
    for (Size_list &list : m_lists) {
      while (list.head != nullptr) {
        Freed_block *block = list.head;
        list.head = block->next;
        my_free(block);
      }
      list.count = 0;
    }
  }

  // A kept block of exactly `size` bytes, or null.
  void *take(size_t size) {
    Size_list *list = list_of(size);
    if (list == nullptr || list->head == nullptr) return nullptr;
    Freed_block *block = list->head;
    list->head = block->next;
    list->count--;
    return block;
  }

  // Keeps a freed block of `size` bytes; false when there is no room.
  bool keep(void *memory, size_t size) {
    Size_list *list = list_of(size);
    if (list == nullptr || list->count == MAX_KEPT) return false;
    Freed_block *block = static_cast<Freed_block *>(memory);
    block->next = list->head;
    list->head = block;
    list->count++;
    return true;
  }

 private:
  struct Freed_block {
    Freed_block *next;
  };
  struct Size_list {
    unsigned count = 0;
    Freed_block *head = nullptr;
  };
  static constexpr unsigned MAX_KEPT = 4;
  // Objects are multiples of 8 bytes; larger ones than this are not kept.
  static constexpr size_t LARGEST_KEPT = 4096;

  Size_list *list_of(size_t size) {
    if (size > LARGEST_KEPT || size % 8 != 0) return nullptr;
    return &m_lists[size / 8];
  }

  Size_list m_lists[LARGEST_KEPT / 8 + 1];
};

thread_local Event_memory_pool event_memory_pool;

// In front of each object: its size, kept so that delete can find the list
// of its size. Sixteen bytes keep the object as aligned as the heap's.
constexpr size_t OBJECT_PREFIX = 16;

}  // namespace

void *Log_event::operator new(size_t size) {
  void *block = event_memory_pool.take(size);
  if (block == nullptr)
    block = my_malloc(key_memory_log_event, size + OBJECT_PREFIX,
                      MF_FATAL | MF_REPORT);
  *static_cast<size_t *>(block) = size;
  return static_cast<char *>(block) + OBJECT_PREFIX;
}

void Log_event::operator delete(void *ptr, size_t) { operator delete(ptr); }

void Log_event::operator delete(void *ptr) {
  if (ptr == nullptr) return;
  void *block = static_cast<char *>(ptr) - OBJECT_PREFIX;
  if (!event_memory_pool.keep(block, *static_cast<size_t *>(block)))
    my_free(block);
}

void Log_event::print(FILE *, PRINT_EVENT_INFO *) const {}

bool Log_event::is_valid() const {
  return common_header != nullptr && common_header->get_is_valid();
}

bool Log_event::need_checksum() const {
  if (glob_description_event == nullptr) return false;
  const binary_log::Format_description_event *fde = glob_description_event;
  unsigned int alg = fde->footer()->checksum_alg;
  return alg > binary_log::BINLOG_CHECKSUM_ALG_OFF &&
         alg < binary_log::BINLOG_CHECKSUM_ALG_UNDEF;
}

void Log_event::fill_header_bytes(uchar *buffer, size_t data_written) const {
  // Every event this program writes carries the cut-off instant, not a time
  // of its own.
  int4store(buffer, (uint32)truncate_datetime);
  buffer[binary_log::EVENT_TYPE_OFFSET] = (uchar)common_header->type_code;
  int4store(buffer + binary_log::SERVER_ID_OFFSET, server_id);
  int4store(buffer + binary_log::EVENT_LEN_OFFSET, (uint32)data_written);
  int4store(buffer + binary_log::LOG_POS_OFFSET,
            (uint32)common_header->log_pos);
  int2store(buffer + binary_log::FLAGS_OFFSET, common_header->flags);
}

bool Log_event::write(Basic_ostream *ostream) {
  return write_header(ostream, get_data_size()) || write_data_header(ostream) ||
         write_data_body(ostream) || write_footer(ostream);
}

bool Log_event::write_header(Basic_ostream *ostream, size_t event_data_length) {
  uchar header[binary_log::LOG_EVENT_HEADER_LEN];
  size_t data_written = event_data_length + binary_log::LOG_EVENT_HEADER_LEN;
  bool checksum = need_checksum();
  if (checksum) {
    crc = crc32_z(0, nullptr, 0);
    data_written += binary_log::BINLOG_CHECKSUM_LEN;
  }
  // A position of 0 marks an event without a place in a file and stays 0.
  if (common_header->log_pos != 0) common_header->log_pos += data_written;

  fill_header_bytes(header, data_written);
  bool result = ostream->write(header, sizeof(header));

  // The in-use bit is written as it stands but taken as clear for the
  // checksum: a reader verifies a closed log's events with it clear.
  if (checksum &&
      (common_header->flags & binary_log::LOG_EVENT_BINLOG_IN_USE_F)) {
    common_header->flags &= ~binary_log::LOG_EVENT_BINLOG_IN_USE_F;
    int2store(header + binary_log::FLAGS_OFFSET, common_header->flags);
  }
  crc = crc32_z(crc, header, sizeof(header));
  return result;
}

bool Log_event::wrapper_my_b_safe_write(Basic_ostream *ostream,
                                        const uchar *buffer, size_t length) {
  if (length == 0) return false;
  if (need_checksum()) crc = crc32_z(crc, buffer, length);
  return ostream->write(buffer, length);
}

bool Log_event::write_footer(Basic_ostream *ostream) {
  if (!need_checksum()) return false;
  uchar buffer[binary_log::BINLOG_CHECKSUM_LEN];
  int4store(buffer, crc);
  return ostream->write(buffer, sizeof(buffer));
}

uint32 Log_event::write_header_to_memory(uchar *buffer) {
  fill_header_bytes(buffer, common_header->data_written);
  return binary_log::LOG_EVENT_HEADER_LEN;
}
