// Stop, Ignorable, Incident, Xid, XA_prepare, Heartbeat, View_change and
// Transaction_context decoders.
#include <gtest/gtest.h>

#include <string>

#include "libbinlogevents/codec.h"
#include "libbinlogevents/format_description_event.h"
#include "libbinlogevents/heartbeat_event.h"
#include "libbinlogevents/ignorable_event.h"
#include "libbinlogevents/incident_event.h"
#include "libbinlogevents/stop_event.h"
#include "libbinlogevents/transaction_context_event.h"
#include "libbinlogevents/view_change_event.h"
#include "libbinlogevents/xid_event.h"
#include "tests/libbinlogevents/checksummed_event_fixture.h"
#include "tests/libbinlogevents/event_layout.h"

using namespace binary_log;
using namespace event_layout;

namespace {

class ControlEventsTest : public Checksummed_event_test {};

// Stop accepts any body, and an unknown type 100 carrying the ignorable flag still decodes with
// its type code kept.
TEST_F(ControlEventsTest, StopAndIgnorableIgnoreTheirBody) {
  Stop_event stop(event(STOP_EVENT, "anything"), &fde);
  EXPECT_TRUE(stop.header()->get_is_valid());
  Header_fields ignorable;
  ignorable.flags = LOG_EVENT_IGNORABLE_F;
  Ignorable_event vendor(event(100, std::string(40, 'v'), ignorable), &fde);
  EXPECT_TRUE(vendor.header()->get_is_valid());
  EXPECT_EQ(100, vendor.header()->type_code);
}

TEST_F(ControlEventsTest, Incident) {
  // Body layout: 2-byte incident number, 1-byte message length, message; number 1 is
  // INCIDENT_LOST_EVENTS.
  Incident_event lost(event(INCIDENT_EVENT, u16(1) + u8(4) + "gone"), &fde);
  ASSERT_TRUE(lost.header()->get_is_valid());
  EXPECT_EQ(Incident_event::INCIDENT_LOST_EVENTS, lost.incident);
  EXPECT_STREQ("gone", lost.message);
  EXPECT_EQ(4u, lost.message_length);

  // A zero-length message still gives an empty string, while the truncated case below leaves
  // message null.
  Incident_event empty(event(INCIDENT_EVENT, u16(1) + u8(0)), &fde);
  ASSERT_TRUE(empty.header()->get_is_valid());
  EXPECT_STREQ("", empty.message);

  // Of the numbers tried, 0, 2 and 65535 are all refused with the same text.
  for (uint16_t number : {0, 2, 65535}) {
    Incident_event refused(event(INCIDENT_EVENT, u16(number) + u8(0)), &fde);
    EXPECT_FALSE(refused.header()->get_is_valid()) << number;
    EXPECT_STREQ("Invalid incident number in INCIDENT",
                 refused.reader().get_error());
  }
  // The length byte claims 10 but 3 bytes follow before the footer, so the read fails and message
  // stays nullptr.
  Incident_event cut(event(INCIDENT_EVENT, u16(1) + u8(10) + "abc"), &fde);
  EXPECT_FALSE(cut.header()->get_is_valid());
  EXPECT_EQ(nullptr, cut.message);
}

TEST_F(ControlEventsTest, Xid) {
  Xid_event xid(event(XID_EVENT, u64(123456789)), &fde);
  ASSERT_TRUE(xid.header()->get_is_valid());
  EXPECT_EQ(123456789u, xid.xid);
  // Four body bytes instead of eight: even with the 4-byte CRC footer after them the decode fails,
  // so the footer is not read as part of the body.
  Xid_event cut(event(XID_EVENT, u32(1)), &fde);
  EXPECT_FALSE(cut.header()->get_is_valid());
}

// One-phase flag, 4-byte format id, gtrid and bqual lengths, then data_bytes filler that must
// cover gtrid plus bqual.
std::string xa_body(uint8_t one_phase, uint32_t format_id, uint32_t gtrid,
                    uint32_t bqual, size_t data_bytes) {
  return u8(one_phase) + u32(format_id) + u32(gtrid) + u32(bqual) +
         std::string(data_bytes, 'g');
}

TEST_F(ControlEventsTest, XaPrepare) {
  // 64 + 64 = 128 data bytes cover both parts exactly.
  XA_prepare_event ev(event(XA_PREPARE_LOG_EVENT,
                            xa_body(1, 0xFFFFFFFF, 64, 64, 128)),
                      &fde);
  ASSERT_TRUE(ev.header()->get_is_valid()) << ev.reader().get_error();
  EXPECT_TRUE(ev.is_one_phase());
  // Widened without sign.
  EXPECT_EQ(4294967295LL, ev.get_xid()->formatID);
  EXPECT_EQ(64, ev.get_xid()->gtrid_length);
  EXPECT_EQ(64, ev.get_xid()->bqual_length);

  struct Case {
    uint32_t gtrid, bqual;
  };
  // Each length is checked on its own: 65 in either part, or 0xFFFFFFFF, is refused with the XID
  // text even though 200 data bytes would hold 65.
  for (Case c : {Case{65, 0}, Case{0, 65}, Case{0xFFFFFFFF, 0}}) {
    XA_prepare_event refused(
        event(XA_PREPARE_LOG_EVENT, xa_body(0, 1, c.gtrid, c.bqual, 200)),
        &fde);
    EXPECT_FALSE(refused.header()->get_is_valid()) << c.gtrid << " " << c.bqual;
    EXPECT_STREQ("Invalid XID information in XA Prepare",
                 refused.reader().get_error());
  }
  // The lengths pass, but 10 + 10 = 20 bytes are needed and 19 are given, so the reader bounds
  // fail instead.
  XA_prepare_event short_data(
      event(XA_PREPARE_LOG_EVENT, xa_body(0, 1, 10, 10, 19)), &fde);
  EXPECT_FALSE(short_data.header()->get_is_valid());
  EXPECT_STREQ("Cannot read from out of buffer bounds",
               short_data.reader().get_error());
}

TEST_F(ControlEventsTest, HeartbeatVersionOne) {
  Header_fields fields;
  fields.log_pos = 4;
  Heartbeat_event ev(event(HEARTBEAT_LOG_EVENT, "binlog.000001", fields), &fde);
  ASSERT_TRUE(ev.header()->get_is_valid());
  EXPECT_EQ("binlog.000001", std::string(ev.log_ident, ev.ident_len));

  Header_fields long_fields;
  // A 600-byte name is cut to 511 bytes.
  long_fields.log_pos = 1000;
  Heartbeat_event long_name(
      event(HEARTBEAT_LOG_EVENT, std::string(600, 'n'), long_fields), &fde);
  ASSERT_TRUE(long_name.header()->get_is_valid());
  EXPECT_EQ(511u, long_name.ident_len);

  Header_fields early;
  // log_pos 4 and 1000 were accepted; 3 is refused.
  early.log_pos = 3;
  Heartbeat_event refused(event(HEARTBEAT_LOG_EVENT, "b", early), &fde);
  EXPECT_FALSE(refused.header()->get_is_valid());
  EXPECT_STREQ("Invalid Heartbeat information", refused.reader().get_error());
}

TEST_F(ControlEventsTest, HeartbeatVersionTwo) {
  // A default version 2 heartbeat has an undefined checksum, no file name, position 0 and a fixed
  // maximum encoding length of 1070.
  Heartbeat_event_v2 empty;
  EXPECT_EQ(HEARTBEAT_LOG_EVENT_V2, empty.header()->type_code);
  EXPECT_EQ(BINLOG_CHECKSUM_ALG_UNDEF, empty.footer()->checksum_alg);
  EXPECT_EQ("", empty.get_log_filename());
  EXPECT_EQ(0u, empty.get_log_position());
  EXPECT_EQ(1070u, Heartbeat_event_v2::max_encoding_length());

  // The decode part runs only when the factory has a codec for this type.
  if (codecs::Factory::build_codec(HEARTBEAT_LOG_EVENT_V2) == nullptr)
    GTEST_SKIP() << "no field codec for version 2 heartbeats yet";
  // Name field, position field (300 takes 3 bytes), end mark.
  std::string body = u8(1) + u8(13) + "binlog.000007" + u8(2) + u8(3) + u8(252) +
                     u16(300) + u8(0);
  // Field type 1 carries 13 name bytes; field type 2 carries 3 bytes, marker 252 and a 2-byte 300;
  // type 0 ends the list.
  Heartbeat_event_v2 ev(event(HEARTBEAT_LOG_EVENT_V2, body), &fde);
  ASSERT_TRUE(ev.header()->get_is_valid());
  EXPECT_EQ("binlog.000007", ev.get_log_filename());
  EXPECT_EQ(300u, ev.get_log_position());
}

// View id padded with NULs to 40 bytes, 8-byte sequence number, 4-byte entry count, then the
// entries.
std::string view_body(const std::string &view_id, int64_t seq,
                      const std::string &entries, uint32_t count) {
  std::string id = view_id;
  id.resize(40, '\0');
  return id + u64((uint64_t)seq) + u32(count) + entries;
}

TEST_F(ControlEventsTest, ViewChange) {
  // Each entry is a 2-byte key length, key, 4-byte value length and value; "a" has an empty value.
  std::string entries = u16(3) + "key" + u32(5) + "value" + u16(1) + "a" +
                        u32(0);
  View_change_event ev(event(VIEW_CHANGE_EVENT, view_body("1:2", 9, entries, 2)),
                       &fde);
  ASSERT_TRUE(ev.header()->get_is_valid()) << ev.reader().get_error();
  EXPECT_STREQ("1:2", ev.get_view_id());
  EXPECT_EQ(9, ev.get_seq_number());
  ASSERT_EQ(2u, ev.get_certification_info()->size());
  EXPECT_EQ("value", ev.get_certification_info()->at("key"));
  EXPECT_EQ("", ev.get_certification_info()->at("a"));

  View_change_event empty(event(VIEW_CHANGE_EVENT, view_body("v", 0, "", 0)),
                          &fde);
  EXPECT_TRUE(empty.header()->get_is_valid());
  EXPECT_TRUE(empty.get_certification_info()->empty());

  // An empty view id is refused.
  View_change_event no_id(event(VIEW_CHANGE_EVENT, view_body("", 0, "", 0)),
                          &fde);
  EXPECT_FALSE(no_id.header()->get_is_valid());
  EXPECT_STREQ("Invalid View_change information", no_id.reader().get_error());

  // The count says 3 but only two entries are present, so decoding fails.
  View_change_event missing(
      event(VIEW_CHANGE_EVENT, view_body("v", 0, entries, 3)), &fde);
  EXPECT_FALSE(missing.header()->get_is_valid());

  // The 42-character id is kept to 39 characters.
  View_change_event built("a-view-id-longer-than-forty-characters-xyz");
  EXPECT_EQ(39u, strlen(built.get_view_id()));
  EXPECT_EQ(VIEW_CHANGE_EVENT, built.header()->type_code);
}

// Inherits the decoding constructor and exposes the decoded write set, read set and snapshot
// length for the checks.
class Context_event_probe : public Transaction_context_event {
 public:
  using Transaction_context_event::Transaction_context_event;
  const std::list<const char *> &writes() const { return write_set; }
  const std::list<const char *> &reads() const { return read_set; }
  uint32_t snapshot_length() const { return encoded_snapshot_version_length; }
};

std::string context_body(const std::string &uuid, const std::string &snapshot,
                         const std::string &items, uint32_t writes,
                         uint32_t reads) {
  // uuid length byte, thread id 12, gtid-specified byte 1, snapshot length, write count and read
  // count, then uuid, snapshot and items.
  return u8((uint8_t)uuid.size()) + u32(12) + u8(1) +
         u32((uint32_t)snapshot.size()) + u32(writes) + u32(reads) + uuid +
         snapshot + items;
}

TEST_F(ControlEventsTest, TransactionContext) {
  std::string uuid = "3e11fa47-71ca-11e1-9e33-c80aa9429562";
  // Items are 2-byte lengths and text; the counts split them, so the first 2 are writes and the
  // third is the read.
  std::string items = u16(2) + "w1" + u16(2) + "w2" + u16(3) + "r01";
  Context_event_probe ev(
      event(TRANSACTION_CONTEXT_EVENT, context_body(uuid, u64(0), items, 2, 1)),
      &fde);
  ASSERT_TRUE(ev.header()->get_is_valid()) << ev.reader().get_error();
  EXPECT_EQ(uuid, ev.get_server_uuid());
  EXPECT_EQ(12u, ev.get_thread_id());
  EXPECT_TRUE(ev.is_gtid_specified());
  // The snapshot here is u64(0), 8 bytes.
  EXPECT_EQ(8u, ev.snapshot_length());
  ASSERT_EQ(2u, ev.writes().size());
  EXPECT_STREQ("w1", ev.writes().front());
  EXPECT_STREQ("w2", ev.writes().back());
  ASSERT_EQ(1u, ev.reads().size());
  EXPECT_STREQ("r01", ev.reads().front());

  Context_event_probe none(
      event(TRANSACTION_CONTEXT_EVENT, context_body(uuid, "", "", 0, 0)), &fde);
  ASSERT_TRUE(none.header()->get_is_valid());
  EXPECT_TRUE(none.writes().empty());
  EXPECT_TRUE(none.reads().empty());

  // Two reads are announced but only one item remains after the writes.
  Context_event_probe cut(event(TRANSACTION_CONTEXT_EVENT,
                                context_body(uuid, u64(0), items, 2, 2)),
                          &fde);
  EXPECT_FALSE(cut.header()->get_is_valid());
  // The fixed part is 1+4+1+4+4+4 = 18 bytes, so 30 bytes leave 12 of the 36-character uuid.
  Context_event_probe short_uuid(
      event(TRANSACTION_CONTEXT_EVENT, context_body(uuid, "", "", 0, 0)
                                           .substr(0, 30)),
      &fde);
  EXPECT_FALSE(short_uuid.header()->get_is_valid());
}

}  // namespace
