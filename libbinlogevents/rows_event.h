#ifndef LIBBINLOGEVENTS_ROWS_EVENT_H
#define LIBBINLOGEVENTS_ROWS_EVENT_H

// Rows events: row images for the table a Table_map event numbered. Write
// (types 23, 30), update (24, 31, and 39 for partial JSON updates) and
// delete (25, 32). Types 23-25 have an 8-byte post-header; the others 10,
// with a block of extra row information.

#include <cstdint>
#include <vector>

#include "libbinlogevents/binlog_event.h"
#include "libbinlogevents/table_id.h"

namespace binary_log {

class Rows_event : public Binary_log_event {
 public:
  enum enum_flag {
    // The last rows event of its statement.
    STMT_END_F = 1,
    NO_FOREIGN_KEY_CHECKS_F = 2,
    RELAXED_UNIQUE_CHECKS_F = 4,
    COMPLETE_ROWS_F = 8
  };

  // Types of the items of the extra row information.
  enum enum_extra_row_info_typecode { NDB = 0, PART = 1 };

  class Extra_row_info {
   public:
    static constexpr int UNDEFINED = INT32_MAX;

    Extra_row_info()
        : m_partition_id(UNDEFINED),
          m_source_partition_id(UNDEFINED),
          m_extra_row_ndb_info(nullptr) {}
    Extra_row_info(const Extra_row_info &) = delete;
    Extra_row_info &operator=(const Extra_row_info &) = delete;
    ~Extra_row_info();

    int get_partition_id() const { return m_partition_id; }
    void set_partition_id(int id) { m_partition_id = id; }
    int get_source_partition_id() const { return m_source_partition_id; }
    void set_source_partition_id(int id) { m_source_partition_id = id; }
    const unsigned char *get_ndb_info() const { return m_extra_row_ndb_info; }
    // Copies the block (whose first byte is its length); true on failure.
    bool set_ndb_info(const unsigned char *ndb_info, size_t length);

    // The NDB block's length byte, 0 without a block.
    int get_ndb_length() const;
    // 0 without a partition id, 2 with one, 4 with a source id as well.
    int get_part_length() const;
    bool compare_extra_row_info(const unsigned char *ndb_info, int part_id,
                                int source_part_id) const;

    int m_partition_id;
    int m_source_partition_id;
    unsigned char *m_extra_row_ndb_info;
  };

  Rows_event(const char *buf, const Format_description_event *fde);
  ~Rows_event() override = default;

  const Table_id &get_table_id() const { return m_table_id; }
  uint16_t get_flags() const { return m_flags; }
  unsigned long get_width() const { return m_width; }

  Log_event_type m_type;
  Table_id m_table_id;
  uint16_t m_flags;
  unsigned long m_width;
  uint32_t n_bits_len;
  uint16_t var_header_len;
  // Column i takes part when bit i % 8 of byte i / 8 is set; n_bits_len
  // bytes each. The bitmaps and the row images stay in the event's bytes,
  // which outlive the event, so that decoding a rows event does not go to
  // the heap.
  const uint8_t *columns_before_image = nullptr;
  const uint8_t *columns_after_image = nullptr;
  // The row images, to the end of the event's body.
  const uint8_t *row = nullptr;
  size_t row_size = 0;
  Extra_row_info m_extra_row_info;

 protected:
  // Whether `type` carries before and after images.
  static bool is_update_type(Log_event_type type) {
    return type == UPDATE_ROWS_EVENT_V1 || type == UPDATE_ROWS_EVENT ||
           type == PARTIAL_UPDATE_ROWS_EVENT;
  }

 private:
  bool read_extra_row_info();
  // The next `length` bytes where they stand, or null with the error set.
  const uint8_t *bytes_in_place(size_t length);
};

class Write_rows_event : public virtual Rows_event {
 public:
  Write_rows_event(const char *buf, const Format_description_event *fde)
      : Rows_event(buf, fde) {
    header()->type_code = m_type;
  }
};

class Update_rows_event : public virtual Rows_event {
 public:
  Update_rows_event(const char *buf, const Format_description_event *fde)
      : Rows_event(buf, fde) {
    header()->type_code = m_type;
  }
};

class Delete_rows_event : public virtual Rows_event {
 public:
  Delete_rows_event(const char *buf, const Format_description_event *fde)
      : Rows_event(buf, fde) {
    header()->type_code = m_type;
  }
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_ROWS_EVENT_H
