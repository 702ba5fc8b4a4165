/*
 * Tests Rows_event decoding of version-1 and version-2 row events, and Rows_query_event. Decoded
 * builds an event's bytes from a type and body, then decodes them with a fixed version-4
 * description, keeping all three together. A version-2 body holds the table id, the flags, and an
 * extra-info block sized by a length that counts itself. These are followed by the packed column
 * count, one column bitmap (two for types 24, 31 and 39) and the row data to the end. Cases check
 * decoded fields, each extra-info item, and the exact error for widths and headers that do not
 * fit.
 */
#include "libbinlogevents/rows_event.h"

#include <gtest/gtest.h>

#include "libbinlogevents/format_description_event.h"
#include "libbinlogevents/rows_query_event.h"
#include "tests/libbinlogevents/event_bytes.h"

namespace {

using binary_log::Format_description_event;
using binary_log::Rows_event;
using event_bytes::event;
using event_bytes::le;
using event_bytes::packed;

struct Decoded {
  // Members are declared fde, bytes, rows, so fde and bytes exist before the body decodes, and
  // rows is destroyed before them.
  Decoded(uint8_t type, const std::string &body) : fde(4, "8.0.31") {
    bytes = event(type, body);
    rows.reset(new Rows_event(bytes.data(), &fde));
  }
  Format_description_event fde;
  std::string bytes;
  std::unique_ptr<Rows_event> rows;
};

// A 6-byte table id, 2-byte flags, then the extra block's length, which counts its own 2 bytes: an
// empty extra gives 2, as var_header_len shows below.
std::string v2_head(const std::string &extra) {
  return le(77, 6) + le(Rows_event::STMT_END_F, 2) + le(extra.size() + 2, 2) + extra;
}

TEST(RowsEventTest, VersionTwoWriteEvent) {
  // Width 9 needs (9 + 7) / 8 = 2 bitmap bytes, "\xff\x01"; the row data then runs to the end of
  // the event.
  std::string body = v2_head("") + packed(9) + "\xff\x01" + "ROWDATA";
  Decoded d(30, body);
  const Rows_event &r = *d.rows;
  ASSERT_TRUE(r.header()->get_is_valid());
  EXPECT_EQ(binary_log::WRITE_ROWS_EVENT, r.m_type);
  EXPECT_EQ(77u, r.m_table_id.id());
  EXPECT_EQ(Rows_event::STMT_END_F, r.m_flags);
  EXPECT_EQ(2, r.var_header_len);
  EXPECT_EQ(9u, r.m_width);
  EXPECT_EQ(2u, r.n_bits_len);
  EXPECT_EQ((std::vector<uint8_t>{0xff, 0x01}),
            std::vector<uint8_t>(r.columns_before_image,
                                 r.columns_before_image + r.n_bits_len));
  // A write event has one bitmap, so the after-image pointer equals the before-image one.
  EXPECT_EQ(r.columns_before_image, r.columns_after_image);
  EXPECT_EQ("ROWDATA", std::string(reinterpret_cast<const char *>(r.row),
                                   r.row_size));
  EXPECT_EQ(Rows_event::Extra_row_info::UNDEFINED,
            r.m_extra_row_info.get_partition_id());
  EXPECT_EQ(0, r.m_extra_row_info.get_part_length());
}

TEST(RowsEventTest, UpdateCarriesTwoBitmaps) {
  for (uint8_t type : {24, 31, 39}) {
    SCOPED_TRACE((int)type);
    // Type 24 takes the 8-byte head without an extra block. Width 3 fits in one bitmap byte, so
    // 0x07 is the before image, 0x05 the after image and "ab" the two row bytes.
    std::string head = type == 24 ? le(5, 6) + le(0, 2) : v2_head("");
    Decoded d(type, head + packed(3) + "\x07\x05" + "ab");
    ASSERT_TRUE(d.rows->header()->get_is_valid());
    EXPECT_EQ(0x07, d.rows->columns_before_image[0]);
    EXPECT_EQ(0x05, d.rows->columns_after_image[0]);
    EXPECT_EQ(2u, d.rows->row_size);
  }
}

TEST(RowsEventTest, ExtraRowInfo) {
  struct Case {
    const char *name;
    uint8_t type;
    std::string extra;
    bool valid;
    int partition;
    int source_partition;
    int ndb_length;
  };
  const int U = Rows_event::Extra_row_info::UNDEFINED;
  // Item type 1 is a partition: a 2-byte id, plus a 2-byte source id for types 31 and 39. Item
  // type 0 is an ndb block whose length byte counts itself, so "\x00\x03\xaa\xbb" has length 3.
  // Only the first ndb block is kept, an unknown type such as 9 ends the scan, and a value past
  // the block's end is refused.
  const Case cases[] = {
      {"partition in write", 30, "\x01" + le(7, 2), true, 7, U, 0},
      {"partition in update", 31, "\x01" + le(7, 2) + le(9, 2), true, 7, 9, 0},
      {"partition in update v3", 39, "\x01" + le(7, 2) + le(9, 2), true, 7, 9, 0},
      {"partition runs past block", 31, "\x01" + le(7, 2), false, 0, 0, 0},
      {"ndb block", 32, std::string("\x00\x03\xaa\xbb", 4), true, U, U, 3},
      {"second ndb block skipped", 32,
       std::string("\x00\x03\xaa\xbb\x00\x02\xcc", 7), true, U, U, 3},
      {"ndb block past end", 32, std::string("\x00\x05\xaa", 3), false, 0, 0, 0},
      {"unknown item skips rest", 30, "\x09" + le(7, 5), true, U, U, 0},
      {"ndb then partition", 30, std::string("\x00\x02\xcc\x01\x04\x00", 6), true,
       4, U, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Width 2 fits in one bitmap byte, given twice for the update types, followed by a one-byte
    // row.
    Decoded d(c.type, v2_head(c.extra) + packed(2) + "\x03" +
                          (c.type == 30 || c.type == 32 ? "" : "\x03") + "r");
    EXPECT_EQ(c.valid, d.rows->header()->get_is_valid());
    if (!c.valid) {
      EXPECT_STREQ("Invalid extra rows info header", d.rows->reader().get_error());
      continue;
    }
    const Rows_event::Extra_row_info &info = d.rows->m_extra_row_info;
    EXPECT_EQ(c.partition, info.get_partition_id());
    EXPECT_EQ(c.source_partition, info.get_source_partition_id());
    EXPECT_EQ(c.ndb_length, info.get_ndb_length());
    // Compares the info with its own decoded values, which must match.
    EXPECT_TRUE(info.compare_extra_row_info(info.get_ndb_info(), c.partition,
                                            c.source_partition));
  }
}

TEST(RowsEventTest, RefusesBadWidthsAndHeaders) {
  struct Case {
    const char *name;
    uint8_t type;
    std::string body;
    const char *error;
  };
  // Width 200 needs a 25-byte bitmap and the all-ones packed width far more, so both are reported
  // as reads past the buffer. An extra length of 1 cannot cover its own 2 bytes, and a length of 3
  // promises an item type the event lacks. "cut in table id" stops after 4 of the 6 id bytes.
  const Case cases[] = {
      {"width 0", 30, v2_head("") + packed(0) + "x", "Invalid m_width"},
      {"bitmap beyond event", 30, v2_head("") + packed(200) + "x",
       "Cannot read from out of buffer bounds"},
      {"all-ones width", 30, v2_head("") + "\xfe" + le(~0ULL, 8) + "x",
       "Cannot read from out of buffer bounds"},
      {"extra length below 2", 30, le(1, 6) + le(0, 2) + le(1, 2) + packed(1) + "\x01",
       "Invalid extra rows info header"},
      {"item type at end of event", 30, le(1, 6) + le(0, 2) + le(3, 2),
       "Cannot read from out of buffer bounds"},
      {"cut in table id", 30, le(1, 4), "Cannot read from out of buffer bounds"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Decoded d(c.type, c.body);
    EXPECT_FALSE(d.rows->header()->get_is_valid());
    EXPECT_STREQ(c.error, d.rows->reader().get_error());
  }
}

TEST(RowsEventTest, VersionOneHasNoExtraInfo) {
  // Type 23 has no extra block, so var_header_len stays 0 and the width follows the 8-byte head
  // directly.
  Decoded d(23, le(12, 6) + le(0, 2) + packed(1) + "\x01" + "z");
  ASSERT_TRUE(d.rows->header()->get_is_valid());
  EXPECT_EQ(12u, d.rows->m_table_id.id());
  EXPECT_EQ(0, d.rows->var_header_len);
  EXPECT_EQ(1u, d.rows->row_size);
}

TEST(RowsQueryEventTest, SkipsTheLengthByte) {
  Format_description_event fde(4, "8.0.31");
  // The leading byte 7 does not match the 24-character text, which shows it is skipped and the
  // text is taken to the end of the event.
  std::string bytes = event(29, "\x07" + std::string("INSERT INTO t VALUES (1)"));
  binary_log::Rows_query_event query(bytes.data(), &fde);
  ASSERT_TRUE(query.header()->get_is_valid());
  EXPECT_STREQ("INSERT INTO t VALUES (1)", query.m_rows_query);

  // With only the length byte there is no text to point to.
  std::string only_length = event(29, "\x05");
  binary_log::Rows_query_event empty(only_length.data(), &fde);
  EXPECT_FALSE(empty.header()->get_is_valid());
  EXPECT_STREQ("Cannot point to out of buffer bounds", empty.reader().get_error());
}

}  // namespace
