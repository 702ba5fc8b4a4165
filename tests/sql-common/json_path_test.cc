/*
 * Tests the JSON path parser, the text a parsed path writes back, leg and array-range queries, and
 * seeking paths through JSON values. The parse helper runs parse_path into a caller's Json_path or
 * a local one. It keeps the failure flag and the byte offset parse_path reports, and on success
 * writes the path back with to_string so cases can compare text. seek_texts parses a path the same
 * way, seeks it through a Json_wrapper and turns each hit into compact text. Seek tests run one
 * tree wrapper and one wrapper over binary bytes built from the same tree, and expect the same
 * hits from both.
 */
#include "sql-common/json_path.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sql-common/json_wrapper.h"
#include "sql-common/sql_string.h"
#include "tests/sql-common/json_binary_writer.h"
#include "tests/sql-common/json_test_util.h"

namespace {

// Outcome of one parse: failed is parse_path's return value, true on a syntax error. bad_index is
// the offset parse_path wrote. text stays empty unless the parse succeeded.
struct Parsed {
  bool failed;
  size_t bad_index;
  std::string text;  // the path written back, when it parsed
};

// With no path given, the result goes into a local Json_path that is discarded on return. The
// empty lambda is the depth-error handler and does nothing. Writing back a parsed path is expected
// never to fail, and EXPECT_FALSE turns a failed write into a test failure.
Parsed parse(const std::string &expression, Json_path *path = nullptr) {
  Json_path local;
  if (path == nullptr) path = &local;
  // bad_index starts at 0 so it holds a defined value whatever parse_path leaves in it.
  Parsed p{false, 0, ""};
  p.failed = parse_path(expression.size(), expression.data(), path,
                        &p.bad_index, [] {});
  if (!p.failed) {
    String out;
    EXPECT_FALSE(path->to_string(&out));
    p.text.assign(out.ptr(), out.length());
  }
  return p;
}

TEST(JsonPathTest, ParseAndWriteBack) {
  struct Case {
    const char *expression;
    const char *text;
  };
  // Whitespace between tokens is dropped on write-back. A member name loses its quotes only when
  // it needs none: "abc" prints bare, while "1a", "a.b" and the escaped name stay quoted. "last-0"
  // prints as "last". 4294967295 is accepted here, and the syntax-error cases refuse 4294967296.
  const Case cases[] = {
      {"$", "$"},
      {"  $  ", "$"},
      {"$.a.b", "$.a.b"},
      {"$ . a [ 1 ]", "$.a[1]"},
      {R"($."1a")", R"($."1a")"},
      {R"($."a b\"c\\")", R"($."a b\"c\\")"},
      {R"($."a.b")", R"($."a.b")"},
      {R"($."abc")", "$.abc"},
      {"$.$_x9", "$.$_x9"},
      {"$.caf\xc3\xa9", "$.caf\xc3\xa9"},
      {"$[last]", "$[last]"},
      {"$[last - 2]", "$[last-2]"},
      {"$[last-0]", "$[last]"},
      {"$[1 to 3]", "$[1 to 3]"},
      {"$[last-3 to last-1]", "$[last-3 to last-1]"},
      {"$[last-5 to 1]", "$[last-5 to 1]"},
      {"$[last to 3]", "$[last to 3]"},
      {"$[4294967295]", "$[4294967295]"},
      {"$.*", "$.*"},
      {"$[*]", "$[*]"},
      {"$[ * ]", "$[*]"},
      {"$**.a", "$**.a"},
      {"$.a**[0]", "$.a**[0]"},
  };
  for (const Case &c : cases) {
    const Parsed p = parse(c.expression);
    EXPECT_FALSE(p.failed) << c.expression << " at " << p.bad_index;
    EXPECT_EQ(p.text, c.text) << c.expression;
  }
}

// The written form of a parsed path parses back to the same path: the same
// legs, written the same way again.
TEST(JsonPathTest, WrittenFormParsesBack) {
  // These mix quoted names, ellipses, wildcards, from-end ranges and the largest index, so that a
  // second parse can catch any write-back form the parser would read differently.
  const char *const expressions[] = {
      "$",          R"($."a b\"c\\")", "$ . a [ 1 ]", "$[last - 2 to last]",
      "$**.\"1\"[*]", "$.*[last]",   R"($."a.b"**[3 to 7])",
      "$.caf\xc3\xa9[4294967295]"};
  for (const char *expression : expressions) {
    Json_path first, second;
    const Parsed once = parse(expression, &first);
    ASSERT_FALSE(once.failed) << expression;
    const Parsed twice = parse(once.text, &second);
    ASSERT_FALSE(twice.failed) << once.text;
    EXPECT_EQ(once.text, twice.text) << expression;
    ASSERT_EQ(first.leg_count(), second.leg_count()) << expression;
    // The iterators advance together. The ASSERT on leg_count just before guarantees that b stops
    // at second.end() when a stops at first.end().
    for (auto a = first.begin(), b = second.begin(); a != first.end();
         ++a, ++b) {
      EXPECT_EQ((*a)->get_type(), (*b)->get_type()) << expression;
      EXPECT_EQ((*a)->get_member_name(), (*b)->get_member_name());
      // Array legs select the same positions of arrays of every length.
      for (size_t length = 0; length < 12; length++) {
        // Lengths 0 to 11 resolve from-end indexes such as last-2 against empty, short and longer
        // arrays. Two legs that print alike but resolve differently fail at some length.
        EXPECT_EQ((*a)->first_array_index(length).position(),
                  (*b)->first_array_index(length).position());
        EXPECT_EQ((*a)->last_array_index(length).position(),
                  (*b)->last_array_index(length).position());
      }
    }
  }
}

