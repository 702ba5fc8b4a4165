// Append_block, Begin_load_query, Delete_file and Execute_load_query.
#include <gtest/gtest.h>

#include <string>

#include "libbinlogevents/append_block_event.h"
#include "libbinlogevents/delete_file_event.h"
#include "libbinlogevents/execute_load_query_event.h"
#include "libbinlogevents/format_description_event.h"
#include "tests/libbinlogevents/checksummed_event_fixture.h"
#include "tests/libbinlogevents/event_layout.h"

using namespace binary_log;
using namespace event_layout;

namespace {

// Adds nothing to the checksummed-event fixture; its event() builder and fde description feed
// every decoder below.
class LoadEventsTest : public Checksummed_event_test {};

TEST_F(LoadEventsTest, AppendBlock) {
  // The body is a 4-byte file id followed by the block, which runs to the end of the event, so
  // block_len here is 8.
  Append_block_event ev(event(APPEND_BLOCK_EVENT, u32(7) + "1,2\n3,4\n"), &fde);
  ASSERT_TRUE(ev.header()->get_is_valid());
  EXPECT_EQ(7u, ev.file_id);
  EXPECT_EQ("1,2\n3,4\n",
            std::string(reinterpret_cast<const char *>(ev.block), ev.block_len));

  // An empty block and a file id of 0 are both accepted.
  Append_block_event empty(event(APPEND_BLOCK_EVENT, u32(0)), &fde);
  ASSERT_TRUE(empty.header()->get_is_valid());
  EXPECT_EQ(0u, empty.block_len);

  // Begin_load_query reads the same layout: file id 3, then a one-byte block.
  Begin_load_query_event begin(event(BEGIN_LOAD_QUERY_EVENT, u32(3) + "x"), &fde);
  ASSERT_TRUE(begin.header()->get_is_valid());
  EXPECT_EQ(3u, begin.file_id);
  EXPECT_EQ(1u, begin.block_len);

  // Two body bytes cannot hold the 4-byte file id, so the event is invalid.
  Append_block_event cut(event(APPEND_BLOCK_EVENT, u16(1)), &fde);
  EXPECT_FALSE(cut.header()->get_is_valid());
}

TEST_F(LoadEventsTest, DeleteFile) {
  Delete_file_event ev(event(DELETE_FILE_EVENT, u32(9)), &fde);
  ASSERT_TRUE(ev.header()->get_is_valid());
  EXPECT_EQ(9u, ev.file_id);
  // Unlike Append_block, Delete_file refuses file id 0 and records why on its reader.
  Delete_file_event zero(event(DELETE_FILE_EVENT, u32(0)), &fde);
  EXPECT_FALSE(zero.header()->get_is_valid());
  EXPECT_STREQ("Invalid file_id", zero.reader().get_error());
}

// Builds a Query-style post-header (thread id 5, exec time 0, database length, error code 0, empty
// status block). It then adds the file id, the two filename positions, the duplicate-handling
// byte, the database, its terminator and the query text.
std::string elq_body(uint32_t file_id, uint32_t start, uint32_t end,
                     uint8_t dup, const std::string &query) {
  std::string db = "test";
  return u32(5) + u32(0) + u8((uint8_t)db.size()) + u16(0) + u16(0) +
         u32(file_id) + u32(start) + u32(end) + u8(dup) + db +
         std::string(1, '\0') + query;
}

TEST_F(LoadEventsTest, ExecuteLoadQuery) {
  std::string query = "LOAD DATA INFILE 'f.txt' INTO TABLE t";
  Execute_load_query_event ev(
      event(EXECUTE_LOAD_QUERY_EVENT, elq_body(4, 17, 24, 2, query)), &fde);
  ASSERT_TRUE(ev.header()->get_is_valid()) << ev.reader().get_error();
  EXPECT_EQ(4, ev.file_id);
  // Positions 17 and 24 bracket 'f.txt', quotes included, inside the query.
  EXPECT_EQ(17u, ev.fn_pos_start);
  EXPECT_EQ(24u, ev.fn_pos_end);
  // The duplicate-handling byte 2 decodes to LOAD_DUP_REPLACE.
  EXPECT_EQ(Execute_load_query_event::LOAD_DUP_REPLACE, ev.dup_handling);
  EXPECT_EQ(query, std::string(ev.query, ev.q_len));
  EXPECT_EQ("test", std::string(ev.db, ev.db_len));

  struct Case {
    uint32_t file_id, start, end;
    uint8_t dup;
    bool valid;
  };
  uint32_t n = (uint32_t)query.size();
  // With n = 37, either position may equal the query length but not exceed it, and a
  // duplicate-handling byte of 3 is refused; every refusal carries the same error text.
  const Case cases[] = {
      {4, n, n, 2, true},
      {4, 30, 20, 0, true},  // start above end is not checked
      {0, 1, 2, 0, true},    // the decoder accepts file id 0
      {4, n + 1, n, 0, false},
      {4, 0, n + 1, 0, false},
      {4, 0, 0, 3, false},
  };
  for (const Case &c : cases) {
    Execute_load_query_event e(
        event(EXECUTE_LOAD_QUERY_EVENT,
              elq_body(c.file_id, c.start, c.end, c.dup, query)),
        &fde);
    EXPECT_EQ(c.valid, e.header()->get_is_valid())
        << c.start << " " << c.end << " " << int(c.dup);
    if (!c.valid) {
      EXPECT_STREQ("Invalid Execute_load_query_event.", e.reader().get_error());
    }
  }

  // A failure of the Query part is not undone by the rest.
  Execute_load_query_event broken(
      event(EXECUTE_LOAD_QUERY_EVENT, elq_body(4, 0, 0, 0, "")), &fde);
  // For an empty query, positions 0 and 0 and byte 0 pass the checks above, so the invalid result
  // here comes from the Query part alone.
  EXPECT_FALSE(broken.header()->get_is_valid());
}

}  // namespace
