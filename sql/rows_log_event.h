#ifndef SQL_ROWS_LOG_EVENT_H
#define SQL_ROWS_LOG_EVENT_H

// The event objects of rows events: the decoded event plus the column
// bitmaps and the cursor over the row images that the row printer uses.

#include "libbinlogevents/rows_event.h"
#include "my_bitmap.h"
#include "sql/log_event.h"

class table_def;

// Which image of a row is printed.
enum class enum_row_image_type { WRITE_AI, UPDATE_BI, UPDATE_AI, DELETE_BI };

class Rows_log_event : public virtual binary_log::Rows_event, public Log_event {
 public:
  ~Rows_log_event() override;

  size_t get_data_size() override;
  bool is_rbr_logging_format() const override { return true; }
  // The version-2 code of the event's kind (30, 31 or 32).
  virtual binary_log::Log_event_type get_general_type_code() = 0;

  // The comment line and the Base64 body of a rows event.
  void print_helper(FILE *file, PRINT_EVENT_INFO *print_event_info) const;
  // Every row of the event decoded, as "###" comment lines.
  void print_verbose(IO_CACHE *file, PRINT_EVENT_INFO *print_event_info);
  // One image of a row at `value`, after `prefix`: the bytes it used, or 0
  // after an error text when the event's rows cannot be read further.
  size_t print_verbose_one_row(IO_CACHE *file, table_def *td,
                               PRINT_EVENT_INFO *print_event_info,
                               const MY_BITMAP *cols_bitmap,
                               const uchar *value, const uchar *prefix,
                               enum_row_image_type row_image_type);

  // The column bitmaps, filled from the event's bytes on first use.
  const MY_BITMAP *get_cols() {
    prepare_column_bitmaps();
    return &m_cols;
  }
  const MY_BITMAP *get_cols_ai() {
    prepare_column_bitmaps();
    return &m_cols_ai;
  }
  const uchar *get_rows_buf() const { return m_rows_buf; }
  const uchar *get_rows_end() const { return m_rows_end; }

  void *m_psi_progress;
  ulonglong m_row_count;
  MY_BITMAP m_cols;
  MY_BITMAP m_local_cols;
  MY_BITMAP m_cols_ai;
  MY_BITMAP m_local_cols_ai;
  // Inline storage for the bitmaps of tables of up to 128 columns.
  uint32 m_bitbuf[4];
  uint32 m_bitbuf_ai[4];
  uint32 m_bitbuf_backup[4];
  const uchar *m_rows_buf;
  const uchar *m_rows_cur;
  const uchar *m_rows_end;
  MY_BITMAP write_set_backup;
  bool m_bitmaps_ready = false;

 protected:
  // Runs after the decoder (the virtual base) has read the event.
  Rows_log_event(const char *buf,
                 const binary_log::Format_description_event *fde);

 private:
  // Builds m_cols and m_cols_ai once; true when a bitmap could not be had.
  bool prepare_column_bitmaps();
  // Builds `map` over `bits` (inline in `inline_buf` when it fits); true on
  // failure.
  bool init_column_bitmap(MY_BITMAP *map, uint32 *inline_buf,
                          const uint8_t *bits);
  void free_column_bitmap(MY_BITMAP *map, const uint32 *inline_buf);
};

class Write_rows_log_event : public Rows_log_event,
                             public binary_log::Write_rows_event {
 public:
  Write_rows_log_event(const char *buf,
                       const binary_log::Format_description_event *fde)
      : binary_log::Rows_event(buf, fde),
        Rows_log_event(buf, fde),
        binary_log::Write_rows_event(buf, fde) {}
  ~Write_rows_log_event() override = default;

  binary_log::Log_event_type get_general_type_code() override {
    return binary_log::WRITE_ROWS_EVENT;
  }
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
};

class Update_rows_log_event : public Rows_log_event,
                              public binary_log::Update_rows_event {
 public:
  Update_rows_log_event(const char *buf,
                        const binary_log::Format_description_event *fde);
  ~Update_rows_log_event() override = default;

  binary_log::Log_event_type get_general_type_code() override {
    return binary_log::UPDATE_ROWS_EVENT;
  }
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
};

class Delete_rows_log_event : public Rows_log_event,
                              public binary_log::Delete_rows_event {
 public:
  Delete_rows_log_event(const char *buf,
                        const binary_log::Format_description_event *fde)
      : binary_log::Rows_event(buf, fde),
        Rows_log_event(buf, fde),
        binary_log::Delete_rows_event(buf, fde) {}
  ~Delete_rows_log_event() override = default;

  binary_log::Log_event_type get_general_type_code() override {
    return binary_log::DELETE_ROWS_EVENT;
  }
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
};

#endif  // SQL_ROWS_LOG_EVENT_H
