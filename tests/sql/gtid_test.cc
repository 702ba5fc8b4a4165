/*
 * Checks Gtid text parsing, gno parsing and formatting, and printing of identifiers and
 * specifications. Each parse runs against a fresh unlocked Sid_map under Gtid_error_capture. A
 * success must register the uuid as sidno 1; a failure must register nothing and emit one message.
 */
#include "sql/gtid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sql/sid_map.h"
#include "tests/sql/gtid_error_capture.h"

namespace {

const char kUuid[] = "3e11fa47-71ca-11e1-9e33-c80aa9429562";

TEST(GtidTest, ParsesTheGrammar) {
  struct Case {
    const char *text;
    rpl_gno gno;  // 0: malformed
  };
  const std::string u = kUuid;
  // Uppercase hex, surrounding whitespace and hex or octal gnos are accepted. Rejected: gno 0,
  // negatives, 9223372036854775807 and above, trailing junk, a missing colon or gno, a short or
  // braced uuid, and the empty string.
  const Case cases[] = {
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562:7", 7},
      {"  3E11FA47-71CA-11E1-9E33-C80AA9429562 :\t 0x10 \n", 16},
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562:010", 8},
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562:9223372036854775806",
       9223372036854775806LL},
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562:0", 0},
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562:-1", 0},
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562:9223372036854775807", 0},
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562:99999999999999999999", 0},
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562:7a", 0},
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562:", 0},
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562", 0},
      {"3e11fa47-71ca-11e1-9e33-c80aa9429562 7", 0},
      {"3e11fa47-71ca-11e1-9e33-c80aa942956:7", 0},
      {"{3e11fa47-71ca-11e1-9e33-c80aa9429562}:7", 0},
      {"", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Gtid_error_capture capture;
    Gtid_error_capture::messages().clear();
    Sid_map map(nullptr);
    Gtid gtid;
    gtid.clear();
    EXPECT_EQ(c.gno != 0, Gtid::is_valid(c.text));
    enum_return_status status = gtid.parse(&map, c.text);
    if (c.gno != 0) {
      ASSERT_EQ(RETURN_STATUS_OK, status);
      EXPECT_EQ(1, gtid.sidno);
      EXPECT_EQ(c.gno, gtid.gno);
      EXPECT_TRUE(Gtid_error_capture::messages().empty());
    } else {
      EXPECT_EQ(RETURN_STATUS_REPORTED_ERROR, status);
      // A failed parse leaves the map without any entry.
      EXPECT_EQ(0, map.get_max_sidno());
      ASSERT_EQ(1u, Gtid_error_capture::messages().size());
      EXPECT_EQ(std::string("Malformed GTID specification: ") + c.text,
                Gtid_error_capture::messages()[0]);
    }
  }
}

TEST(GtidTest, MessageCutsLongTextAt200Characters) {
  Gtid_error_capture capture;
  Gtid_error_capture::messages().clear();
  Sid_map map(nullptr);
  Gtid gtid;
  std::string text(300, 'x');
  EXPECT_EQ(RETURN_STATUS_REPORTED_ERROR, gtid.parse(&map, text.c_str()));
  ASSERT_EQ(1u, Gtid_error_capture::messages().size());
  EXPECT_EQ("Malformed GTID specification: " + std::string(200, 'x'),
            Gtid_error_capture::messages()[0]);
}

TEST(GtidTest, ParseGnoAndFormatGno) {
  struct Case {
    const char *text;
    rpl_gno value;
    size_t consumed;
  };
  // parse_gno skips leading spaces, reads decimal, 0x hex or 0-prefixed octal, and stops at the
  // first other character. On failure it returns -1 and leaves the pointer unmoved; for example, "
  // 0x1F:" consumes 5 characters and yields 31.
  const Case cases[] = {
      {"42rest", 42, 2},   {" 0x1F:", 31, 5}, {"017", 15, 3},
      {"-3", -1, 0},       {"", -1, 0},       {"abc", -1, 0},
      {"9223372036854775807", -1, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const char *p = c.text;
    EXPECT_EQ(c.value, parse_gno(&p));
    EXPECT_EQ(c.consumed, (size_t)(p - c.text));
  }
  char buffer[32];
  // format_gno returns the number of digits written and terminates the buffer.
  EXPECT_EQ(19, format_gno(buffer, 9223372036854775806LL));
  EXPECT_STREQ("9223372036854775806", buffer);
  EXPECT_EQ(1, format_gno(buffer, 7));
  EXPECT_STREQ("7", buffer);
}

TEST(GtidTest, PrintsIdentifierAndSpecification) {
  Sid_map map(nullptr);
  rpl_sid sid;
  ASSERT_EQ(0, sid.parse(kUuid, strlen(kUuid)));
  ASSERT_EQ(1, map.add_sid(sid));

  char buffer[Gtid::MAX_TEXT_LENGTH + 1];
  Gtid gtid;
  gtid.set(1, 9223372036854775806LL);
  int length = gtid.to_string(&map, buffer);
  // The 36-character uuid, the colon and the 19-digit largest gno make MAX_TEXT_LENGTH 56, so the
  // buffer needs one more byte for the terminator.
  EXPECT_EQ((int)Gtid::MAX_TEXT_LENGTH, length);
  EXPECT_EQ(std::string(kUuid) + ":9223372036854775806", buffer);

  struct Case {
    enum_gtid_type type;
    const char *text;
  };
  const std::string assigned = std::string(kUuid) + ":7";
  // UNDEFINED_GTID prints the uuid:gno text just like ASSIGNED_GTID, and the raw value 6 prints an
  // empty string. Printing through the map or straight from the sid must give the same text.
  const Case cases[] = {
      {AUTOMATIC_GTID, "AUTOMATIC"},
      {ASSIGNED_GTID, assigned.c_str()},
      {ANONYMOUS_GTID, "ANONYMOUS"},
      {UNDEFINED_GTID, assigned.c_str()},
      {NOT_YET_DETERMINED_GTID, "NOT_YET_DETERMINED"},
      {PRE_GENERATE_GTID, "PRE_GENERATE_GTID"},
      {static_cast<enum_gtid_type>(6), ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Gtid_specification spec;
    spec.type = c.type;
    spec.gtid.set(1, 7);
    EXPECT_EQ((int)strlen(c.text), spec.to_string(&map, buffer));
    EXPECT_STREQ(c.text, buffer);
    EXPECT_EQ((int)strlen(c.text), spec.to_string(&sid, buffer));
    EXPECT_STREQ(c.text, buffer);
  }
}

}  // namespace
