/*
 * Builds GTID and previous-GTIDs event bytes by hand and checks how the decoded events classify,
 * number and size themselves. gtid_body lays out the body field by field, widening a timestamp or
 * version field only when its two values differ, and event() wraps the body with a common header.
 * Global_map installs the process-wide map and lock that get_sidno needs, and removes them again.
 */
#include "sql/gtid_log_event.h"

#include <gtest/gtest.h>

#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"
#include "sql/checkable_rwlock.h"
#include "sql/gtid_globals.h"
#include "sql/gtid_set.h"
#include "sql/previous_gtids_log_event.h"
#include "sql/sid_map.h"
#include "tests/sql/gtid_error_capture.h"
#include "tests/libbinlogevents/event_bytes.h"

namespace {

using binary_log::Format_description_event;

using event_bytes::event;
using event_bytes::le;

const std::string kSid(16, '\x42');

// Layout: a one-byte flag, the 16-byte sid, an 8-byte gno, a byte 2 and two 8-byte values (42
// bytes so far), then the timestamp field, a one-byte transaction length and the version field.
std::string gtid_body(int64_t gno, uint64_t immediate, uint64_t original,
                      uint32_t version, uint32_t original_version) {
  std::string body = std::string(1, '\x01') + kSid + le((uint64_t)gno, 8) +
                     "\x02" + le(1, 8) + le(2, 8);
  // When the two values differ, bit 55 is set in the 7-byte field and the second value follows, so
  // the field grows from 7 to 14 bytes; bit 31 does the same for the 4-byte version, growing it to
  // 8.
  if (immediate != original)
    body += le(immediate | (1ULL << 55), 7) + le(original, 7);
  else
    body += le(immediate, 7);
  body += std::string(1, '\x05');  // transaction length 5
  if (version != original_version)
    body += le(version | (1U << 31), 4) + le(original_version, 4);
  else
    body += le(version, 4);
  return body;
}

// Installs a process-wide map and lock for the test and removes them after.
class Global_map {
 public:
  Global_map() {
    global_sid_lock = new Checkable_rwlock();
    global_sid_map = new Sid_map(global_sid_lock);
  }
  // The map is deleted before the lock it was built with, and both pointers are reset so a later
  // event again finds no map.
  ~Global_map() {
    delete global_sid_map;
    delete global_sid_lock;
    global_sid_map = nullptr;
    global_sid_lock = nullptr;
  }
};

TEST(GtidLogEventTest, SpecificationAndNumbering) {
  Format_description_event fde(4, "8.0.31");
  std::string assigned = event(33, gtid_body(12, 5, 5, 80031, 80031));
  std::string anonymous = event(34, gtid_body(0, 5, 5, 80031, 80031));

  Gtid_log_event before_init(assigned.data(), &fde);
  EXPECT_EQ(-1, before_init.get_sidno(true));  // no process-wide map yet

  Global_map globals;
  Gtid_log_event gtid(assigned.data(), &fde);
  ASSERT_TRUE(gtid.is_valid());
  EXPECT_EQ(ASSIGNED_GTID, gtid.get_type());
  // Decoding leaves the sidno at -1; only get_sidno(true) maps the sid, here to 1 as the first
  // entry, and it returns with the lock free.
  EXPECT_EQ(-1, gtid.spec.gtid.sidno);
  EXPECT_EQ(12, gtid.get_gno());
  EXPECT_EQ(0, memcmp(kSid.data(), gtid.sid.bytes, 16));
  EXPECT_EQ(1, gtid.get_sidno(true));
  EXPECT_EQ(1, gtid.spec.gtid.sidno);
  EXPECT_FALSE(global_sid_lock->is_wrlock());
  EXPECT_EQ(0, global_sid_lock->trywrlock());  // released
  global_sid_lock->unlock();

  Gtid_log_event anon(anonymous.data(), &fde);
  ASSERT_TRUE(anon.is_valid());
  EXPECT_EQ(ANONYMOUS_GTID, anon.get_type());

  // Type 33 with gno 0 is refused while type 34 with gno 0 was accepted above; the refused event's
  // sid is left zeroed.
  std::string bad = event(33, gtid_body(0, 5, 5, 80031, 80031));
  Gtid_log_event invalid(bad.data(), &fde);
  EXPECT_FALSE(invalid.is_valid());
  EXPECT_EQ(std::string(16, '\0'),
            std::string(reinterpret_cast<char *>(invalid.sid.bytes), 16));
}

TEST(GtidLogEventTest, DataSizeFollowsWhatDiffers) {
  Format_description_event fde(4, "8.0.31");
  struct Case {
    uint64_t immediate, original;
    uint32_t version, original_version;
    size_t size;
  };
  // Each size is 42 fixed bytes plus 7 or 14 for the timestamps, 1 for the length and 4 or 8 for
  // the versions, e.g. 42+14+1+8 = 65 for the last case.
  const Case cases[] = {
      {5, 5, 80031, 80031, 42 + 7 + 1 + 4},
      {5, 6, 80031, 80031, 42 + 14 + 1 + 4},
      {5, 5, 80031, 80027, 42 + 7 + 1 + 8},
      {5, 6, 80031, 80027, 42 + 14 + 1 + 8},
  };
  for (const Case &c : cases) {
    std::string bytes = event(
        33, gtid_body(1, c.immediate, c.original, c.version, c.original_version));
    Gtid_log_event gtid(bytes.data(), &fde);
    ASSERT_TRUE(gtid.is_valid());
    EXPECT_EQ(c.size, gtid.get_data_size());
    // The size describes the body the decoder read.
    EXPECT_EQ(bytes.size() - 19, gtid.get_data_size());
  }
}

TEST(GtidLogEventTest, TransactionLengthFromCacheSize) {
  Format_description_event fde(4, "8.0.31");
  std::string same = event(33, gtid_body(1, 5, 5, 80031, 80031));
  std::string differ = event(33, gtid_body(1, 5, 6, 80031, 80027));
  Gtid_log_event gtid(same.data(), &fde);
  Gtid_log_event full(differ.data(), &fde);
  struct Case {
    Gtid_log_event *event;
    unsigned long long cache;
    bool checksum;
    int events;
    unsigned long long length;
  };
  // Expected length is cache plus 72 (19+42+7+4) plus the length field, which counts itself: 100
  // gives 173 with one byte, 200 needs three. 65460 reaches 65535 exactly, one more overflows
  // three bytes and takes four, and 20000072 takes nine. A checksum adds 4 bytes per event, 12 for
  // three, plus 4 for this one.
  const Case cases[] = {
      {&gtid, 100, false, 0, 100 + 19 + 42 + 7 + 4 + 1},
      {&gtid, 200, false, 0, 272 + 3},
      {&gtid, 100, true, 3, 100 + 12 + 19 + 42 + 7 + 4 + 4 + 1},
      {&full, 100, false, 0, 100 + 19 + 42 + 14 + 8 + 1},
      {&gtid, 65535 - 72 - 3, false, 0, 65535},
      {&gtid, 65535 - 72 - 2, false, 0, 65535 - 72 - 2 + 72 + 4},
      {&gtid, 20000000, false, 0, 20000000 + 72 + 9},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.cache);
    c.event->set_trx_length_by_cache_size(c.cache, c.checksum, c.events);
    EXPECT_EQ(c.length, c.event->transaction_length);
  }
}

