// Event objects of the statement, control and load-data events and the
// format description.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "libbinlogevents/format_description_event.h"
#include "my_sys.h"
#include "sql/append_block_log_event.h"
#include "sql/checkable_rwlock.h"
#include "sql/delete_file_log_event.h"
#include "sql/format_description_log_event.h"
#include "sql/gtid_globals.h"
#include "sql/gtid_set.h"
#include "sql/ignorable_log_event.h"
#include "sql/incident_log_event.h"
#include "sql/intvar_log_event.h"
#include "sql/rand_log_event.h"
#include "sql/sid_map.h"
#include "sql/stop_log_event.h"
#include "sql/transaction_context_log_event.h"
#include "sql/user_var_log_event.h"
#include "sql/view_change_log_event.h"
#include "sql/xid_log_event.h"
#include "tests/libbinlogevents/checksummed_event_fixture.h"
#include "tests/libbinlogevents/event_layout.h"

using namespace event_layout;

namespace {

// Uses the shared checksummed-event fixture, whose event() builds an event from a type and body
// and whose fde describes the format; my_init prepares the mysys library once for the suite.
class LogEventObjectsTest : public Checksummed_event_test {
 protected:
  static void SetUpTestSuite() { my_init(); }
};

TEST_F(LogEventObjectsTest, DataSizesAndFormats) {
  // The body is a 1-byte variable type and an 8-byte value, so the data size is 1 + 8 = 9.
  Intvar_log_event intvar(event(binary_log::INTVAR_EVENT, u8(1) + u64(5)), &fde);
  ASSERT_TRUE(intvar.is_valid());
  EXPECT_EQ(9u, intvar.get_data_size());
  EXPECT_TRUE(intvar.is_sbr_logging_format());

  // Two 8-byte seeds give 16.
  Rand_log_event rand(event(binary_log::RAND_EVENT, u64(1) + u64(2)), &fde);
  ASSERT_TRUE(rand.is_valid());
  EXPECT_EQ(16u, rand.get_data_size());
  EXPECT_TRUE(rand.is_sbr_logging_format());

  // Name length 1, the name, then a byte marking the value null; the decoded object reports a data
  // size of 0.
  User_var_log_event user_var(
      event(binary_log::USER_VAR_EVENT, u32(1) + "v" + u8(1)), &fde);
  ASSERT_TRUE(user_var.is_valid());
  EXPECT_TRUE(user_var.is_sbr_logging_format());
  EXPECT_EQ(0u, user_var.get_data_size());

  // A 4-byte file id plus 5 block bytes gives 9; the BEGIN_LOAD_QUERY body below gives 4 + 3 = 7.
  Append_block_log_event append(
      event(binary_log::APPEND_BLOCK_EVENT, u32(1) + "12345"), &fde);
  ASSERT_TRUE(append.is_valid());
  EXPECT_EQ(9u, append.get_data_size());
  Begin_load_query_log_event begin(
      event(binary_log::BEGIN_LOAD_QUERY_EVENT, u32(1) + "123"), &fde);
  ASSERT_TRUE(begin.is_valid());
  EXPECT_EQ(7u, begin.get_data_size());
  EXPECT_TRUE(begin.is_sbr_logging_format());

  Delete_file_log_event del(event(binary_log::DELETE_FILE_EVENT, u32(1)), &fde);
  ASSERT_TRUE(del.is_valid());
  EXPECT_EQ(4u, del.get_data_size());
  // A file id of 0 makes the event invalid.
  Delete_file_log_event del0(event(binary_log::DELETE_FILE_EVENT, u32(0)), &fde);
  EXPECT_FALSE(del0.is_valid());

  // An empty body is valid, and a Stop event does not close a group.
  Stop_log_event stop(event(binary_log::STOP_EVENT, ""), &fde);
  EXPECT_TRUE(stop.is_valid());
  EXPECT_FALSE(stop.ends_group());
}

TEST_F(LogEventObjectsTest, CommitsAndGaps) {
  // An 8-byte xid gives 8 and ends the group without starting one.
  Xid_log_event xid(event(binary_log::XID_EVENT, u64(7)), &fde);
  ASSERT_TRUE(xid.is_valid());
  EXPECT_TRUE(xid.ends_group());
  EXPECT_FALSE(xid.starts_group());
  EXPECT_EQ(8u, xid.get_data_size());

  // One-phase byte 0, a format id, lengths 3 and 2, then the five id bytes; the data size counts
  // the three 4-byte fields and the five bytes, 12 + 3 + 2 = 17, without the leading byte.
  std::string xa = u8(0) + u32(1) + u32(3) + u32(2) + "abcde";
  XA_prepare_log_event prepare(event(binary_log::XA_PREPARE_LOG_EVENT, xa), &fde);
  ASSERT_TRUE(prepare.is_valid());
  EXPECT_TRUE(prepare.ends_group());
  EXPECT_EQ(3u + 2 + 12, prepare.get_data_size());

  // Incident type 1, a message length of 3 and the message give 2 + 1 + 3 = 6 bytes; type 1 is
  // described as LOST_EVENTS.
  Incident_log_event incident(
      event(binary_log::INCIDENT_EVENT, u16(1) + u8(3) + "abc"), &fde);
  ASSERT_TRUE(incident.is_valid());
  EXPECT_TRUE(incident.ends_group());
  EXPECT_EQ(6u, incident.get_data_size());
  EXPECT_STREQ("LOST_EVENTS", incident.description());
}

TEST_F(LogEventObjectsTest, IgnorableEvents) {
  Header_fields fields;
  fields.flags = binary_log::LOG_EVENT_IGNORABLE_F;
  // Type 100 has no event class of its own; with the ignorable flag it decodes as an
  // Ignorable_log_event that reports no data.
  Ignorable_log_event ev(event(100, "vendor data", fields), &fde);
  EXPECT_TRUE(ev.is_valid());
  EXPECT_EQ(0u, ev.get_data_size());
}

TEST_F(LogEventObjectsTest, ViewChange) {
  // The view id occupies a fixed 40-byte field, padded with zeros.
  std::string id = "view-1";
  id.resize(40, '\0');
  // One certification entry: a 2-byte key length, the key, a 4-byte value length, the value.
  std::string entries = u16(3) + "abc" + u32(5) + "12345";
  View_change_log_event ev(
      event(binary_log::VIEW_CHANGE_EVENT, id + u64(4) + u32(1) + entries), &fde);
  ASSERT_TRUE(ev.is_valid());
  EXPECT_TRUE(ev.common_header->flags & binary_log::LOG_EVENT_IGNORABLE_F);
  EXPECT_EQ(Log_event::EVENT_TRANSACTIONAL_CACHE, ev.event_cache_type);
  EXPECT_EQ(Log_event::EVENT_NORMAL_LOGGING, ev.event_logging_type);
  // 40 id bytes + 8 + 4 make 52 fixed bytes, plus the entry's 6 length bytes and its 8 key and
  // value bytes.
  EXPECT_EQ(52u + 6 + 8, ev.get_data_size());

  std::map<std::string, std::string> info = {{"abc", "12345"},
                                             {"abcd", "123456"}};
  size_t size = 0;
  // Replacing the certification info recomputes the size: each entry costs 6 plus its key and
  // value lengths, 6+8 + 6+10 = 30, so 52 + 30 = 82, and get_size_data_map gives the same 30.
  ev.set_certification_info(&info, &size);
  EXPECT_EQ(82u, size);
  EXPECT_EQ(82u, ev.get_data_size());
  EXPECT_EQ(30u, View_change_log_event::get_size_data_map(info));
}

// Installs the process-wide sid lock and sid map for one scope; the map is deleted before the lock
// it was built over, and both globals are reset to null so code after the scope sees them absent
// again.
class GlobalGtidStructures {
 public:
  GlobalGtidStructures() {
    global_sid_lock = new Checkable_rwlock();
    global_sid_map = new Sid_map(global_sid_lock);
  }
  ~GlobalGtidStructures() {
    delete global_sid_map;
    delete global_sid_lock;
    global_sid_map = nullptr;
    global_sid_lock = nullptr;
  }
};

// Builds a transaction context body: uuid length, a 32-bit field, a byte, the snapshot length,
// counts of one write-set and one read-set item, then the uuid, the snapshot bytes and the two
// items, each a 2-byte length plus its bytes.
std::string context_body(const std::string &snapshot) {
  std::string uuid = "3e11fa47-71ca-11e1-9e33-c80aa9429562";
  return u8((uint8_t)uuid.size()) + u32(12) + u8(0) +
         u32((uint32_t)snapshot.size()) + u32(1) + u32(1) + uuid + snapshot +
         u16(2) + "w1" + u16(3) + "r22";
}

TEST_F(LogEventObjectsTest, TransactionContext) {
  // An empty GTID set: 8 bytes of sid count 0.
  Transaction_context_log_event ev(
      event(binary_log::TRANSACTION_CONTEXT_EVENT, context_body(u64(0))), &fde);
  ASSERT_TRUE(ev.is_valid());
  EXPECT_TRUE(ev.common_header->flags & binary_log::LOG_EVENT_IGNORABLE_F);
  ASSERT_NE(nullptr, ev.sid_map);
  ASSERT_NE(nullptr, ev.snapshot_version);
  EXPECT_EQ(4u + 5u, Transaction_context_log_event::get_data_set_size(
                         ev.get_write_set()) +
                         Transaction_context_log_event::get_data_set_size(
                             ev.get_read_set()));
  // 36 uuid bytes + 8 snapshot bytes + 18 fixed bytes + 4 + 5 for the two sets = 71.
  EXPECT_EQ(36u + 8 + 18 + 4 + 5, ev.get_data_size());
  // The event length is the data size plus 19.
  EXPECT_EQ(ev.get_data_size() + 19, ev.get_event_length());

  // Without the process-wide structures there is nothing to number by.
  EXPECT_TRUE(ev.read_snapshot_version());
  {
    GlobalGtidStructures globals;
    // With the globals installed, the empty set decodes and the call returns false.
    EXPECT_FALSE(ev.read_snapshot_version());
  }

  // One sid, then its interval count of 1 and one interval from 1 to 6, the same layout the
  // Previous-GTIDs print test reads.
  std::string one_sid = u64(1) + std::string(16, '\x11') + u64(1) + u64(1) + u64(6);
  Transaction_context_log_event with_set(
      event(binary_log::TRANSACTION_CONTEXT_EVENT, context_body(one_sid)), &fde);
  ASSERT_TRUE(with_set.is_valid());
  {
    GlobalGtidStructures globals;
    EXPECT_FALSE(with_set.read_snapshot_version());
    // The stored snapshot size equals the encoded set's byte length, 8 + 16 + 8 + 8 + 8 = 48.
    EXPECT_EQ(one_sid.size(), with_set.get_snapshot_version_size());
  }
  // Bytes left over after the set are refused.
  Transaction_context_log_event trailing(
      event(binary_log::TRANSACTION_CONTEXT_EVENT, context_body(u64(0) + "x")),
      &fde);
  // Trailing bytes do not make the event itself invalid; only decoding the snapshot fails.
  ASSERT_TRUE(trailing.is_valid());
  {
    GlobalGtidStructures globals;
    EXPECT_TRUE(trailing.read_snapshot_version());
  }
}

TEST_F(LogEventObjectsTest, FormatDescriptionObjects) {
  // A default-built description has 98 data bytes and 41 event types, no checksum algorithm
  // chosen, server id 0 and an unused usage counter.
  Format_description_log_event built;
  EXPECT_TRUE(built.is_valid());
  EXPECT_EQ(98u, built.get_data_size());
  EXPECT_EQ(41, built.number_of_event_types);
  EXPECT_EQ(binary_log::BINLOG_CHECKSUM_ALG_UNDEF, built.footer()->checksum_alg);
  EXPECT_EQ(0u, built.server_id);
  EXPECT_EQ(0, built.atomic_usage_counter.load());

  Header_fields fields;
  fields.flags = binary_log::LOG_EVENT_BINLOG_IN_USE_F;
  std::string bytes_fd = make_event(binary_log::FORMAT_DESCRIPTION_EVENT,
                                    description_body("8.0.31"), true, fields);
  // Decoding a serialized description with a checksum uses the built one as its starting format
  // and yields CRC32.
  Format_description_log_event decoded(bytes_fd.data(), &built);
  ASSERT_TRUE(decoded.is_valid());
  EXPECT_EQ(binary_log::FORMAT_DESCRIPTION_EVENT, decoded.common_header->type_code);
  EXPECT_EQ(binary_log::BINLOG_CHECKSUM_ALG_CRC32, decoded.footer()->checksum_alg);

  std::string bad = make_event(binary_log::FORMAT_DESCRIPTION_EVENT,
                               description_body("8", 41, 1), true);
  // A body made with the helper's other arguments is refused.
  Format_description_log_event refused(bad.data(), &built);
  EXPECT_FALSE(refused.is_valid());
}

}  // namespace
