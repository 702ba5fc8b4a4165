/*
 * Checks that the syntax checker and the tree parser give the same verdict, message and offset for
 * the same text. syntax_check and dom_parse reduce both to an Outcome and count how often the
 * depth handler fires. The tests cover error offsets, extreme exponents, the node type chosen for
 * each number, a zero byte ending the text, the depth limit and print-reparse stability.
 */
#include "sql-common/json_syntax_check.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sql-common/json_dom.h"
#include "sql-common/json_wrapper.h"
#include "tests/sql-common/json_test_util.h"

namespace {

struct Outcome {
  bool valid;
  std::string message;
  size_t offset;
  bool operator==(const Outcome &o) const {
    return valid == o.valid && message == o.message && offset == o.offset;
  }
};

std::ostream &operator<<(std::ostream &os, const Outcome &o) {
  return os << (o.valid ? "valid" : "invalid") << " '" << o.message << "' @"
            << o.offset;
}

// The checker's offset matters only on failure, so it is cleared for valid text to match
// dom_parse, which leaves it at 0.
Outcome syntax_check(const std::string &text, int *depth_calls = nullptr) {
  Outcome o{false, "", 0};
  json_test::Depth_counter depth;
  o.valid = is_valid_json_syntax(text.data(), text.size(), &o.offset,
                                 &o.message, depth.handler());
  if (o.valid) o.offset = 0;
  if (depth_calls != nullptr) *depth_calls = depth.calls;
  return o;
}

// The error callback must fire exactly once on failure and never on success. It stores the message
// and offset it receives.
Outcome dom_parse(const std::string &text, int *depth_calls = nullptr) {
  Outcome o{false, "", 0};
  int error_calls = 0;
  json_test::Depth_counter depth;
  Json_dom_ptr dom = Json_dom::parse(
      text.data(), text.size(),
      [&](const char *message, size_t offset) {
        error_calls++;
        o.message = message;
        o.offset = offset;
      },
      depth.handler());
  o.valid = dom != nullptr;
  EXPECT_EQ(error_calls, o.valid ? 0 : 1) << text;
  if (depth_calls != nullptr) *depth_calls = depth.calls;
  return o;
}

const char *const too_big = "Number too big to be stored in double.";

// Every reader error the default flags can produce, with its offset.
TEST(JsonParseTest, ErrorMessagesAndOffsets) {
  struct Case {
    std::string text;
    const char *message;
    size_t offset;
  };
  // Offsets point where reading stopped: 4 after the whitespace-only text, 4 at the second root in
  // "[1] 2", and 3 at the end of "nul".
  const Case cases[] = {
      {"", "The document is empty.", 0},
      {" \t\n\r", "The document is empty.", 4},
      {"[1] 2", "The document root must not be followed by other values.", 4},
      {"{} {}", "The document root must not be followed by other values.", 3},
      {"nul", "Invalid value.", 3},
      {"[1,]", "Invalid value.", 3},
      {"'a'", "Invalid value.", 0},
      {"{1: 2}", "Missing a name for object member.", 1},
      {R"({"a" 1})", "Missing a colon after a name of object member.", 5},
      {R"({"a": 1 "b")", "Missing a comma or '}' after an object member.", 8},
      {"[1 2]", "Missing a comma or ']' after an array element.", 3},
      {R"("\u12g4")", "Incorrect hex digit after \\u escape in string.", 1},
      {R"("\ud800x")", "The surrogate pair in string is invalid.", 1},
      {R"("\q")", "Invalid escape character in string.", 1},
      {R"("abc)", "Missing a closing quotation mark in string.", 4},
      {"1e400", too_big, 0},
      {"[184467440737095516150000000000e300]", too_big, 1},
      {"1.", "Miss fraction part in number.", 2},
      {"-", "Invalid value.", 1},
      {"1e+", "Miss exponent in number.", 3},
  };
  for (const Case &c : cases) {
    const Outcome expected{false, c.message, c.offset};
    EXPECT_EQ(syntax_check(c.text), expected) << c.text;
    EXPECT_EQ(dom_parse(c.text), expected) << c.text;
  }
}

// The reader of RapidJSON 1.1.0 computes the decimal exponent of a number
// in an int without a bound and crashed on these; they are read from
// their text instead, with the reader's own verdicts kept.
TEST(JsonParseTest, ExtremeExponentsAreSafe) {
  struct Case {
    const char *text;
    const char *printed;  // null: the number is too big
  };
  const Case cases[] = {
      {"0.0000000001e-2147483639", "0.0"},
      {"-0.0000000001e-2147483639", "-0.0"},
      {"[0.0000000001e-2147483639]", "[0.0]"},
      {"1e-2147483648", "0.0"},
      {"1e-99999999999999999999999", "0.0"},
      {"123456789012345678901234567890e-2147483647", "0.0"},
      {"0.1e-330", "0.0"},
      {"1e2147483647", nullptr},
      {"1.7976931348623159e308", nullptr},
      {"10e308", nullptr},
      {"1.7976931348623157e308", "1.7976931348623157e308"},
      {"4.9e-324", "5e-324"},
  };
  // An underflow prints as zero with its sign kept. An overflow fails with too_big at the number's
  // start, which is offset 1 inside an array. 4.9e-324 prints in its shortest form, 5e-324.
  for (const Case &c : cases) {
    const Outcome check = syntax_check(c.text);
    const Outcome parsed = dom_parse(c.text);
    EXPECT_EQ(check, parsed) << c.text;
    if (c.printed == nullptr) {
      EXPECT_EQ(parsed.message, too_big) << c.text;
      EXPECT_EQ(parsed.offset, c.text[0] == '[' ? 1u : 0u);
      continue;
    }
    ASSERT_TRUE(parsed.valid) << c.text << ": " << parsed;
    EXPECT_EQ(json_test::text_of(Json_wrapper(json_test::parse(c.text))),
              c.printed);
  }
}

TEST(JsonParseTest, NumbersBuildTheirNodeTypes) {
  struct Case {
    const char *text;
    enum_json_type type;
  };
  // Plain integer text up to 4294967295 gives J_INT, and larger values up to UINT64_MAX give
  // J_UINT. Values below INT64_MIN or above UINT64_MAX become J_DOUBLE, as does any number written
  // with a point or an exponent.
  const Case cases[] = {
      {"0", enum_json_type::J_INT},
      {"-0", enum_json_type::J_INT},
      {"-1", enum_json_type::J_INT},
      {"4294967295", enum_json_type::J_INT},
      {"4294967296", enum_json_type::J_UINT},
      {"-2147483649", enum_json_type::J_INT},
      {"-9223372036854775808", enum_json_type::J_INT},
      {"-9223372036854775809", enum_json_type::J_DOUBLE},
      {"9223372036854775808", enum_json_type::J_UINT},
      {"18446744073709551615", enum_json_type::J_UINT},
      {"18446744073709551616", enum_json_type::J_DOUBLE},
      {"1.0", enum_json_type::J_DOUBLE},
      {"1e2", enum_json_type::J_DOUBLE},
      {"1E2", enum_json_type::J_DOUBLE},
  };
  for (const Case &c : cases) {
    Json_dom_ptr dom = json_test::parse(c.text);
    ASSERT_NE(dom, nullptr);
    EXPECT_EQ(dom->json_type(), c.type) << c.text;
  }
  const Json_wrapper big(json_test::parse("18446744073709551615"));
  EXPECT_EQ(big.get_uint(), UINT64_MAX);
  const Json_wrapper min(json_test::parse("-9223372036854775808"));
  EXPECT_EQ(min.get_int(), INT64_MIN);
  EXPECT_EQ(json_test::text_of(Json_wrapper(json_test::parse("1E2"))),
            "100.0");
}

TEST(JsonParseTest, ZeroByteEndsTheText) {
  // The reader stops at the zero byte, so the garbage after it is never seen. A leading zero byte
  // leaves an empty document.
  const std::string text("[1]\0garbage", 11);
  EXPECT_TRUE(syntax_check(text).valid);
  EXPECT_TRUE(dom_parse(text).valid);
  const std::string only_zero("\0[1]", 4);
  EXPECT_EQ(syntax_check(only_zero),
            (Outcome{false, "The document is empty.", 0}));
}

TEST(JsonParseTest, DepthLimit) {
  for (size_t levels :
       {JSON_DOCUMENT_MAX_DEPTH, JSON_DOCUMENT_MAX_DEPTH + 1}) {
    for (const char *open_close : {"[]", "{}"}) {
      std::string text;
      // Inner object levels get a "k" key; only the innermost is empty. At the limit the text is
      // valid and the depth handler never fires; one level more makes it fire once.
      for (size_t i = 0; i < levels; i++) {
        text += open_close[0];
        if (open_close[0] == '{' && i + 1 < levels) text += "\"k\": ";
      }
      text += std::string(levels, open_close[1]);
      int check_calls, parse_calls;
      const Outcome check = syntax_check(text, &check_calls);
      const Outcome parsed = dom_parse(text, &parse_calls);
      EXPECT_EQ(check, parsed);
      const bool too_deep = levels > JSON_DOCUMENT_MAX_DEPTH;
      EXPECT_EQ(check.valid, !too_deep) << levels;
      EXPECT_EQ(check_calls, too_deep ? 1 : 0);
      EXPECT_EQ(parse_calls, too_deep ? 1 : 0);
      if (too_deep) {
        EXPECT_EQ(check.message, "Terminate parsing due to Handler error.");
      }
    }
  }
  // The reader stops just after the refused bracket.
  const std::string deep = std::string(101, '[') + std::string(101, ']');
  EXPECT_EQ(syntax_check(deep).offset, 101u);
  EXPECT_EQ(dom_parse(deep).offset, 101u);
}

TEST(JsonParseTest, DuplicateKeysKeepTheLastValue) {
  Json_dom_ptr dom = json_test::parse(R"({"a": 1, "b": 2, "a": [3]})");
  EXPECT_EQ(json_test::text_of(Json_wrapper(std::move(dom))),
            R"({"a": [3], "b": 2})");
}

TEST(JsonParseTest, TextToTreeToTextIsStable) {
  const char *texts[] = {
      R"({"z": {"y": [1, 2.5, -3e-5, "s\u00e9\n"]}, "a": null, "": false})",
      R"([[], {}, [[]], {"a": {}}, 0.1, 1e22, -0.0, "\u0000\u001f"])",
      "\"\\ud83d\\ude00 \xf0\x9f\x98\x80\"",
      "  [1 , 2 ]  ",
  };
  for (const char *text : texts) {
    // Printing, reparsing and printing again must give the same text, and that text must pass the
    // checker.
    const std::string once = json_test::text_of(Json_wrapper(json_test::parse(text)));
    const std::string twice =
        json_test::text_of(Json_wrapper(json_test::parse(once)));
    EXPECT_EQ(once, twice) << text;
    EXPECT_TRUE(syntax_check(once).valid);
  }
  // An escaped surrogate pair prints as raw UTF-8.
  EXPECT_EQ(json_test::text_of(Json_wrapper(json_test::parse("\"\\ud83d\\ude00\""))),
            "\"\xf0\x9f\x98\x80\"");
}

TEST(JsonParseTest, OptionalOutArguments) {
  // The offset and message pointers may each be null. The empty lambda is a depth handler that
  // does nothing.
  EXPECT_FALSE(is_valid_json_syntax("[", 1, nullptr, nullptr, [] {}));
  size_t offset = 99;
  EXPECT_FALSE(is_valid_json_syntax("[", 1, &offset, nullptr, [] {}));
  EXPECT_EQ(offset, 1u);
  std::string message;
  EXPECT_FALSE(is_valid_json_syntax("[", 1, nullptr, &message, [] {}));
  EXPECT_EQ(message, "Invalid value.");
  EXPECT_TRUE(is_valid_json_syntax("[1]", 3, nullptr, nullptr, [] {}));
}

}  // namespace