TEST(PreviousGtidsLogEventTest, AddsItsSet) {
  Format_description_event fde(4, "8.0.31");
  // Body: sid count, sid, interval count, then start and end pairs with exclusive ends, so (1,4)
  // and (10,11) print as 1-3:10.
  std::string body = le(1, 8) + kSid + le(2, 8) + le(1, 8) + le(4, 8) +
                     le(10, 8) + le(11, 8);
  std::string bytes = event(35, body);
  Previous_gtids_log_event previous(bytes.data(), &fde);
  ASSERT_TRUE(previous.is_valid());
  EXPECT_EQ(body.size(), previous.get_data_size());
  Sid_map map(nullptr);
  Gtid_set set(&map);
  ASSERT_FALSE(previous.add_to_set(&set));
  char text[200];
  set.to_string(text);
  EXPECT_STREQ("42424242-4242-4242-4242-424242424242:1-3:10", text);

  // Start 0 makes the interval malformed; add_to_set returns true and its report goes to the
  // capture.
  std::string damaged_body = le(1, 8) + kSid + le(1, 8) + le(0, 8) + le(4, 8);
  std::string damaged = event(35, damaged_body);
  Previous_gtids_log_event bad(damaged.data(), &fde);
  ASSERT_TRUE(bad.is_valid());  // the event itself is fine
  Gtid_error_capture capture;
  Gtid_set other(&map);
  EXPECT_TRUE(bad.add_to_set(&other));
}

}  // namespace
