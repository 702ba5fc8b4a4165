/*
 * Tests Format_description_event both built from a binlog version and server string and decoded
 * from bytes laid out by description_body. Built for version 4 it fills a 19-byte common header
 * length and a 41-entry post-header table, while other versions leave both empty. Decoding runs
 * against a separate current description, marks failure through the header's validity flag and
 * names the cause in the reader's error text.
 */
#include "libbinlogevents/format_description_event.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/libbinlogevents/event_layout.h"

using namespace binary_log;
using namespace event_layout;

namespace {

// The product version packs major, minor and patch into one byte each: 8, 0, 31 gives 0x08001F.
TEST(FormatDescriptionEventTest, DefaultDescription) {
  Format_description_event fde(4, "8.0.31-trimwell");
  EXPECT_EQ(FORMAT_DESCRIPTION_EVENT, fde.header()->type_code);
  EXPECT_EQ(BINLOG_CHECKSUM_ALG_UNDEF, fde.footer()->checksum_alg);
  EXPECT_EQ(4, fde.binlog_version);
  EXPECT_STREQ("8.0.31-trimwell", fde.server_version);
  EXPECT_EQ(19, fde.common_header_len);
  EXPECT_EQ(41, fde.number_of_event_types);
  ASSERT_EQ(41u, fde.post_header_len.size());
  EXPECT_EQ(98, fde.get_post_header_len(FORMAT_DESCRIPTION_EVENT));
  EXPECT_EQ(13, fde.get_post_header_len(QUERY_EVENT));
  EXPECT_EQ(26, fde.get_post_header_len(EXECUTE_LOAD_QUERY_EVENT));
  EXPECT_EQ(40, fde.get_post_header_len(TRANSACTION_PAYLOAD_EVENT));
  EXPECT_EQ(0, fde.get_post_header_len(XID_EVENT));
  EXPECT_EQ(0x08001Fu, fde.get_product_version());
  EXPECT_FALSE(fde.is_version_before_checksum());
  // A built description leaves dont_set_created false; the decoded description below sets it.
  EXPECT_FALSE(fde.dont_set_created);
}

// An 80-character version is kept to 49 characters; an empty one gives product version 0.
TEST(FormatDescriptionEventTest, DefaultWithLongOrEmptyVersion) {
  std::string long_version(80, '9');
  Format_description_event long_fde(4, long_version.c_str());
  EXPECT_EQ(49u, strlen(long_fde.server_version));
  Format_description_event empty(4, "");
  EXPECT_STREQ("", empty.server_version);
  EXPECT_EQ(0u, empty.get_product_version());
  // Only version 4 is filled in.
  Format_description_event v3(3, "8.0.31");
  EXPECT_TRUE(v3.post_header_len.empty());
  EXPECT_EQ(0, v3.common_header_len);
}

TEST(FormatDescriptionEventTest, VersionSplit) {
  struct Case {
    const char *version;
    unsigned char major, minor, patch;
  };
  // Fewer than two numbers ("8"), a number above 255 ("5.256.1") or no digits give 0.0.0; a
  // missing patch becomes 0, and text after the patch number is ignored.
  const Case cases[] = {
      {"8.0.31", 8, 0, 31},        {"5.7.24-27-log", 5, 7, 24},
      {"10.5.15-MariaDB", 10, 5, 15}, {"8", 0, 0, 0},
      {"5.256.1", 0, 0, 0},        {"5.6", 5, 6, 0},
      {"abc", 0, 0, 0},
  };
  for (const Case &c : cases) {
    Format_description_event fde(4, c.version);
    EXPECT_EQ(c.major, fde.server_version_split[0]) << c.version;
    EXPECT_EQ(c.minor, fde.server_version_split[1]) << c.version;
    EXPECT_EQ(c.patch, fde.server_version_split[2]) << c.version;
  }
}

TEST(FormatDescriptionEventTest, DecodesAnEightZeroDescriptionWithCrc) {
  // The current description is built from an empty version; the decoded event takes its own values
  // from the bytes.
  Format_description_event current(4, "");
  std::string event = make_event(FORMAT_DESCRIPTION_EVENT,
                                 description_body("8.0.31", 41, 1), true);
  Format_description_event fde(event.data(), &current);
  ASSERT_TRUE(fde.header()->get_is_valid()) << fde.reader().get_error();
  EXPECT_EQ(BINLOG_CHECKSUM_ALG_CRC32, fde.footer()->checksum_alg);
  EXPECT_EQ(41, fde.number_of_event_types);
  EXPECT_EQ(41u, fde.post_header_len.size());
  EXPECT_STREQ("8.0.31", fde.server_version);
  EXPECT_TRUE(fde.dont_set_created);

  // A copy is what the reader keeps as the current description.
  Format_description_event copy = fde;
  EXPECT_EQ(fde.post_header_len, copy.post_header_len);
  EXPECT_EQ(BINLOG_CHECKSUM_ALG_CRC32, copy.footer()->checksum_alg);
}

TEST(FormatDescriptionEventTest, OldServersHaveNoAlgorithmByte) {
  Format_description_event current(4, "");
  // 5.5 wrote 27 types; the whole remainder is the table.
  std::string event = make_event(FORMAT_DESCRIPTION_EVENT,
                                 description_body("5.5.44-log", 27, -1));
  // Without the algorithm byte the checksum algorithm stays undefined and all 27 trailing bytes
  // count as table entries.
  Format_description_event fde(event.data(), &current);
  ASSERT_TRUE(fde.header()->get_is_valid()) << fde.reader().get_error();
  EXPECT_EQ(BINLOG_CHECKSUM_ALG_UNDEF, fde.footer()->checksum_alg);
  EXPECT_EQ(27, fde.number_of_event_types);
  EXPECT_TRUE(fde.is_version_before_checksum());
}

TEST(FormatDescriptionEventTest, RefusedDescriptions) {
  struct Case {
    std::string name;
    std::string body;
    const char *error;
  };
  // Header length 18 is below 19, a lone major number or a number above 255 is not a usable
  // version, a table of zero entries is refused, and cutting at 40 bytes ends inside the 50-byte
  // version field, so the failure comes from the reader bounds.
  std::string short_header = description_body("8.0.31", 41, 1, 18);
  std::string no_version = description_body("8", 41, 1);
  std::string bad_number = description_body("5.300.1", 41, 1);
  std::string no_table = description_body("8.0.31", 0, 1);
  // Cut inside the fixed part.
  std::string truncated = description_body("8.0.31").substr(0, 40);
  const Case cases[] = {
      {"header length 18", short_header,
       "Invalid Format_description common header length"},
      {"lone major number", no_version,
       "Invalid server version in Format_description event"},
      {"number above 255", bad_number,
       "Invalid server version in Format_description event"},
      {"empty table", no_table, "Invalid Format_description header"},
      {"truncated", truncated, "Cannot read from out of buffer bounds"},
  };
  Format_description_event current(4, "");
  for (const Case &c : cases) {
    std::string event = make_event(FORMAT_DESCRIPTION_EVENT, c.body, true);
    Format_description_event fde(event.data(), &current);
    EXPECT_FALSE(fde.header()->get_is_valid()) << c.name;
    EXPECT_STREQ(c.error, fde.reader().get_error()) << c.name;
  }
}

}  // namespace
