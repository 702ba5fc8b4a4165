/*
 * Tests how JSON values are written as text: doubles, escaped strings, opaque values, decimals and
 * temporal values, compact and pretty layouts, the depth limit, and error reports. Most cases
 * build one value with create_dom_ptr, wrap it, and compare the output of text_of_dom. Others read
 * values from binary bytes with json_binary::parse_binary, so that tree and binary values go
 * through the same writer. The quoted flag decides only whether a top-level string is quoted;
 * strings inside containers are quoted either way.
 */
#include "sql-common/json_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_ctype_unicode.h"
#include "sql-common/json_dom.h"
#include "sql-common/json_wrapper.h"
#include "sql-common/sql_string.h"
#include "tests/sql-common/json_binary_writer.h"
#include "tests/mysys/mysql_time_values.h"
#include "tests/sql-common/json_test_util.h"
#include "tests/support/error_capture.h"

namespace {

using json_test::parse;
using json_test::pretty_text_of;
using json_test::text_of;

// The wrapper takes ownership of dom and is destroyed after writing.
std::string text_of_dom(Json_dom_ptr dom, bool quoted = true) {
  return text_of(Json_wrapper(std::move(dom)), quoted);
}

TEST(JsonTextTest, DoublesAlwaysReadBackAsDoubles) {
  struct Case {
    double value;
    const char *text;
  };
  // Whole-valued doubles keep a ".0" (1.0, -2.0, 0.0) so the text reads back as a double and not
  // an integer. 1e300 is written in exponent form with no fraction.
  const Case cases[] = {{1.0, "1.0"},        {1e300, "1e300"},
                        {0.5, "0.5"},        {-2.0, "-2.0"},
                        {123.456, "123.456"}, {-1e-300, "-1e-300"},
                        {0.0, "0.0"}};
  for (const Case &c : cases)
    EXPECT_EQ(text_of_dom(create_dom_ptr<Json_double>(c.value)), c.text);
}

TEST(JsonTextTest, StringsAreEscapedOnlyWhereJsonNeedsIt) {
  const std::string raw = std::string("a\tb\x01\x7f\"\\\b\f\n\r\x1f") + "\xc3\xa9";
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_string>(raw)),
            "\"a\\tb\\u0001\x7f\\\"\\\\\\b\\f\\n\\r\\u001f\xc3\xa9\"");
  // Unquoted at the top, quoted inside a container.
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_string>("x\"y"), false), "x\"y");
  EXPECT_EQ(text_of(Json_wrapper(parse(R"(["x"])")), false), R"(["x"])");
  // A zero byte inside a string.
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_string>(std::string("a\0b", 3))),
            "\"a\\u0000b\"");
}

TEST(JsonTextTest, DoubleQuoteAppends) {
  String buffer("x", &my_charset_utf8mb4_bin);
  // double_quote appends, so the existing "x" stays ahead of the quoted and escaped text.
  ASSERT_FALSE(double_quote("a\"", 2, &buffer));
  EXPECT_EQ(std::string(buffer.ptr(), buffer.length()), "x\"a\\\"\"");
}

TEST(JsonTextTest, OpaqueValuesAsBase64) {
  // The number after "type" is the column type's value in decimal, as the next test builds the
  // expected text from std::to_string. "abc" encodes to the Base64 "YWJj".
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_opaque>(MYSQL_TYPE_VARCHAR, "abc",
                                                    3)),
            "\"base64:type15:YWJj\"");
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_opaque>(MYSQL_TYPE_BLOB, "ab", 2),
                        false),
            "base64:type252:YWI=");
  // Empty data leaves the Base64 part empty, though the prefix is still written.
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_opaque>(MYSQL_TYPE_BIT, "", 0)),
            "\"base64:type16:\"");
  // VAR_STRING opaque data is text.
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_opaque>(MYSQL_TYPE_VAR_STRING,
                                                    "a\"", 2)),
            "\"a\\\"\"");
  // 60 bytes are 80 Base64 characters: a line break after the 76th.
  const std::string data(60, '\xff');
  // Sixty 0xff bytes encode to eighty '/' characters. The unquoted form keeps a real newline, and
  // the quoted form escapes it as \n.
  const std::string unquoted = text_of_dom(
      create_dom_ptr<Json_opaque>(MYSQL_TYPE_BLOB, data.data(), data.size()),
      false);
  EXPECT_EQ(unquoted,
            "base64:type252:" + std::string(76, '/') + "\n" + "////");
  const std::string quoted = text_of_dom(
      create_dom_ptr<Json_opaque>(MYSQL_TYPE_BLOB, data.data(), data.size()));
  EXPECT_EQ(quoted, "\"base64:type252:" + std::string(76, '/') + "\\n////\"");
  // Exactly 57 bytes fill one line: no break at the end.
  const std::string line(57, '\0');
  // 57 bytes times 4/3 is exactly 76 characters, one full line.
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_opaque>(MYSQL_TYPE_BLOB,
                                                    line.data(), line.size()),
                        false),
            "base64:type252:" + std::string(76, 'A'));
}

