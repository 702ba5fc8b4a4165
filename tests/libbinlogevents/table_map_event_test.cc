/*
 * Checks the Table_map_event decoder on bodies built byte by byte (table id, flags, database and
 * table names, column types, field metadata, null bits and optional metadata), then the
 * Optional_metadata_fields parser on its own. names_and_types builds the fixed front of a body and
 * Decoded wraps it in an event and decodes it under a version-4 description, so each test only
 * appends the parts it varies. Validity is read from the decoded event's header and the failure
 * text from its reader.
 */
#include "libbinlogevents/table_map_event.h"

#include <gtest/gtest.h>

#include "libbinlogevents/format_description_event.h"
#include "tests/libbinlogevents/event_bytes.h"

namespace {

using binary_log::Format_description_event;
using binary_log::Table_map_event;
using event_bytes::event;
using event_bytes::le;
using event_bytes::packed;

// Six-byte table id and two-byte flags 1, then database and table as a packed length and the name
// with a trailing zero byte that the length does not count ("shop" is length 4 over 5 bytes), then
// the packed column count and one type byte per column.
std::string names_and_types(const std::string &types) {
  return le(0x0000123456789aULL, 6) + le(1, 2) + packed(4) + std::string("shop", 5) +
         packed(5) + std::string("items", 6) + packed(types.size()) + types;
}

// Keeps the description and the byte string in the same object as the event decoded from them, so
// all three go out of scope together.
struct Decoded {
  explicit Decoded(const std::string &body) : fde(4, "8.0.31") {
    // The bytes are filled before the event is built because the decoder is handed bytes.data().
    bytes = event(19, body);
    map.reset(new Table_map_event(bytes.data(), &fde));
  }
  Format_description_event fde;
  std::string bytes;
  std::unique_ptr<Table_map_event> map;
};

TEST(TableMapEventTest, FullEvent) {
  // INT, VARCHAR(20), BLOB: metadata 0 + 2 + 1 bytes.
  std::string types = "\x03\x0f\xfc";
  std::string optional = "\x01" + packed(1) + "\x80";  // first column unsigned
  // After the types: packed metadata size 3 and its three bytes, one null-bits byte 0x05, then the
  // optional metadata running to the end of the body.
  std::string body = names_and_types(types) + packed(3) + std::string("\x14\x00\x02", 3) +
                     "\x05" + optional;
  Decoded d(body);
  const Table_map_event &m = *d.map;
  ASSERT_TRUE(m.header()->get_is_valid());
  EXPECT_EQ(0x0000123456789aULL, m.m_table_id.id());
  EXPECT_EQ(1, m.m_flags);
  EXPECT_EQ("shop", m.get_db_name());
  EXPECT_EQ(4u, m.m_dblen);
  EXPECT_EQ("items", m.get_table_name());
  EXPECT_EQ(3u, m.m_colcnt);
  EXPECT_EQ(0, memcmp(types.data(), m.m_coltype, 3));
  EXPECT_EQ(3u, m.m_field_metadata_size);
  EXPECT_EQ(0x14, m.m_field_metadata[0]);
  EXPECT_EQ(0x05, m.m_null_bits[0]);
  EXPECT_EQ(optional.size(), m.m_optional_metadata_len);
  // The optional metadata takes every byte left, so nothing is counted as extra data.
  EXPECT_EQ(0u, m.m_data_size);

  // Signedness is unpacked a whole byte at a time, so one byte gives eight flags for a
  // three-column table. The top bit of 0x80 is the first column.
  Table_map_event::Optional_metadata_fields fields(m.m_optional_metadata,
                                                   m.m_optional_metadata_len);
  ASSERT_TRUE(fields.is_valid);
  ASSERT_EQ(8u, fields.m_signedness.size());
  EXPECT_TRUE(fields.m_signedness[0]);
  EXPECT_FALSE(fields.m_signedness[1]);
}

TEST(TableMapEventTest, OptionalPartsAndLimits) {
  struct Case {
    const char *name;
    std::string body;
    bool valid;
  };
  // Two columns of type 0x03, so the cases below probe a metadata limit of 8 bytes.
  std::string two = "\x03\x03";
  // Size 8 with its 8 bytes plus one null-bits byte decodes, while size 9 is refused: at most 4
  // metadata bytes per column. A metadata size with no null-bits byte after it is refused. Name
  // lengths and column counts larger than the rest of the body are refused, including a
  // 0xfe-prefixed eight-byte length with all bits set.
  const Case cases[] = {
      {"ends after types", names_and_types(two), true},
      {"metadata 4 per column", names_and_types(two) + packed(8) +
                                     std::string(9, '\0'),
       true},
      {"metadata above 4 per column",
       names_and_types(two) + packed(9) + std::string(9, '\0') + "\x00", false},
      {"null bits missing", names_and_types(two) + packed(0), false},
      {"empty body", "", false},
      {"name length beyond event", le(1, 6) + le(0, 2) + packed(200) + "ab", false},
      {"all-ones name length",
       le(1, 6) + le(0, 2) + "\xfe" + le(~0ULL, 8) + "ab", false},
      {"column count beyond event", le(1, 6) + le(0, 2) + packed(1) +
                                        std::string("d", 2) + packed(1) +
                                        std::string("t", 2) + packed(50) + "ab",
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Decoded d(c.body);
    EXPECT_EQ(c.valid, d.map->header()->get_is_valid());
  }
  // A body ending right after the column types leaves all three later pointers null.
  Decoded bare(names_and_types(two));
  EXPECT_EQ(nullptr, bare.map->m_field_metadata);
  EXPECT_EQ(nullptr, bare.map->m_null_bits);
  EXPECT_EQ(nullptr, bare.map->m_optional_metadata);
  // Ten bytes follow size 9, so the size itself is the only fault, and the reader's error names
  // it.
  Decoded too_much(names_and_types(two) + packed(9) + std::string(10, '\0'));
  EXPECT_STREQ("Invalid m_field_metadata_size",
               too_much.map->reader().get_error());
}

// Under a 5.1.0 description with a Table_map post-header length of 6, the table id is read as four
// bytes, and the flags and names are then found at the right offsets.
TEST(TableMapEventTest, FourByteIdsUnderOldDescriptions) {
  Format_description_event fde(4, "5.1.0");
  fde.post_header_len[binary_log::TABLE_MAP_EVENT - 1] = 6;
  std::string body = le(0x01020304, 4) + le(0, 2) + packed(1) +
                     std::string("d", 2) + packed(1) + std::string("t", 2) +
                     packed(1) + "\x03";
  std::string bytes = event(19, body);
  Table_map_event map(bytes.data(), &fde);
  ASSERT_TRUE(map.header()->get_is_valid());
  EXPECT_EQ(0x01020304u, map.m_table_id.id());
  EXPECT_EQ("t", map.get_table_name());
}

using Fields = Table_map_event::Optional_metadata_fields;

// Takes the string by value to get a writable buffer for the constructor's unsigned char pointer.
Fields parse(std::string metadata) {
  return Fields(reinterpret_cast<unsigned char *>(&metadata[0]),
                (unsigned int)metadata.size());
}

// One optional metadata entry: a type byte, the packed length of the value, then the value.
std::string field(int type, const std::string &value) {
  return std::string(1, (char)type) + packed(value.size()) + value;
}

// Packed length followed by the characters, the form used by column names and SET and ENUM
// strings.
std::string text(const std::string &s) { return packed(s.size()) + s; }

// One entry of every type from 1 to 12, then type 99 and type 13, which the parser must step over
// by their lengths without failing.
TEST(OptionalMetadataTest, ParsesEveryFieldType) {
  std::string metadata =
      field(1, "\xa0\x01") +                                       // signedness
      field(2, packed(255) + packed(2) + packed(8)) +              // charset
      field(3, packed(33) + packed(63)) +                          // per column
      field(4, text("id") + text("name")) +                        // names
      field(5, packed(2) + text("a") + text("b")) +                // SET values
      field(6, packed(1) + text("x")) +                            // ENUM values
      field(7, packed(4)) +                                        // geometry
      field(8, packed(0) + packed(2)) +                            // simple key
      field(9, packed(1) + packed(10)) +                           // key prefix
      field(10, packed(8)) +                                       // enum charset
      field(11, packed(45)) +                                      // enum per col
      field(12, "\xc0") +                                          // visibility
      field(99, "zz") +                                            // unknown
      field(13, packed(3));                                        // newer type
  Fields f = parse(metadata);
  ASSERT_TRUE(f.is_valid);
  // Two signedness bytes give 16 flags. 0xa0 sets bits 7 and 5, which are columns 0 and 2, and
  // 0x01 sets the lowest bit of the second byte, column 15.
  ASSERT_EQ(16u, f.m_signedness.size());
  EXPECT_TRUE(f.m_signedness[0]);
  EXPECT_FALSE(f.m_signedness[1]);
  EXPECT_TRUE(f.m_signedness[2]);
  EXPECT_TRUE(f.m_signedness[15]);
  // The first packed number is the default charset, and the rest are pairs of column index and
  // charset, here the single pair (2, 8).
  EXPECT_EQ(255u, f.m_default_charset.default_charset);
  ASSERT_EQ(1u, f.m_default_charset.charset_pairs.size());
  EXPECT_EQ(2u, f.m_default_charset.charset_pairs[0].first);
  EXPECT_EQ(8u, f.m_default_charset.charset_pairs[0].second);
  EXPECT_EQ((std::vector<unsigned int>{33, 63}), f.m_column_charset);
  EXPECT_EQ((std::vector<std::string>{"id", "name"}), f.m_column_name);
  ASSERT_EQ(1u, f.m_set_str_value.size());
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), f.m_set_str_value[0]);
  ASSERT_EQ(1u, f.m_enum_str_value.size());
  EXPECT_EQ((std::vector<unsigned int>{4}), f.m_geometry_type);
  // The simple key lists columns 0 and 2 with prefix 0, and the prefix entry adds column 1 with
  // prefix 10, giving three pairs in that order.
  ASSERT_EQ(3u, f.m_primary_key.size());
  EXPECT_EQ(0u, f.m_primary_key[0].second);
  EXPECT_EQ(1u, f.m_primary_key[2].first);
  EXPECT_EQ(10u, f.m_primary_key[2].second);
  EXPECT_EQ(8u, f.m_enum_and_set_default_charset.default_charset);
  EXPECT_EQ((std::vector<unsigned int>{45}), f.m_enum_and_set_column_charset);
  // One visibility byte gives eight flags. 0xc0 sets the top two bits, so columns 0 and 1 are
  // visible and column 2 is not.
  ASSERT_EQ(8u, f.m_column_visibility.size());
  EXPECT_TRUE(f.m_column_visibility[1]);
  EXPECT_FALSE(f.m_column_visibility[2]);
}

// A null buffer is invalid even with length 0, while an empty non-null buffer is valid. An entry
// cut before its length, before its value, inside a name, or inside the bytes a skipped unknown
// type claims makes the whole parse invalid.
TEST(OptionalMetadataTest, ValidityEdges) {
  EXPECT_FALSE(Fields(nullptr, 0).is_valid);
  unsigned char nothing = 0;
  EXPECT_TRUE(Fields(&nothing, 0).is_valid);
  EXPECT_FALSE(parse("\x01").is_valid);                       // no length
  EXPECT_FALSE(parse(field(1, "\x80").substr(0, 2)).is_valid);  // no value
  EXPECT_FALSE(parse(field(4, packed(5) + "ab")).is_valid);     // name cut
  EXPECT_FALSE(parse(field(99, "zz").substr(0, 3)).is_valid);   // skip cut
}

}  // namespace