TEST(JsonPathTest, SyntaxErrorsStopAtTheirByte) {
  struct Case {
    const char *expression;
    size_t bad_index;
  };
  // Each offset is the byte where the parser gave up. In "$[3 to 1]" it is 8, the closing bracket
  // after a range whose end comes before its start. In "$[last-1 to last-2]" it is 18, for the
  // same reason. "$[4294967296]" and "$[-1]" fail at 2, where the number starts. Whitespace alone
  // fails at its end, offset 3.
  const Case cases[] = {
      {"", 0},           {"a", 0},           {"   ", 3},
      {"$.1a", 4},       {"$.", 2},          {"$.a.", 4},
      {"$[3 to 1]", 8},  {"$[1to3]", 4},     {"$**", 3},
      {"$***", 3},       {"$[4294967296]", 2}, {"$[-1]", 2},
      {"$[1", 3},        {"$x", 2},          {"$.\"a", 2},
      {"$[last-1 to last-2]", 18},           {"$*", 2},
      {"$[99999999999999999999999]", 2},
      {"$.\"a\\", 2},
      // A second ellipsis right after one says nothing more, and its text
      // would run into a third "*": refused at its first "*".
      {"$** **.a", 4},
      {"$** **.\"e\"", 4},
      {"$.a**\t**[0]", 6},
      {"$** ** **.a", 4},
  };
  for (const Case &c : cases) {
    const Parsed p = parse(c.expression);
    EXPECT_TRUE(p.failed) << c.expression;
    EXPECT_EQ(p.bad_index, c.bad_index) << c.expression;
  }
}

TEST(JsonPathTest, LegsAndRanges) {
  Json_path path;
  // "$.a[1]" has two legs, a member and a single index, so it can match at most one value.
  // Replacing the index with [*] makes many matches possible.
  ASSERT_FALSE(parse("$.a[1]", &path).failed);
  EXPECT_EQ(path.leg_count(), 2u);
  EXPECT_FALSE(path.can_match_many());
  EXPECT_EQ((*path.begin())->get_member_name(), "a");
  ASSERT_FALSE(parse("$.a[*]", &path).failed);
  EXPECT_TRUE(path.can_match_many());

  // Arguments read as (index, from end, index, from end), so this is [last-5 to 1]. Over 3
  // elements, last-5 is -3 and clamps to 0, and the inclusive end 1 becomes the exclusive m_end 2.
  const Json_path_leg range(5, true, 1, false);
  const auto r = range.get_array_range(3);
  EXPECT_EQ(r.m_begin, 0u);
  EXPECT_EQ(r.m_end, 2u);
  // A cell wildcard covers every element: [0, 4) for four elements.
  const auto wildcard = Json_path_leg(jpl_array_cell_wildcard).get_array_range(4);
  EXPECT_EQ(wildcard.m_begin, 0u);
  EXPECT_EQ(wildcard.m_end, 4u);
  // [7 to 9] over 3 elements lies wholly past the end and clamps to the empty range [3, 3).
  const auto past = Json_path_leg(7, false, 9, false).get_array_range(3);
  EXPECT_EQ(past.m_begin, 3u);
  EXPECT_EQ(past.m_end, 3u);

  // The expected value is true exactly for legs that pick element 0 of a one-element array: [0],
  // [last] written as (0, true), and a range that starts at 0. [1], [1 to 3] and member legs are
  // false.
  EXPECT_TRUE(Json_path_leg(0, false).is_autowrap());
  EXPECT_TRUE(Json_path_leg(0, true).is_autowrap());
  EXPECT_FALSE(Json_path_leg(1, false).is_autowrap());
  EXPECT_TRUE(Json_path_leg(0, false, 3, false).is_autowrap());
  EXPECT_FALSE(Json_path_leg(1, false, 3, false).is_autowrap());
  EXPECT_FALSE(Json_path_leg(jpl_member_wildcard).is_autowrap());

  // last-1 of a three-element array is position 1. Index 3 of the same array lies past its end, so
  // within_bounds is false.
  const Json_array_index from_end = Json_path_leg(1, true).first_array_index(3);
  EXPECT_EQ(from_end.position(), 1u);
  EXPECT_TRUE(from_end.within_bounds());
  EXPECT_FALSE(Json_path_leg(3, false).first_array_index(3).within_bounds());
}