// Every column type an opaque binary value may name: temporal types print
// as dates and times, VAR_STRING as text, the rest as Base64.
TEST(JsonTextTest, EveryOpaqueColumnType) {
  // 2012-03-18 11:30:45 packed, as the DATETIME of a real log holds it.
  const std::string packed("\x00\x00\x00\xad\xb7\xe4\x8b\x19", 8);
  // Every byte value is tried as the column type.
  for (int ft = 0; ft < 256; ft++) {
    if (ft == MYSQL_TYPE_NEWDECIMAL) continue;  // its bytes are a decimal
    const std::string doc = std::string("\x0f", 1) + static_cast<char>(ft) +
                            '\x08' + packed;
    const Json_wrapper wr(json_binary::parse_binary(doc.data(), doc.size()));
    const std::string printed = text_of(wr, false);
    switch (ft) {
      case MYSQL_TYPE_DATE:
        EXPECT_EQ(printed, "2012-03-18");
        break;
      case MYSQL_TYPE_DATETIME:
      case MYSQL_TYPE_TIMESTAMP:
        EXPECT_EQ(printed, "2012-03-18 11:30:45.000000");
        break;
      // For TIME, the output is only checked to be something other than the failure text.
      case MYSQL_TYPE_TIME:
        EXPECT_NE(printed, "<failed>");
        break;
      case MYSQL_TYPE_VAR_STRING:
        EXPECT_EQ(printed, packed);
        break;
      default:
        // Every other type prints the same eight packed bytes in Base64.
        EXPECT_EQ(printed,
                  "base64:type" + std::to_string(ft) + ":AAAArbfkixk=");
    }
  }
}

TEST(JsonTextTest, NumbersDecimalsAndTemporals) {
  // The int64 minimum and the uint64 maximum print without losing digits.
  EXPECT_EQ(text_of(Json_wrapper(parse(
                "[-9223372036854775808, 18446744073709551615, 0]"))),
            "[-9223372036854775808, 18446744073709551615, 0]");
  my_decimal d;
  const char *end_text = "-12.500";
  const char *end = end_text + strlen(end_text);
  ASSERT_EQ(string2decimal(end_text, &d, &end), E_DEC_OK);
  // A decimal keeps its trailing zeros as stored: "-12.500", not "-12.5".
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_decimal>(d)), "-12.500");

  const MYSQL_TIME t = time_test::datetime(2024, 2, 29, 23, 5, 7, 120);
  // The fraction always has six digits, so 120 microseconds print as .000120. TIMESTAMP prints
  // like DATETIME. DATE has no time part. A negative TIME of 838:59:59 keeps its sign and the
  // six-digit fraction.
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_datetime>(t, MYSQL_TYPE_DATETIME)),
            "\"2024-02-29 23:05:07.000120\"");
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_datetime>(t, MYSQL_TYPE_TIMESTAMP),
                        false),
            "2024-02-29 23:05:07.000120");
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_datetime>(
                time_test::date(1999, 12, 31), MYSQL_TYPE_DATE)),
            "\"1999-12-31\"");
  EXPECT_EQ(text_of_dom(create_dom_ptr<Json_datetime>(
                time_test::time_value(true, 838, 59, 59), MYSQL_TYPE_TIME)),
            "\"-838:59:59.000000\"");
}

TEST(JsonTextTest, CompactAndPrettyLayouts) {
  // Object members print in key order whatever order they were read in. The compact form puts ", "
  // between items and ": " after keys.
  EXPECT_EQ(text_of(Json_wrapper(parse(R"({"b": [1, 2], "a": 1})"))),
            R"({"a": 1, "b": [1, 2]})");
  // The pretty form puts each item on its own line, indented two spaces per level. Empty
  // containers stay "{}" and "[]" in both layouts.
  EXPECT_EQ(pretty_text_of(Json_wrapper(parse("[1, 2]"))), "[\n  1,\n  2\n]");
  EXPECT_EQ(pretty_text_of(Json_wrapper(parse(R"({"a": {"b": [true, {}]}, "c": []})"))),
            "{\n"
            "  \"a\": {\n"
            "    \"b\": [\n"
            "      true,\n"
            "      {}\n"
            "    ]\n"
            "  },\n"
            "  \"c\": []\n"
            "}");
  for (const char *empty : {"{}", "[]"}) {
    EXPECT_EQ(text_of(Json_wrapper(parse(empty))), empty);
    EXPECT_EQ(pretty_text_of(Json_wrapper(parse(empty))), empty);
  }
  EXPECT_EQ(pretty_text_of(Json_wrapper(parse("\"s\""))), "\"s\"");
}

