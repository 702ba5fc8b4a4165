// The printouts of the statement-context, control, load-data, GTID and
// format description events, from hand-built events (no real log has XA
// prepares, User_var values of every type, Rand, Incident or load-data
// events).
#include <gtest/gtest.h>

#include <string>

#include "sql/gtid_log_event.h"
#include "sql/unknown_log_event.h"
#include "tests/sql/print_fixture.h"

using namespace event_layout;

namespace {

// Print_test supplies print(), which builds an event from a type and body, prints it and returns
// the text, header() for the expected start of the header line, and the info print options.
class EventObjectsPrintTest : public Print_test {
 protected:
  // Drops the text before the first tab so tests can compare what follows the header; text without
  // a tab is returned whole.
  static std::string after_header(const std::string &out) {
    size_t tab = out.find('\t');
    return tab == std::string::npos ? out : out.substr(tab);
  }
  // A User_var body is a 4-byte name length, the name, then the encoded value.
  std::string user_var(const std::string &name, const std::string &value) {
    return print(binary_log::USER_VAR_EVENT,
                 u32((uint32_t)name.size()) + name + value);
  }
};

// Value layout after the name: a null byte of 0, the type, the 4-byte charset number, the 4-byte
// length, the bytes, and a flags byte only when flags is not negative.
std::string typed_value(uint8_t type, uint32_t charset,
                        const std::string &bytes, int flags = -1) {
  return u8(0) + u8(type) + u32(charset) + u32((uint32_t)bytes.size()) +
         bytes + (flags >= 0 ? u8((uint8_t)flags) : "");
}

TEST_F(EventObjectsPrintTest, UserVarValuesOfEachType) {
  struct Case {
    std::string name, value, printed;
  } cases[] = {
      {"a`b", u8(1), "SET @`a``b`:=NULL;\n"},
      {"s", typed_value(0, 8, "hi"),
       "SET @`s`:=_latin1 0x6869 COLLATE `latin1_swedish_ci`;\n"},
      {"e", typed_value(0, 8, ""),
       "SET @`e`:=_latin1 \"\" COLLATE `latin1_swedish_ci`;\n"},
      {"u", typed_value(0, 2047, "x"), "SET @`u`:=???;\n"},
      {"r", typed_value(1, 63, std::string("\x1f\x85\xeb\x51\xb8\x1e\x09\x40", 8)),
       "SET @`r`:=3.14;\n"},
      {"i", typed_value(2, 63, u64((uint64_t)-5), 0), "SET @`i`:=-5;\n"},
      {"n", typed_value(2, 63, u64((uint64_t)-5), 1),
       "SET @`n`:=18446744073709551611;\n"},
      // DECIMAL(5,2) 123.45: precision, scale, then the binary form.
      {"d", typed_value(4, 63, std::string("\x05\x02\x80\x7b\x2d", 5)),
       "SET @`d`:=123.45;\n"},
  };
  for (const Case &c : cases) {
    std::string out = user_var(c.name, c.value);
    // The event type name follows the header after a tab.
    EXPECT_EQ(header() + "\tUser_var\n" + c.printed, out) << c.name;
  }
}

TEST_F(EventObjectsPrintTest, UserVarValuesTooShortForTheirType) {
  // Numbers are read with fixed widths: a shorter stored value gets an
  // error comment instead of a read past the event.
  struct Case {
    std::string value;
    const char *type_and_length;
  } cases[] = {
      {typed_value(1, 63, u32(1)), "(type 1) has only 4 bytes"},
      {typed_value(2, 63, std::string("\x01", 1)), "(type 2) has only 1 bytes"},
      {typed_value(4, 63, std::string("\x05\x02\x80\x7b", 4)),
       "(type 4) has only 4 bytes"},
      {typed_value(4, 63, std::string("\x00\x00", 2)),
       "(type 4) has only 2 bytes"},
  };
  for (const Case &c : cases) {
    std::string out = user_var("v", c.value);
    // The message gives the type number and the stored length; for DECIMAL(5,2) the precision,
    // scale and binary form need 5 bytes, so 4 are too few.
    EXPECT_EQ(header() +
                  "\tUser_var\n# Error: the value of this User_var " +
                  c.type_and_length + ", too few for its type\n",
              out);
  }
}

// Intvar type 1 prints LAST_INSERT_ID, type 2 INSERT_ID and any other type INVALID_INT; values and
// seeds print as signed numbers.
TEST_F(EventObjectsPrintTest, IntvarAndRand) {
  EXPECT_EQ("\tIntvar\nSET LAST_INSERT_ID=-1;\n",
            after_header(print(binary_log::INTVAR_EVENT,
                               u8(1) + u64((uint64_t)-1))));
  EXPECT_EQ("\tIntvar\nSET INSERT_ID=42;\n",
            after_header(print(binary_log::INTVAR_EVENT, u8(2) + u64(42))));
  EXPECT_EQ("\tIntvar\nSET INVALID_INT=7;\n",
            after_header(print(binary_log::INTVAR_EVENT, u8(9) + u64(7))));
  EXPECT_EQ("\tRand\nSET @@RAND_SEED1=1, @@RAND_SEED2=-2;\n",
            after_header(print(binary_log::RAND_EVENT,
                               u64(1) + u64((uint64_t)-2))));
  // Short form drops the header line.
  info.short_form = true;
  EXPECT_EQ("SET INSERT_ID=42;\n",
            print(binary_log::INTVAR_EVENT, u8(2) + u64(42)));
}

TEST_F(EventObjectsPrintTest, XidAndXaPrepare) {
  // The xid prints as an unsigned 64-bit number.
  EXPECT_EQ(header() + "\tXid = 18446744073709551615\nCOMMIT;\n",
            print(binary_log::XID_EVENT, u64(~0ULL)));

  // The first literal is cut off and replaced by five bytes, so the body ends with three bytes for
  // the first id part and two for the second, matching lengths 3 and 2.
  std::string two_phase = u8(0) + u32(0xffffffff) + u32(3) + u32(2) + "ab\x01\xff";
  two_phase.resize(two_phase.size() - 4);
  two_phase += std::string("abc\x01\xff", 5);
  // Each part prints as a hex literal and the format id 0xffffffff as unsigned; the statement
  // appears both in the header comment and as the statement itself.
  EXPECT_EQ(header() +
                "\tXA PREPARE X'616263',X'01ff',4294967295\n"
                "XA PREPARE X'616263',X'01ff',4294967295\n;\n",
            print(binary_log::XA_PREPARE_LOG_EVENT, two_phase));

  // In short form the header line and the comment stay.
  info.short_form = true;
  // One-phase byte 1 with lengths 1 and 0 turns the statement into XA COMMIT ... ONE PHASE, with
  // an empty second part X''.
  std::string one_phase = u8(1) + u32(1) + u32(1) + u32(0) + "z";
  EXPECT_EQ(header() + "\tXA PREPARE X'7a',X'',1\nXA COMMIT X'7a',X'',1 ONE "
                       "PHASE\n;\n",
            print(binary_log::XA_PREPARE_LOG_EVENT, one_phase));
  // Unlike XA, a short-form Xid prints only COMMIT.
  EXPECT_EQ("COMMIT;\n", print(binary_log::XID_EVENT, u64(1)));
}

TEST_F(EventObjectsPrintTest, ControlEvents) {
  EXPECT_EQ(header() + "\tStop\n", print(binary_log::STOP_EVENT, ""));
  // A Rotate body is the 8-byte position followed by the next file name.
  EXPECT_EQ(header() + "\tRotate to binlog.000002  pos: 4\n",
            print(binary_log::ROTATE_EVENT, u64(4) + "binlog.000002"));
  // Incident prints its description and a statement meant to fail when replayed.
  EXPECT_EQ(header() +
                "\n# Incident: LOST_EVENTS\nRELOAD DATABASE; # Shall "
                "generate syntax error\n",
            print(binary_log::INCIDENT_EVENT, u16(1) + u8(3) + "abc"));
  Header_fields ignorable;
  ignorable.flags = binary_log::LOG_EVENT_IGNORABLE_F;
  EXPECT_EQ(header() + "\tIgnorable\n# Unrecognized ignorable event\n",
            print(binary_log::IGNORABLE_LOG_EVENT, "data", ignorable));

  // Nothing in the reader builds an Unknown event; a printer that does
  // shows only that it is there.
  raw.push_back(make_event(binary_log::SLAVE_EVENT, "?", true));
  // The raw bytes stay in raw so they outlive the event; the crc is taken from the event's last
  // four bytes before printing into info's head cache.
  Unknown_log_event unknown(raw.back().data(), &fde);
  unknown.crc = uint4korr(
      reinterpret_cast<const uchar *>(raw.back().data() + raw.back().size() - 4));
  unknown.print(stdout, &info);
  EXPECT_EQ(header() + "\n# Unknown event\n", take_cache(&info.head_cache));

  std::string id(40, 'v');  // a view id that fills its field
  // With no terminator in its field, all 40 id bytes print.
  EXPECT_EQ(header() + "View_change_log_event: view_id=" + id + "\n",
            print(binary_log::VIEW_CHANGE_EVENT, id + u64(4) + u32(0)));
  std::string uuid = "8a94f357-aab4-11df-86ab-c80aa9429562";
  // Only the server uuid and thread id print; the counts of 0 add nothing.
  EXPECT_EQ(header() + "Transaction_context: server_uuid=" + uuid +
                "\tthread_id=9\n",
            print(binary_log::TRANSACTION_CONTEXT_EVENT,
                  u8((uint8_t)uuid.size()) + u32(9) + u8(1) + u32(0) + u32(0) +
                      u32(0) + uuid));

  info.short_form = true;
  // In short form Stop and Rotate print nothing at all.
  for (uint8_t type : {binary_log::STOP_EVENT, binary_log::ROTATE_EVENT}) {
    std::string body = type == binary_log::ROTATE_EVENT ? u64(4) + "b" : "";
    EXPECT_EQ("", print(type, body)) << (int)type;
  }
  // An Incident with an empty message also prints nothing in short form.
  EXPECT_EQ("", print(binary_log::INCIDENT_EVENT, u16(1) + u8(0)));
}

TEST_F(EventObjectsPrintTest, LoadDataBlocks) {
  // block_len is the body length minus the 4-byte file id.
  EXPECT_EQ(header() + "\n#Append_block: file_id: 5  block_len: 3\n",
            print(binary_log::APPEND_BLOCK_EVENT, u32(5) + "abc"));
  EXPECT_EQ(header() + "\n#Begin_load_query: file_id: 6  block_len: 2\n",
            print(binary_log::BEGIN_LOAD_QUERY_EVENT, u32(6) + "ab"));
  // The file id prints as unsigned.
  EXPECT_EQ(header() + "\n#Delete_file: file_id=4294967295\n",
            print(binary_log::DELETE_FILE_EVENT, u32(0xffffffff)));
}

TEST_F(EventObjectsPrintTest, TransactionPayload) {
  std::string payload = "xyz";
  // A payload header followed by the 3-byte payload; the expected line shows payload_size and
  // uncompressed_size of 3 with compression NONE.
  std::string body = std::string("\x02\x03\xfc\xff\x00", 5) + "\x01\x01\x03" +
                     std::string("\x00", 1) + payload;
  // Nothing is printed between the start and end markers for this payload.
  EXPECT_EQ(header() +
                "\tTransaction_Payload\t\tpayload_size=3\tcompression_type="
                "NONE\tuncompressed_size=3\n"
                "# Start of compressed events!\n"
                "# End of compressed events!\n",
            print(binary_log::TRANSACTION_PAYLOAD_EVENT, body));
}

TEST_F(EventObjectsPrintTest, GtidEvents) {
  std::string sid;
  // Sid bytes 0x10 to 0x1f print in GTID_NEXT as a uuid, in hex groups of 4-2-2-2-6 bytes.
  for (int i = 0; i < 16; i++) sid += (char)(0x10 + i);
  // Immediate commit time 2023-11-14 22:13:20.123456 UTC; the original one
  // is the same (its flag bit is clear).
  std::string body = u8(0) + sid + u64(5) + u8(2) + u64(1) + u64(2) +
                     le(1700000000123456ULL, 7);
  // Body: flags, sid, gno 5, a byte, last_committed 1, sequence_number 2, then a 7-byte immediate
  // commit timestamp; the GTID_NEXT line ends with the gno 5.
  std::string out = print(binary_log::GTID_LOG_EVENT, body);
  // Neither server version is in the body, and both print as 999999.
  EXPECT_EQ(
      header() +
          "\tGTID\tlast_committed=1\tsequence_number=2\trbr_only=yes"
          "\toriginal_committed_timestamp=1700000000123456"
          "\timmediate_commit_timestamp=1700000000123456\ttransaction_length=0\n"
          "/*!50718 SET TRANSACTION ISOLATION LEVEL READ COMMITTED*/;\n"
          "# original_commit_timestamp=1700000000123456 (2023-11-14 "
          "22:13:20.123456 UTC)\n"
          "# immediate_commit_timestamp=1700000000123456 (2023-11-14 "
          "22:13:20.123456 UTC)\n"
          "/*!80001 SET @@session.original_commit_timestamp=1700000000123456*/;\n"
          "/*!80014 SET @@session.original_server_version=999999*/;\n"
          "/*!80014 SET @@session.immediate_server_version=999999*/;\n"
          "SET @@SESSION.GTID_NEXT= "
          "'10111213-1415-1617-1819-1a1b1c1d1e1f:5';\n",
      out);

  // Short form keeps everything but the header line.
  info.short_form = true;
  // Anonymous flags byte 1; no timestamp bytes follow, so the commit timestamp prints as 0.
  std::string anonymous = u8(1) + std::string(16, '\0') + u64(0) + u8(2) +
                          u64(0) + u64(1);
  out = print(binary_log::ANONYMOUS_GTID_LOG_EVENT, anonymous);
  // find returning 0 shows the output starts with the timestamp comment, so the header line is
  // gone.
  EXPECT_EQ(0u, out.find("# original_commit_timestamp=0 (1970-01-01 "
                         "00:00:00.000000 UTC)\n"))
      << out;
  EXPECT_NE(std::string::npos,
            out.find("SET @@SESSION.GTID_NEXT= 'ANONYMOUS';\n"));
}

TEST_F(EventObjectsPrintTest, PreviousGtids) {
  std::string sid;
  for (int i = 0; i < 16; i++) sid += (char)(0xa0 + i);
  // One sid with two intervals, 1 to 4 and 7 to 8; ends are exclusive, so they print as 1-3 and 7.
  std::string set = u64(1) + sid + u64(2) + u64(1) + u64(4) + u64(7) + u64(8);
  EXPECT_EQ(header() +
                "\tPrevious-GTIDs\n"
                "# a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf:1-3:7\n",
            print(binary_log::PREVIOUS_GTIDS_LOG_EVENT, set));
  // A set count of 0 prints [empty].
  EXPECT_EQ(header() + "\tPrevious-GTIDs\n# [empty]\n",
            print(binary_log::PREVIOUS_GTIDS_LOG_EVENT, u64(0)));
  // A set that does not decode prints nothing (the decoder has reported).
  testing::internal::CaptureStderr();
  // The set claims 5 intervals but carries none, so it fails to decode; the decoder's report to
  // stderr is captured.
  EXPECT_EQ("", print(binary_log::PREVIOUS_GTIDS_LOG_EVENT,
                      u64(1) + sid + u64(5)));
  testing::internal::GetCapturedStderr();
}

class FormatDescriptionPrintTest : public EventObjectsPrintTest {
 protected:
  // The description of a server that wrote it at start-up (`created` set)
  // or at a rotation (0).
  std::string description(uint32_t created, uint16_t flags) {
    std::string body = description_body("8.0.31");
    // The creation time is the 4-byte field after the 2-byte binlog version and the 50-byte server
    // version, so it starts at offset 52.
    body.replace(2 + 50, 4, u32(created));
    Header_fields fields;
    fields.flags = flags;
    return print(binary_log::FORMAT_DESCRIPTION_EVENT, body, fields);
  }
};

TEST_F(FormatDescriptionPrintTest, StartAndBody) {
  // A nonzero creation time adds "at startup", the in-use flag adds the warning, and ROLLBACK and
  // the base64 BINLOG block follow.
  std::string out = description(1700000000, binary_log::LOG_EVENT_BINLOG_IN_USE_F);
  const std::string start =
      "\tStart: binlog v 4, server v 8.0.31 created 231114 22:13:20 at "
      "startup\n"
      "# Warning: this binlog is either in use or was not closed properly.\n"
      "ROLLBACK;\n"
      "BINLOG '\n";
  ASSERT_EQ(start, after_header(out).substr(0, start.size())) << out;
  // The base64 block closes the output.
  EXPECT_EQ("';\n", out.substr(out.size() - 3));
  // Printing the block records that the description was printed.
  EXPECT_TRUE(info.printed_fd_event);

  // An artificial description made by a replica does not roll back.
  out = description(1700000000, 0x20);
  EXPECT_EQ(std::string::npos, out.find("ROLLBACK")) << out;

  info.skip_gtids = true;
  info.base64_output_mode = BASE64_OUTPUT_DECODE_ROWS;
  // With GTIDs skipped and rows decoded, a rotation description prints no ROLLBACK or BINLOG block
  // and adds a GTID_NEXT AUTOMATIC line.
  out = description(0, 0);
  EXPECT_EQ("\tStart: binlog v 4, server v 8.0.31 created 231114 22:13:20\n"
            "/*!50616 SET @@SESSION.GTID_NEXT='AUTOMATIC'*/;\n",
            after_header(out));
}

TEST_F(FormatDescriptionPrintTest, RelayLogNeverAndShortForm) {
  // In a relay log the description gets the relay note instead of ROLLBACK and the BINLOG block.
  std::string out = description(1700000000, binary_log::LOG_EVENT_RELAY_LOG_F);
  EXPECT_EQ(
      "\tStart: binlog v 4, server v 8.0.31 created 231114 22:13:20 at "
      "startup\n"
      "# This Format_description_event appears in a relay log and was "
      "generated by the slave thread.\n",
      after_header(out));

  // NEVER mode leaves out the block and so does not mark the description printed.
  info.base64_output_mode = BASE64_OUTPUT_NEVER;
  out = description(0, 0);
  EXPECT_EQ(std::string::npos, out.find("BINLOG")) << out;
  EXPECT_FALSE(info.printed_fd_event);

  info.base64_output_mode = BASE64_OUTPUT_AUTO;
  info.short_form = true;
  // Short form with a creation time prints only the ROLLBACK.
  EXPECT_EQ("ROLLBACK;\n", description(1700000000, 0));
}

}  // namespace