TEST(JsonPathTest, IdentifierCheck) {
  // A combining mark after a first letter is accepted. An empty name, a leading digit, a hyphen
  // and the invalid UTF-8 byte 0xff are refused.
  EXPECT_TRUE(is_ecmascript_identifier("a"));
  EXPECT_TRUE(is_ecmascript_identifier("_$a1"));
  EXPECT_TRUE(is_ecmascript_identifier("a\xcc\x81"));  // a, U+0301
  EXPECT_FALSE(is_ecmascript_identifier(""));
  EXPECT_FALSE(is_ecmascript_identifier("1a"));
  EXPECT_FALSE(is_ecmascript_identifier("a-b"));
  EXPECT_FALSE(is_ecmascript_identifier("a\xff"));
}

// ---- seeking ---------------------------------------------------------------

std::vector<std::string> seek_texts(Json_wrapper *wr, const std::string &path,
                                    bool auto_wrap = true,
                                    bool only_need_one = false) {
  // A bad path is reported through EXPECT, so the seek below still runs on whatever p holds. seek
  // uses all leg_count() legs and returns true on error. auto_wrap lets array legs match a value
  // that is not an array. only_need_one lets seek stop after its first hit.
  Json_path p;
  size_t bad;
  EXPECT_FALSE(parse_path(path.size(), path.data(), &p, &bad, [] {})) << path;
  Json_wrapper_vector hits;
  EXPECT_FALSE(wr->seek(p, p.leg_count(), &hits, auto_wrap, only_need_one));
  std::vector<std::string> texts;
  for (const Json_wrapper &hit : hits) texts.push_back(json_test::text_of(hit));
  return texts;
}

using Texts = std::vector<std::string>;

// "a" occurs at three depths, one of them inside an array, so ellipsis and member legs reach
// different nesting levels.
const char *const document =
    R"({"a": 1, "b": {"a": 2, "c": [3, {"a": 4}]}, "d": [5, 6, 7]})";

TEST(JsonPathTest, SeekInBothForms) {
  struct Case {
    const char *path;
    Texts hits;
  };
  // Auto-wrap is on by default. "$.a[0]" therefore treats the scalar 1 as a one-element array,
  // while "$.a[1]" finds nothing. "$.d.a" is empty because a member leg does not look inside an
  // array. "$.d[1 to 5]" is cut off at the array's end.
  const Case cases[] = {
      {"$", {document}},
      {"$.a", {"1"}},
      {"$.b.c[1].a", {"4"}},
      {"$.d[last]", {"7"}},
      {"$.d[1 to 5]", {"6", "7"}},
      {"$.d[*]", {"5", "6", "7"}},
      {"$.*", {"1", R"({"a": 2, "c": [3, {"a": 4}]})", "[5, 6, 7]"}},
      {"$**.a", {"1", "2", "4"}},
      {"$.x", {}},
      {"$.a[0]", {"1"}},
      {"$.a[1]", {}},
      {"$.d.a", {}},
  };
  Json_dom_ptr dom = json_test::parse(document);
  const std::string bin = json_writer::to_binary(*dom);
  for (const Case &c : cases) {
    // Both wrappers are rebuilt for each case so that no case sees what an earlier seek did to a
    // wrapper.
    Json_wrapper tree(dom.get(), true);
    Json_wrapper binary(json_binary::parse_binary(bin.data(), bin.size()));
    EXPECT_EQ(seek_texts(&tree, c.path), c.hits) << c.path;
    EXPECT_EQ(seek_texts(&binary, c.path), c.hits) << c.path;
    // Paths without a second route stay in the binary form.
    EXPECT_FALSE(binary.is_dom()) << c.path;
  }
}

