/*
 * Exercises Gtid_set through its text form, its binary encoding and its set operations. Most tests
 * build a set over a private Sid_map with no lock, so the first uuid parsed gets sidno 1. Results
 * are compared through text_of, which also checks that the reported string length matches what
 * to_string writes. Error paths install Gtid_error_capture and count the single message each
 * rejected input produces.
 */
#include "sql/gtid_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "my_byteorder.h"
#include "sql/checkable_rwlock.h"
#include "sql/sid_map.h"
#include "tests/sql/gtid_error_capture.h"

namespace {

const std::string U1 = "aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa";
const std::string U2 = "11111111-1111-1111-1111-111111111111";
const std::string U3 = "55555555-5555-5555-5555-555555555555";

// The buffer is prefilled with 0x7f so the buffer[length] check proves to_string wrote its own
// terminator; the returned length must equal get_string_length for the same format.
std::string text_of(const Gtid_set &set,
                    const Gtid_set::String_format *format = nullptr) {
  std::vector<char> buffer(set.get_string_length(format) + 1, '\x7f');
  size_t length = set.to_string(buffer.data(), false, format);
  EXPECT_EQ(set.get_string_length(format), length);
  EXPECT_EQ('\0', buffer[length]);
  return std::string(buffer.data(), length);
}

// A set over its own map, filled from text.
struct Set_from_text {
  // map is declared before set, so it is built first and set can take its address in the
  // initializer list.
  explicit Set_from_text(const std::string &text) : map(nullptr), set(&map) {
    status = set.add_gtid_text(text.c_str());
  }
  Sid_map map;
  Gtid_set set;
  enum_return_status status;
};

TEST(GtidSetTest, ParsesAndPrintsText) {
  struct Case {
    std::string text;
    bool ok;
    std::string printed;
  };
  // Printing merges adjacent and overlapping ranges and orders uuids by their bytes, so U2
  // precedes U1 with a comma and newline between. Gnos accept hex and octal (0x10 is 16, 010 is
  // 8), and a reversed range like 5-3 adds nothing. A lone leading or trailing comma is ignored
  // but two in a row fail, and the largest accepted gno is 9223372036854775806.
  const Case cases[] = {
      {"", true, ""},
      {" \t\n", true, ""},
      {U1 + ":1-3:5:4", true, U1 + ":1-5"},
      {U1 + ":1:2:3", true, U1 + ":1-3"},
      {U1 + ":3-4:1-2", true, U1 + ":1-4"},
      {U1 + ":1-10," + U1 + ":4-20", true, U1 + ":1-20"},
      {U1 + ":5-3", true, ""},
      {U1, true, ""},
      {U1 + ":5-5", true, U1 + ":5"},
      {"  " + U1 + " : 1 - 3 : 5 ", true, U1 + ":1-3:5"},
      {U1 + ":0x10:010", true, U1 + ":8:16"},
      {U1 + ":1-3," + U2 + ":7", true, U2 + ":7,\n" + U1 + ":1-3"},
      {"," + U1 + ":1", true, U1 + ":1"},
      {U1 + ":1,", true, U1 + ":1"},
      {U1 + ":1, " + U2 + ":2", true, U2 + ":2,\n" + U1 + ":1"},
      {U1 + ":9223372036854775806", true, U1 + ":9223372036854775806"},
      {U1 + ":0", false, ""},
      {U1 + ":-1", false, ""},
      {U1 + ":1-", false, ""},
      {U1 + ":1-x", false, ""},
      {U1 + ":1-9223372036854775807", false, ""},
      {U1 + ":", false, ""},
      {U1 + ":1;", false, ""},
      {U1 + ":1 x", false, ""},
      {U1 + "1", false, ""},
      {U1 + ":1,," + U2 + ":1", false, ""},
      {U1.substr(0, 35), false, ""},
      {"ANONYMOUS", false, ""},
      {"+" + U1 + ":1", false, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Gtid_error_capture capture;
    // The message list outlives each capture, so it is emptied after the capture is installed to
    // count only this case's reports.
    Gtid_error_capture::messages().clear();
    EXPECT_EQ(c.ok, Gtid_set::is_valid(c.text.c_str()));
    Set_from_text s(c.text);
    if (c.ok) {
      ASSERT_EQ(RETURN_STATUS_OK, s.status);
      EXPECT_EQ(c.printed, text_of(s.set));
      EXPECT_TRUE(Gtid_error_capture::messages().empty());
    } else {
      EXPECT_EQ(RETURN_STATUS_REPORTED_ERROR, s.status);
      // Each rejected text yields exactly one report, and is_valid agrees with add_gtid_text in
      // every case.
      ASSERT_EQ(1u, Gtid_error_capture::messages().size());
      EXPECT_EQ("Malformed Gtid_set specification '" + c.text + "'.",
                Gtid_error_capture::messages()[0]);
    }
  }
}

TEST(GtidSetTest, IdentifiersBeforeAnErrorStay) {
  Gtid_error_capture capture;
  // Parsing stops at U2's bad gno, but the range already added for U1 (sidno 1) is kept.
  Set_from_text s(U1 + ":1-3," + U2 + ":x");
  EXPECT_EQ(RETURN_STATUS_REPORTED_ERROR, s.status);
  EXPECT_TRUE(s.set.contains_gtid(1, 3));
}

TEST(GtidSetTest, AnonymousAndPlusFlags) {
  struct Case {
    std::string text;
    bool ok;
    bool anonymous;
    bool plus;
    std::string printed;
  };
  // The flag outputs are written even when parsing fails: ANONYMOUSX and ANONYMOUS followed by a
  // uuid still set anonymous, and ++ still sets plus. ANONYMOUS may stand anywhere in the list and
  // adds no gtids.
  const Case cases[] = {
      {"ANONYMOUS", true, true, false, ""},
      {"ANONYMOUS," + U1 + ":1", true, true, false, U1 + ":1"},
      {U1 + ":2,ANONYMOUS", true, true, false, U1 + ":2"},
      {" +" + U1 + ":1", true, false, true, U1 + ":1"},
      {"+ANONYMOUS", true, true, true, ""},
      {U1 + ":1", true, false, false, U1 + ":1"},
      {"ANONYMOUSX", false, true, false, ""},
      {"ANONYMOUS " + U1, false, true, false, ""},
      {"++" + U1 + ":1", false, false, true, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Gtid_error_capture capture;
    Sid_map map(nullptr);
    Gtid_set set(&map);
    // Both flags start at the opposite of the expected value, so each assertion proves the call
    // wrote them.
    bool anonymous = !c.anonymous;
    bool plus = !c.plus;
    enum_return_status status =
        set.add_gtid_text(c.text.c_str(), &anonymous, &plus);
    EXPECT_EQ(c.ok ? RETURN_STATUS_OK : RETURN_STATUS_REPORTED_ERROR, status);
    EXPECT_EQ(c.anonymous, anonymous);
    EXPECT_EQ(c.plus, plus);
    if (c.ok) {
      EXPECT_EQ(c.printed, text_of(set));
    }
  }
}

TEST(GtidSetTest, TextFormats) {
  Set_from_text two(U1 + ":1-3:9," + U2 + ":7");
  ASSERT_EQ(RETURN_STATUS_OK, two.status);
  Set_from_text empty("");
  struct Case {
    const Gtid_set::String_format *format;
    std::string two;
    std::string empty;
  };
  // The SQL format quotes each uuid's text and the commented one prefixes each with '# '. An empty
  // set prints '' and '# [empty]' in those formats but nothing by default.
  const Case cases[] = {
      {&Gtid_set::default_string_format, U2 + ":7,\n" + U1 + ":1-3:9", ""},
      {&Gtid_set::sql_string_format, "'" + U2 + ":7',\n'" + U1 + ":1-3:9'",
       "''"},
      {&Gtid_set::commented_string_format,
       "# " + U2 + ":7,\n# " + U1 + ":1-3:9", "# [empty]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.two);
    EXPECT_EQ(c.two, text_of(two.set, c.format));
    EXPECT_EQ(c.empty, text_of(empty.set, c.format));
  }
  // The length memo belongs to one format and to one content.
  size_t plain = two.set.get_string_length(nullptr);
  // Two uuids gain two quotes each, so the SQL length is four more; asking again without a format
  // must not return that memoized value.
  EXPECT_EQ(plain + 4, two.set.get_string_length(&Gtid_set::sql_string_format));
  EXPECT_EQ(plain, two.set.get_string_length(nullptr));
  ASSERT_EQ(RETURN_STATUS_OK, two.set.add_gtid_text((U1 + ":20-29").c_str()));
  // Appending :20-29 adds six characters, which shows the memo is recomputed after the content
  // changes.
  EXPECT_EQ(plain + 6, two.set.get_string_length(nullptr));

  char *allocated = nullptr;
  // This overload allocates the string itself and returns its length; the caller frees it with
  // my_free.
  long length = two.set.to_string(&allocated, false, nullptr);
  ASSERT_NE(nullptr, allocated);
  EXPECT_EQ(U2 + ":7,\n" + U1 + ":1-3:9:20-29", std::string(allocated));
  EXPECT_EQ((long)strlen(allocated), length);
  my_free(allocated);
}

TEST(GtidSetTest, RemovesRanges) {
  struct Case {
    std::string from;
    std::string removed;
    std::string left;
  };
  // Cases cover a hole in the middle, removing everything, overhanging either end, spanning
  // several intervals, hitting only gaps, and punching single holes.
  const Case cases[] = {
      {":1-9", ":3-4", ":1-2:5-9"},
      {":1-9", ":1-9", ""},
      {":1-9", ":5-20", ":1-4"},
      {":1-9", ":1-2", ":3-9"},
      {":1-3:5-7:9-11", ":2-10", ":1:11"},
      {":1-3:5-7:9-11", ":4:8", ":1-3:5-7:9-11"},
      {":1-3:5-7", ":5-7", ":1-3"},
      {":5-7", ":1-2:10-12", ":5-7"},
      {":1-9", ":2:4:6", ":1:3:5:7-9"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.from + " - " + c.removed);
    Sid_map map(nullptr);
    Gtid_set set(&map);
    Gtid_set removed(&map);
    ASSERT_EQ(RETURN_STATUS_OK, set.add_gtid_text((U1 + c.from).c_str()));
    ASSERT_EQ(RETURN_STATUS_OK, removed.add_gtid_text((U1 + c.removed).c_str()));
    set.remove_gtid_set(&removed);
    EXPECT_EQ(c.left.empty() ? "" : U1 + c.left, text_of(set));
  }
}

// A set given itself as the other operand walks the very list it changes.
TEST(GtidSetTest, CombinedWithItself) {
  const std::string texts[] = {U1 + ":1:3:5:7-9", U1 + ":1-100",
                               U1 + ":2:4," + U2 + ":1-3:9", ""};
  for (const std::string &text : texts) {
    SCOPED_TRACE(text);
    Set_from_text x(text);
    ASSERT_EQ(RETURN_STATUS_OK, x.status);
    const std::string printed = text_of(x.set);

    // Union with itself, intersection into another set and intersection into itself must all leave
    // the contents unchanged.
    ASSERT_EQ(RETURN_STATUS_OK, x.set.add_gtid_set(&x.set));
    EXPECT_EQ(printed, text_of(x.set));

    Gtid_set common(&x.map);
    ASSERT_EQ(RETURN_STATUS_OK, x.set.intersection(&x.set, &common));
    EXPECT_EQ(printed, text_of(common));
    ASSERT_EQ(RETURN_STATUS_OK, x.set.intersection(&x.set, &x.set));
    EXPECT_EQ(printed, text_of(x.set));

    // Removing a copy's first list is what removing its own must do.
    Gtid_set expected(&x.map);
    // common equals x.set here, so removing common's sidno-1 list from a copy gives the result the
    // self-referencing call must match.
    ASSERT_EQ(RETURN_STATUS_OK, expected.add_gtid_set(&x.set));
    expected.remove_intervals_for_sidno(&common, 1);
    x.set.remove_intervals_for_sidno(&x.set, 1);
    EXPECT_EQ(text_of(expected), text_of(x.set));
    EXPECT_FALSE(x.set.contains_gtid(1, 1));
    // Removing the set from itself must leave it empty even though the call reads the intervals it
    // is deleting.
    x.set.remove_gtid_set(&x.set);
    EXPECT_EQ("", text_of(x.set));
    EXPECT_TRUE(x.set.is_empty());

    // The freed intervals serve again.
    ASSERT_EQ(RETURN_STATUS_OK, x.set.add_gtid_set(&common));
    EXPECT_EQ(printed, text_of(x.set));
  }
}

TEST(GtidSetTest, ManyIntervalsReuseFreedMemory) {
  // More intervals than one chunk holds, then merged away and grown again:
  // exercises chunk growth and the free list.
  Sid_map map(nullptr);
  Gtid_set set(&map);
  std::string text = U1;
  // Odd gnos 1 to 99 give 50 separate one-gno intervals; adding 1-100 next merges them into a
  // single interval.
  for (int g = 1; g <= 99; g += 2) text += ":" + std::to_string(g);
  ASSERT_EQ(RETURN_STATUS_OK, set.add_gtid_text(text.c_str()));
  EXPECT_EQ(text, text_of(set));
  ASSERT_EQ(RETURN_STATUS_OK, set.add_gtid_text((U1 + ":1-100").c_str()));
  EXPECT_EQ(U1 + ":1-100", text_of(set));
  // clear empties the intervals but keeps the sidno slot (max sidno stays 1), whereas
  // clear_set_and_sid_map also empties the map, taking both to 0.
  set.clear();
  EXPECT_EQ("", text_of(set));
  EXPECT_EQ(1, set.get_max_sidno());
  ASSERT_EQ(RETURN_STATUS_OK, set.add_gtid_text(text.c_str()));
  EXPECT_EQ(text, text_of(set));
  set.clear_set_and_sid_map();
  EXPECT_EQ(0, set.get_max_sidno());
  EXPECT_EQ(0, map.get_max_sidno());
}

// Sizes the buffer with get_encoded_length before encode writes into it.
std::vector<uchar> encode(const Gtid_set &set) {
  std::vector<uchar> bytes(set.get_encoded_length());
  set.encode(bytes.data());
  return bytes;
}

TEST(GtidSetTest, EncodingRoundTrip) {
  Set_from_text original(U1 + ":1-3:7:100-200," + U2 + ":5," + U3 + ":1-9");
  ASSERT_EQ(RETURN_STATUS_OK, original.status);
  std::vector<uchar> bytes = encode(original.set);
  // An 8-byte uuid count, then per uuid 16 uuid bytes and an 8-byte interval count (24), then 16
  // bytes per interval: 3 uuids and 5 intervals give 8+72+80 = 160.
  ASSERT_EQ(8u + 3 * 24 + 5 * 16, bytes.size());
  EXPECT_EQ(3u, uint8korr(bytes.data()));
  // uuids in ascending byte order: U2 (11...) first.
  EXPECT_EQ(0x11, bytes[8]);
  // U2:5 is stored as count 1 and the pair (5, 6), since interval ends are exclusive in the
  // encoding.
  EXPECT_EQ(1u, uint8korr(bytes.data() + 24));
  EXPECT_EQ(5u, uint8korr(bytes.data() + 32));
  EXPECT_EQ(6u, uint8korr(bytes.data() + 40));

  Sid_map other_map(nullptr);
  // Decoding into a separate map checks that the round trip goes through uuids rather than sidnos;
  // equals is tried in both directions.
  Gtid_set decoded(&other_map);
  ASSERT_EQ(RETURN_STATUS_OK,
            decoded.add_gtid_encoding(bytes.data(), bytes.size()));
  EXPECT_EQ(text_of(original.set), text_of(decoded));
  EXPECT_TRUE(decoded.equals(&original.set));
  EXPECT_TRUE(original.set.equals(&decoded));
}

TEST(GtidSetTest, EncodedLengthOfOneUuidWithTwoIntervals) {
  Set_from_text s(U1 + ":1-3:5");
  // 8 + 24 + 2 × 16 = 64 for one uuid with intervals 1-3 and 5; an empty set is just its 8-byte
  // count.
  EXPECT_EQ(64u, s.set.get_encoded_length());
  Set_from_text empty("");
  EXPECT_EQ(8u, empty.set.get_encoded_length());
}

// Builds an encoding with one uuid (U1) and the given (start, end) pairs.
std::vector<uchar> one_uuid_encoding(
    const std::vector<std::pair<long long, long long>> &intervals,
    ulonglong claimed_count) {
  // The buffer is sized from the real interval list while claimed_count is written independently,
  // so the count can be made to disagree with the bytes.
  std::vector<uchar> bytes(8 + 24 + 16 * intervals.size());
  int8store(bytes.data(), 1);
  rpl_sid sid;
  sid.parse(U1.c_str(), U1.size());
  sid.copy_to(bytes.data() + 8);
  int8store(bytes.data() + 24, claimed_count);
  uchar *p = bytes.data() + 32;
  for (auto &iv : intervals) {
    int8store(p, (ulonglong)iv.first);
    int8store(p + 8, (ulonglong)iv.second);
    p += 16;
  }
  return bytes;
}

TEST(GtidSetTest, RefusesMalformedEncodings) {
  struct Case {
    const char *name;
    std::vector<uchar> bytes;
    bool ok;
  };
  std::vector<uchar> empty_set(8, 0);
  std::vector<uchar> nine(9, 0);
  std::vector<uchar> short_count(7, 0);
  std::vector<uchar> uuid_cut = one_uuid_encoding({}, 0);
  uuid_cut.resize(30);
  // Without a used-length pointer the buffer must be consumed exactly, so one extra byte fails, as
  // does a short count or uuid header. Intervals must start above 0, be non-empty under the
  // exclusive end, and ascend with a gap, so touching (1,3),(3,5) fails too. A count above or
  // below what the bytes hold fails, including ~0ULL.
  const Case cases[] = {
      {"empty set", empty_set, true},
      {"trailing byte", nine, false},
      {"count cut short", short_count, false},
      {"uuid header cut", uuid_cut, false},
      {"two intervals", one_uuid_encoding({{1, 3}, {5, 9}}, 2), true},
      {"touching", one_uuid_encoding({{1, 3}, {3, 5}}, 2), false},
      {"overlapping", one_uuid_encoding({{1, 5}, {3, 7}}, 2), false},
      {"descending", one_uuid_encoding({{5, 7}, {1, 3}}, 2), false},
      {"start 0", one_uuid_encoding({{0, 3}}, 1), false},
      {"negative start", one_uuid_encoding({{-5, 3}}, 1), false},
      {"empty interval", one_uuid_encoding({{3, 3}}, 1), false},
      {"count beyond bytes", one_uuid_encoding({{1, 3}}, 2), false},
      {"huge count", one_uuid_encoding({{1, 3}}, ~0ULL), false},
      {"count below bytes", one_uuid_encoding({{1, 3}, {5, 6}}, 1), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Gtid_error_capture capture;
    Gtid_error_capture::messages().clear();
    Sid_map map(nullptr);
    Gtid_set set(&map);
    enum_return_status status =
        set.add_gtid_encoding(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(c.ok ? RETURN_STATUS_OK : RETURN_STATUS_REPORTED_ERROR, status);
    if (!c.ok) {
      // Each rejected encoding reports exactly one fixed message.
      ASSERT_EQ(1u, Gtid_error_capture::messages().size());
      EXPECT_EQ("Malformed GTID_set encoding.",
                Gtid_error_capture::messages()[0]);
    }
  }
}

TEST(GtidSetTest, ActualLengthAllowsTrailingData) {
  std::vector<uchar> bytes = one_uuid_encoding({{1, 3}}, 1);
  size_t encoded = bytes.size();
  bytes.push_back(0xEE);
  Sid_map map(nullptr);
  Gtid_set set(&map);
  size_t used = 0;
  // With the used pointer the trailing 0xEE byte is tolerated, and used reports only the 8+24+16 =
  // 48 bytes of the encoding.
  ASSERT_EQ(RETURN_STATUS_OK,
            set.add_gtid_encoding(bytes.data(), bytes.size(), &used));
  EXPECT_EQ(encoded, used);
  EXPECT_EQ(U1 + ":1-2", text_of(set));
}

TEST(GtidSetTest, QueriesAndComparisons) {
  Sid_map map(nullptr);
  Gtid_set a(&map), b(&map), c(&map);
  ASSERT_EQ(RETURN_STATUS_OK, a.add_gtid_text((U1 + ":1-10:20").c_str()));
  ASSERT_EQ(RETURN_STATUS_OK,
            b.add_gtid_text((U1 + ":5-25," + U2 + ":1").c_str()));
  const rpl_sidno u1 = 1, u2 = 2;

  EXPECT_TRUE(a.contains_gtid(u1, 1));
  EXPECT_TRUE(a.contains_gtid(u1, 10));
  EXPECT_FALSE(a.contains_gtid(u1, 11));
  EXPECT_TRUE(a.contains_gtid(u1, 20));
  EXPECT_FALSE(a.contains_gtid(u2, 1));  // beyond a's array
  EXPECT_EQ(20, a.get_last_gno(u1));
  EXPECT_EQ(0, a.get_last_gno(u2));

  // a holds gnos 1-10 and 20, eleven in all; an empty set answers false even for 0.
  EXPECT_TRUE(a.is_size_greater_than_or_equal(11));
  EXPECT_FALSE(a.is_size_greater_than_or_equal(12));
  Gtid_set none(&map);
  EXPECT_FALSE(none.is_size_greater_than_or_equal(0));

  EXPECT_TRUE(a.is_intersection_nonempty(&b));
  EXPECT_FALSE(a.is_subset(&b));
  ASSERT_EQ(RETURN_STATUS_OK, a.intersection(&b, &c));
  EXPECT_EQ(U1 + ":5-10:20", text_of(c));
  EXPECT_TRUE(c.is_subset(&a));
  EXPECT_TRUE(c.is_subset(&b));
  EXPECT_TRUE(c.is_subset_for_sid(&a, u1, u1));
  EXPECT_FALSE(a.is_subset_for_sid(&b, u1, u1));
  EXPECT_TRUE(a.is_subset_for_sid(&b, 0, 0));
  EXPECT_FALSE(a.is_subset_for_sid(&b, 0, u1));

  std::list<Gtid_interval> intervals;
  // The list holds inclusive ends (U2:1 comes back as 1 to 1, unlike the encoding) and follows
  // uuid order.
  b.get_gtid_intervals(&intervals);
  ASSERT_EQ(2u, intervals.size());
  EXPECT_EQ(u2, intervals.front().sidno);  // U2 sorts first
  EXPECT_EQ(1, intervals.front().gno_start);
  EXPECT_EQ(1, intervals.front().gno_end);
  EXPECT_EQ(5, intervals.back().gno_start);
  EXPECT_EQ(25, intervals.back().gno_end);

  Gtid_set disjoint(&map);
  ASSERT_EQ(RETURN_STATUS_OK, disjoint.add_gtid_text((U1 + ":11-19").c_str()));
  EXPECT_FALSE(a.is_intersection_nonempty(&disjoint));
}

TEST(GtidSetTest, EqualsLooksAtTheLastSidno) {
  Sid_map map(nullptr);
  Gtid_set a(&map), b(&map);
  ASSERT_EQ(RETURN_STATUS_OK, a.add_gtid_text((U1 + ":1").c_str()));
  ASSERT_EQ(RETURN_STATUS_OK, b.add_gtid_text((U1 + ":1," + U2).c_str()));
  // b has a second sidno, but its list is empty.
  EXPECT_TRUE(a.equals(&b));
  EXPECT_TRUE(b.equals(&a));
  ASSERT_EQ(RETURN_STATUS_OK, b.add_gtid_text((U2 + ":3").c_str()));
  EXPECT_FALSE(a.equals(&b));
  EXPECT_FALSE(b.equals(&a));
}

TEST(GtidSetTest, OperationsAcrossDifferentMaps) {
  // The same uuids numbered in opposite orders by two maps.
  Set_from_text a(U1 + ":1-5," + U2 + ":1-5");
  // Parsing order gives a's map U1=1, U2=2 and b's map the reverse, so each operation below must
  // match entries by uuid rather than by sidno.
  Set_from_text b(U2 + ":3," + U1 + ":4-9");
  ASSERT_EQ(RETURN_STATUS_OK, a.status);
  ASSERT_EQ(RETURN_STATUS_OK, b.status);
  EXPECT_FALSE(a.set.equals(&b.set));
  EXPECT_TRUE(a.set.is_intersection_nonempty(&b.set));

  Set_from_text sub(U2 + ":3," + U1 + ":4");
  EXPECT_TRUE(sub.set.is_subset(&a.set));
  EXPECT_TRUE(sub.set.is_subset(&b.set));
  Set_from_text stranger(U3 + ":1");
  EXPECT_FALSE(stranger.set.is_subset(&a.set));

  ASSERT_EQ(RETURN_STATUS_OK, a.set.add_gtid_set(&b.set));
  EXPECT_EQ(U2 + ":1-5,\n" + U1 + ":1-9", text_of(a.set));
  a.set.remove_gtid_set(&sub.set);
  EXPECT_EQ(U2 + ":1-2:4-5,\n" + U1 + ":1-3:5-9", text_of(a.set));
  // Removing a set whose uuid a's map lacks leaves a unchanged and does not add that uuid to a's
  // map, as sid_to_sidno returning 0 shows.
  a.set.remove_gtid_set(&stranger.set);  // unknown uuid: nothing removed
  EXPECT_EQ(0, a.map.sid_to_sidno(stranger.map.sidno_to_sid(1)));

  Set_from_text same(U1 + ":1-3:5-9," + U2 + ":1-2:4-5");
  EXPECT_TRUE(same.set.equals(&a.set));
  EXPECT_TRUE(a.set.equals(&same.set));
}

TEST(GtidSetTest, LockedSetFollowsTheProtocol) {
  Checkable_rwlock lock;
  Sid_map map(&lock);
  Gtid_set set(&map, &lock);
  // Set and map share the lock; add_gtid_text is called with the read lock held and must not leave
  // it held for writing.
  lock.rdlock();
  ASSERT_EQ(RETURN_STATUS_OK,
            set.add_gtid_text((U1 + ":1-3," + U2 + ":9").c_str()));
  EXPECT_FALSE(lock.is_wrlock());
  lock.unlock();
  // to_string with need_lock takes the lock itself and releases it.
  char buffer[200];
  set.to_string(buffer, true, nullptr);
  EXPECT_EQ(U2 + ":9,\n" + U1 + ":1-3", std::string(buffer));
  // trywrlock succeeds only when no reader or writer remains.
  EXPECT_EQ(0, lock.trywrlock());
  lock.unlock();

  enum_return_status status;
  lock.rdlock();
  // The text-taking constructor reports through status and, like add_gtid_text, is called under
  // the read lock.
  Gtid_set from_text(&map, (U1 + ":7").c_str(), &status);
  lock.unlock();
  EXPECT_EQ(RETURN_STATUS_OK, status);
  EXPECT_TRUE(from_text.contains_gtid(1, 7));
}

}  // namespace
