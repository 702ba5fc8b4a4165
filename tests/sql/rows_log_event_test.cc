/*
 * Decodes rows, rows-query and table-map events from hand-built bytes, made with the event_bytes
 * helpers under a version-4 format description, and checks the fields and sizes the decoded
 * objects report. rows_body lays out a version-2 rows post-header and body, so each test varies
 * only the event type, column width, extra row information and row bytes. The tests then check
 * where the column bitmaps live, which bitmaps are shared, and how get_data_size adds up the
 * parts.
 */
#include "sql/rows_log_event.h"

#include <gtest/gtest.h>

#include "libbinlogevents/format_description_event.h"
#include "sql/rows_query_log_event.h"
#include "sql/table_map_log_event.h"
#include "tests/libbinlogevents/event_bytes.h"

namespace {

using binary_log::Format_description_event;

using event_bytes::event;
using event_bytes::le;
using event_bytes::packed;

// A version-2 rows event over `width` columns, every column present.
std::string rows_body(uint8_t type, unsigned width, const std::string &extra,
                      const std::string &rows) {
  // One bit per column, rounded up to whole bytes and all set: width 9 gives 2 bytes of 0xff, and
  // width 0 gives none.
  std::string bitmap((width + 7) / 8, '\xff');
  // Table id 3 in 6 bytes and flags 1, then the extra-info length, which counts its own 2 bytes,
  // so an empty extra gives 2.
  std::string body = le(3, 6) + le(1, 2) + le(extra.size() + 2, 2) + extra +
                     packed(width) + bitmap;
  // Types 31, 39 and 24 carry a second, after-image bitmap.
  if (type == 31 || type == 39 || type == 24) body += bitmap;
  return body + rows;
}

TEST(RowsLogEventTest, BitmapsInlineUpTo128Columns) {
  Format_description_event fde(4, "8.0.31");
  for (unsigned width : {1u, 9u, 128u, 129u, 4096u}) {
    SCOPED_TRACE(width);
    std::string w = event(30, rows_body(30, width, "", "ROWS"));
    Write_rows_log_event write(w.data(), &fde);
    ASSERT_TRUE(write.is_valid());
    // The column bitmaps are filled on first use, from the event's bytes.
    const MY_BITMAP *cols = write.get_cols();
    // Up to 128 columns the bitmap lives in the event's own m_bitbuf; beyond that it is stored
    // elsewhere.
    EXPECT_EQ(width <= 128, cols->bitmap == write.m_bitbuf);
    EXPECT_EQ(cols->bitmap, write.get_cols_ai()->bitmap);  // shared
    EXPECT_EQ(width, cols->n_bits);
    EXPECT_TRUE(bitmap_is_set_all(cols));
    EXPECT_NE(nullptr, write.write_set_backup.bitmap);
    // The row data is the 4 bytes "ROWS", and the cursor starts at its end.
    EXPECT_EQ(4, write.m_rows_end - write.m_rows_buf);
    EXPECT_EQ(write.m_rows_end, write.m_rows_cur);

    std::string u = event(31, rows_body(31, width, "", "ROWS"));
    Update_rows_log_event update(u.data(), &fde);
    ASSERT_TRUE(update.is_valid());
    const MY_BITMAP *cols_ai = update.get_cols_ai();
    EXPECT_EQ(width <= 128, cols_ai->bitmap == update.m_bitbuf_ai);
    // An update keeps separate before and after column sets.
    EXPECT_NE(update.get_cols()->bitmap, cols_ai->bitmap);
    EXPECT_EQ(width, cols_ai->n_bits);
    EXPECT_TRUE(bitmap_is_set_all(cols_ai));
    EXPECT_EQ(binary_log::UPDATE_ROWS_EVENT, update.get_general_type_code());
  }
}

TEST(RowsLogEventTest, DataSizeAndTypeCodes) {
  Format_description_event fde(4, "8.0.31");
  std::string partition = "\x01" + le(5, 2);
  std::string d = event(32, rows_body(32, 9, partition, "ROWDATA"));
  Delete_rows_log_event del(d.data(), &fde);
  ASSERT_TRUE(del.is_valid());
  EXPECT_EQ(binary_log::DELETE_ROWS_EVENT, del.get_general_type_code());
  EXPECT_TRUE(del.is_rbr_logging_format());
  // 10 + (1 + 2 partition) + 1 width + 2 bitmap + 7 rows
  EXPECT_EQ(23u, del.get_data_size());

  std::string u = event(39, rows_body(39, 9, "", "R"));
  Update_rows_log_event partial(u.data(), &fde);
  ASSERT_TRUE(partial.is_valid());
  EXPECT_EQ(binary_log::PARTIAL_UPDATE_ROWS_EVENT,
            partial.common_header->type_code);
  // A 10-byte post-header, 1 width byte, two 2-byte bitmaps for 9 columns and the 1-byte row.
  EXPECT_EQ(10u + 1 + 2 + 2 + 1, partial.get_data_size());

  std::string v1 = event(23, le(3, 6) + le(0, 2) + packed(2) + "\x03" + "ab");
  Write_rows_log_event old(v1.data(), &fde);
  ASSERT_TRUE(old.is_valid());
  // The type-23 layout has no extra-info length: 8 bytes of id and flags, then the width, one
  // bitmap byte and the 2 row bytes.
  EXPECT_EQ(8u + 1 + 1 + 2, old.get_data_size());

  std::string empty_width = event(30, rows_body(30, 0, "", "x"));
  Write_rows_log_event refused(empty_width.data(), &fde);
  // A zero-column event is refused.
  EXPECT_FALSE(refused.is_valid());
}

TEST(RowsQueryLogEventTest, TextAndSize) {
  Format_description_event fde(4, "8.0.31");
  std::string bytes = event(29, std::string("\xff") + "DELETE FROM t");
  Rows_query_log_event query(bytes.data(), &fde);
  ASSERT_TRUE(query.is_valid());
  EXPECT_STREQ("DELETE FROM t", query.m_rows_query);
  // The leading byte is 0xff rather than the text length, yet the full 13-character text is read;
  // the size is that byte plus 13.
  EXPECT_EQ(14u, query.get_data_size());
  EXPECT_EQ(binary_log::ROWS_QUERY_LOG_EVENT, query.common_header->type_code);
}

TEST(TableMapLogEventTest, DecodesThroughTheObject) {
  Format_description_event fde(4, "8.0.31");
  // Table id 9 and flags 0, then the database and table names, each as a length, the name and a
  // NUL, then one column of type 3.
  std::string body = le(9, 6) + le(0, 2) + packed(1) + std::string("d", 2) +
                     packed(1) + std::string("t", 2) + packed(1) + "\x03";
  std::string bytes = event(19, body);
  Table_map_log_event map(bytes.data(), &fde);
  ASSERT_TRUE(map.is_valid());
  EXPECT_EQ(9u, map.get_table_id().id());
  EXPECT_TRUE(map.is_rbr_logging_format());
  // The test expects a size of 0 for a map decoded from bytes.
  EXPECT_EQ(0u, map.get_data_size());
}

}  // namespace