TEST(JsonPathTest, AutoWrapOnlyWhenAsked) {
  Json_wrapper scalar(json_test::parse("42"));
  // 42 counts as [42] under auto-wrap, so [0] and [last to 0] both select it. With auto_wrap off,
  // an index leg on a scalar matches nothing.
  EXPECT_EQ(seek_texts(&scalar, "$[0]", true), Texts{"42"});
  EXPECT_EQ(seek_texts(&scalar, "$[0]", false), Texts{});
  EXPECT_EQ(seek_texts(&scalar, "$[last to 0]", true), Texts{"42"});
}

TEST(JsonPathTest, DuplicatesAreListedOnce) {
  // [[1]]: "$**[0]" with auto-wrap reaches 1 as the first element of the
  // inner array and as the auto-wrapped value itself.
  Json_dom_ptr dom = json_test::parse("[[1]]");
  const std::string bin = json_writer::to_binary(*dom);
  Json_wrapper binary(json_binary::parse_binary(bin.data(), bin.size()));
  // Two hits, with 1 listed once. is_dom becoming true shows the binary wrapper was turned into a
  // tree for this path, unlike the single-route paths in SeekInBothForms.
  EXPECT_EQ(seek_texts(&binary, "$**[0]"), (Texts{"[1]", "1"}));
  EXPECT_TRUE(binary.is_dom());
  Json_wrapper tree(dom.get(), true);
  // [[1]] has no object members, so a member leg matches nothing in it.
  EXPECT_EQ(seek_texts(&tree, "$**.a**.b"), Texts{});
  Json_wrapper nested(json_test::parse(R"({"a": {"a": {"b": 1}}})"));
  // $**.a reaches both "a" objects, and $**.b from each of them reaches the same "b". The 1 is
  // still listed only once.
  EXPECT_EQ(seek_texts(&nested, "$**.a**.b"), Texts{"1"});
}

TEST(JsonPathTest, OnlyNeedOneStopsEarly) {
  Json_dom_ptr dom = json_test::parse(R"({"x": 1, "y": 2, "z": 3})");
  const std::string bin = json_writer::to_binary(*dom);
  Json_wrapper tree(dom.get(), true);
  Json_wrapper binary(json_binary::parse_binary(bin.data(), bin.size()));
  // Only the first member is returned, and both forms agree that it is the one with value 1.
  EXPECT_EQ(seek_texts(&tree, "$.*", true, true), Texts{"1"});
  EXPECT_EQ(seek_texts(&binary, "$.*", true, true), Texts{"1"});
  Json_dom_ptr arrays = json_test::parse("[[1, 2], [3]]");
  const std::string arrays_bin = json_writer::to_binary(*arrays);
  Json_wrapper arrays_binary(
      json_binary::parse_binary(arrays_bin.data(), arrays_bin.size()));
  // [1, 2] is the first hit: the ellipsis yields an element of the outer array before that
  // element's own contents.
  EXPECT_EQ(seek_texts(&arrays_binary, "$**[*]", true, true),
            Texts{"[1, 2]"});
}

TEST(JsonPathTest, GivesDuplicates) {
  struct Case {
    const char *path;
    bool auto_wrap;
    bool duplicates;
  };
  // The expected true cases are [0] under an ellipsis with auto-wrap, where one value can be
  // reached as element 0 and as its auto-wrapped self, and two ellipses in one path. Turning
  // auto-wrap off, or using [1], which never auto-wraps, gives false. So does a single ellipsis
  // after [*].
  const Case cases[] = {{"$.a[0]", true, false},  {"$**.a", true, false},
                        {"$**[0]", true, true},   {"$**[0]", false, false},
                        {"$**.a**.b", false, true}, {"$.a[*]**.b", true, false},
                        {"$**[1]", true, false}};
  for (const Case &c : cases) {
    Json_path p;
    size_t bad;
    ASSERT_FALSE(parse_path(strlen(c.path), c.path, &p, &bad, [] {}));
    EXPECT_EQ(path_gives_duplicates(p.begin(), p.end(), c.auto_wrap),
              c.duplicates)
        << c.path;
  }
}

}  // namespace
