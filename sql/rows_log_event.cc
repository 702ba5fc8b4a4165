/*
 * Builds the event object of a decoded rows event and sizes it for writing. The constructor runs
 * after the decoder, keeps the event invalid until its row block and write-set backup are set up,
 * and points the row cursor at the end of the block. Column bitmaps are built from the event's
 * bits on first request through prepare_column_bitmaps. Tables of up to 128 columns use inline
 * buffers and wider ones use the heap, and the destructor frees the heap ones.
 */
#include "sql/rows_log_event.h"

#include <climits>
#include <cstring>

#include "my_pack.h"

namespace {
// Bitmaps of up to this many columns live inside the event object.
constexpr unsigned long INLINE_BITMAP_BITS = 128;
constexpr size_t ROWS_HEADER_LEN_V1 = 8;
constexpr size_t ROWS_HEADER_LEN_V2 = 10;
constexpr size_t EXTRA_ROW_INFO_TYPECODE_LENGTH = 1;
}  // namespace

Rows_log_event::Rows_log_event(const char *buf,
                               const binary_log::Format_description_event *fde)
    : binary_log::Rows_event(buf, fde),
      Log_event(header(), footer()),
      m_psi_progress(nullptr),
      m_row_count(0),
      m_rows_buf(nullptr),
      m_rows_cur(nullptr),
      m_rows_end(nullptr) {
  memset(m_bitbuf, 0, sizeof(m_bitbuf));
  memset(m_bitbuf_ai, 0, sizeof(m_bitbuf_ai));
  if (!is_valid()) return;
  // Invalid until every step below succeeds, so each early return leaves the event refused.
  header()->set_is_valid(false);
  // A bitmap counts its bits in 32 bits; a wider row cannot be described.
  if (m_width > UINT_MAX) return;

  // Only the row printer reads the column bitmaps. Inline ones cannot fail,
  // so a scan that prints nothing never fills them; a wider table's are
  // allocated here, where running out of memory still refuses the event.
  if (m_width > INLINE_BITMAP_BITS && prepare_column_bitmaps()) return;

  if (row != nullptr) {
    m_rows_buf = row;
    // The cursor starts at the end, so get_data_size counts the whole block: a 40-byte block gives
    // m_rows_cur - m_rows_buf = 40.
    m_rows_end = m_rows_cur = row + row_size;
  }

  if (bitmap_init(&write_set_backup,
                  m_width <= INLINE_BITMAP_BITS ? m_bitbuf_backup : nullptr,
                  (uint)m_width))
    write_set_backup.bitmap = nullptr;

  header()->set_is_valid(m_rows_buf != nullptr &&
                         write_set_backup.bitmap != nullptr);
}

bool Rows_log_event::prepare_column_bitmaps() {
  // The first call's outcome is remembered through the bitmap pointers, so a failed allocation is
  // reported again rather than retried.
  if (m_bitmaps_ready)
    return m_cols.bitmap == nullptr || m_cols_ai.bitmap == nullptr;
  m_bitmaps_ready = true;
  if (init_column_bitmap(&m_cols, m_bitbuf, columns_before_image)) return true;
  // Other kinds carry one image; the after-image map is a copy sharing m_cols's buffer.
  if (!is_update_type(m_type)) {
    m_cols_ai = m_cols;
    return false;
  }
  return init_column_bitmap(&m_cols_ai, m_bitbuf_ai, columns_after_image);
}

bool Rows_log_event::init_column_bitmap(MY_BITMAP *map, uint32 *inline_buf,
                                        const uint8_t *bits) {
  uint32 *buffer = m_width <= INLINE_BITMAP_BITS ? inline_buf : nullptr;
  if (bitmap_init(map, buffer, (uint)m_width)) {
    map->bitmap = nullptr;
    return true;
  }
  // With no bits in the event the map is released and left null, yet false is returned.
  if (bits == nullptr) {
    free_column_bitmap(map, inline_buf);
    return false;
  }
  memcpy(map->bitmap, bits, n_bits_len);
  create_last_word_mask(map);
  return false;
}

void Rows_log_event::free_column_bitmap(MY_BITMAP *map,
                                        const uint32 *inline_buf) {
  if (map->bitmap != nullptr && map->bitmap != inline_buf) bitmap_free(map);
  map->bitmap = nullptr;
}

Rows_log_event::~Rows_log_event() {
  if (m_cols_ai.bitmap != m_cols.bitmap) free_column_bitmap(&m_cols_ai, m_bitbuf_ai);
  free_column_bitmap(&m_cols, m_bitbuf);
  free_column_bitmap(&write_set_backup, m_bitbuf_backup);
}

size_t Rows_log_event::get_data_size() {
  // Version-1 types have an 8-byte header part and later ones 10. Example: a V2 write event over 3
  // columns with no extra info and 20 row bytes gives 10 + 1 + 1 + 20 = 32.
  size_t size = common_header->type_code <= binary_log::DELETE_ROWS_EVENT_V1
                    ? ROWS_HEADER_LEN_V1
                    : ROWS_HEADER_LEN_V2;
  if (m_extra_row_info.get_ndb_info() != nullptr)
    size += EXTRA_ROW_INFO_TYPECODE_LENGTH + m_extra_row_info.get_ndb_length();
  if (m_extra_row_info.get_partition_id() != Extra_row_info::UNDEFINED)
    size += EXTRA_ROW_INFO_TYPECODE_LENGTH + m_extra_row_info.get_part_length();
  size += net_length_size(m_width);
  size += no_bytes_in_map(get_cols());
  if (get_general_type_code() == binary_log::UPDATE_ROWS_EVENT)
    size += no_bytes_in_map(get_cols_ai());
  size += (size_t)(m_rows_cur - m_rows_buf);
  return size;
}

Update_rows_log_event::Update_rows_log_event(
    const char *buf, const binary_log::Format_description_event *fde)
    : binary_log::Rows_event(buf, fde),
      Rows_log_event(buf, fde),
      binary_log::Update_rows_event(buf, fde) {}