// `levels` arrays, one inside the other, built without the text reader.
Json_dom_ptr nested_arrays(size_t levels) {
  // Each new array goes into the innermost one before the loop moves down, so levels 1 and 0 both
  // give one empty array. next_ptr is taken before the move because append_alias takes ownership
  // of next.
  Json_dom_ptr root = create_dom_ptr<Json_array>();
  Json_array *inner = static_cast<Json_array *>(root.get());
  for (size_t i = 1; i < levels; i++) {
    auto next = create_dom_ptr<Json_array>();
    Json_array *next_ptr = next.get();
    EXPECT_FALSE(inner->append_alias(std::move(next)));
    inner = next_ptr;
  }
  return root;
}

TEST(JsonTextTest, DepthLimitCallsTheHandlerOnce) {
  // The tree and binary forms are each tried at the limit and one level past it. At the limit the
  // text is written; one level more fails and calls the handler exactly once, not once per level.
  for (bool binary : {false, true}) {
    for (size_t levels : {JSON_DOCUMENT_MAX_DEPTH, JSON_DOCUMENT_MAX_DEPTH + 1}) {
      Json_dom_ptr dom = nested_arrays(levels);
      const std::string bin = json_writer::to_binary(*dom);
      // bin is written before this point, so only the tree branch moves dom.
      Json_wrapper wr = binary ? Json_wrapper(json_binary::parse_binary(
                                     bin.data(), bin.size()))
                               : Json_wrapper(std::move(dom));
      json_test::Depth_counter depth;
      String buffer;
      const bool failed = wr.to_string(&buffer, true, "test", depth.handler());
      const bool too_deep = levels > JSON_DOCUMENT_MAX_DEPTH;
      EXPECT_EQ(failed, too_deep) << levels;
      EXPECT_EQ(depth.calls, too_deep ? 1 : 0);
      String pretty;
      // The pretty writer reuses the same counter, and only its failure flag is compared.
      EXPECT_EQ(wr.to_pretty_string(&pretty, "test", depth.handler()),
                too_deep);
    }
  }
  // Depth 100 lies within the limit, so the handler, which would fail the test, must not run.
  EXPECT_FALSE(check_json_depth(100, [] { FAIL(); }));
}

TEST(JsonTextTest, ErrorsAreRaisedWithTheirTexts) {
  test_support::Error_capture errors;
  String buffer;
  // A default Json_wrapper holds no value, so writing it fails and raises the "unexpected type"
  // report.
  EXPECT_TRUE(Json_wrapper().to_string(&buffer, true, "test", [] {}));
  // A binary opaque DATETIME shorter than its packed form, and a bad
  // decimal.
  const std::string short_time = "\x0f\x0c\x03\x01\x02\x03";
  EXPECT_TRUE(Json_wrapper(json_binary::parse_binary(short_time.data(),
                                                     short_time.size()))
                  .to_string(&buffer, true, "test", [] {}));
  const std::string bad_decimal = "\x0f\xf6\x03\x05\x02\x80";
  EXPECT_TRUE(Json_wrapper(json_binary::parse_binary(bad_decimal.data(),
                                                     bad_decimal.size()))
                  .to_string(&buffer, true, "test", [] {}));
  // Three reports in order: the empty wrapper first, then the two bad binary values, which share
  // one number.
  ASSERT_EQ(errors.numbers(), (std::vector<unsigned>{1815, 3142, 3142}));
  EXPECT_EQ(errors.reported()[0].text, "JSON wrapper: unexpected type");
  EXPECT_EQ(errors.reported()[1].text,
            "The JSON binary value contains invalid data.");
}

TEST(JsonTextTest, BufferBecomesUtf8mb4AndKeepsItsText) {
  String buffer;
  ASSERT_FALSE(buffer.append("x=", 2));
  // to_string appends after the existing "x=" and switches the buffer's character set to
  // utf8mb4_bin.
  ASSERT_FALSE(Json_wrapper(parse("[1]")).to_string(&buffer, true, "t", [] {}));
  EXPECT_EQ(buffer.charset(), &my_charset_utf8mb4_bin);
  EXPECT_EQ(std::string(buffer.ptr(), buffer.length()), "x=[1]");
}

}  // namespace
