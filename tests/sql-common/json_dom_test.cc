/*
 * Exercises the tree classes and Json_wrapper. The first tests edit objects and arrays, check the
 * parent links this keeps, and cover depth, deep cloning and merge patch. Binary input is made
 * from parsed trees with json_writer::to_binary, so most wrapper checks run once per form and
 * compare with the tree's printed text. The last tests feed malformed binary documents and use
 * Error_capture to check that each read fails with exactly one reported error.
 */
#include "sql-common/json_dom.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sql-common/json_binary.h"
#include "sql-common/json_wrapper.h"
#include "tests/sql-common/json_binary_writer.h"
#include "tests/mysys/mysql_time_values.h"
#include "tests/sql-common/json_test_util.h"
#include "tests/support/error_capture.h"

namespace {

using json_test::parse;
using json_test::text_of;

// Passing true makes the wrapper an alias that does not own the node, as
// WrapperOwnershipFollowsCopiesAndMoves shows. The const_cast is only there to match the
// constructor's parameter.
std::string text_of_dom(const Json_dom *dom) {
  return text_of(Json_wrapper(const_cast<Json_dom *>(dom), true));
}

// add_alias returns false on success. A second add under the same key replaces the value, so
// cardinality stays 1, and adding a null pointer is refused. remove reports whether the key was
// present.
TEST(JsonDomTest, LastOfDuplicateKeysWins) {
  Json_object o;
  ASSERT_FALSE(o.add_alias("a", create_dom_ptr<Json_int>(1)));
  ASSERT_FALSE(o.add_alias("a", create_dom_ptr<Json_string>("two")));
  EXPECT_EQ(o.cardinality(), 1u);
  EXPECT_EQ(text_of_dom(o.get("a")), "\"two\"");
  EXPECT_EQ(o.get("a")->parent(), &o);
  EXPECT_TRUE(o.add_alias("b", Json_dom_ptr()));
  EXPECT_TRUE(o.remove("a"));
  EXPECT_FALSE(o.remove("a"));
  EXPECT_EQ(o.get("a"), nullptr);
}

// Keys are ordered by length first and then by their bytes, so "b" precedes "aa" even though "aa"
// sorts first as plain text.
TEST(JsonDomTest, MembersIterateShorterKeysFirst) {
  Json_dom_ptr dom = parse(R"({"abc": 3, "aa": 2, "b": 1, "ab": 4})");
  std::vector<std::string> keys;
  for (const auto &member : *static_cast<Json_object *>(dom.get()))
    keys.push_back(member.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "aa", "ab", "abc"}));

  // The wrapper's iterator gives the same order in both forms.
  const std::string bin = json_writer::to_binary(*dom);
  for (const Json_wrapper &wr :
       {Json_wrapper(dom.get(), true),
        Json_wrapper(json_binary::parse_binary(bin.data(), bin.size()))}) {
    std::vector<std::string> seen;
    // The iterator built with true marks the start of the loop and the one built with false marks
    // its end.
    for (Json_wrapper_object_iterator it(wr, true), end(wr, false); it != end;
         ++it)
      seen.push_back(std::string(it->first) + "=" + text_of(it->second));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"b=1", "aa=2", "ab=4", "abc=3"}));
  }
}

// An index past the end appends, so inserting at 99 gives [0, 1, 2]. remove(3) on three elements
// fails. consume moves the other array's elements to the end and makes this array their parent.
TEST(JsonDomTest, ArraysInsertRemoveAndConsume) {
  Json_array a;
  ASSERT_FALSE(a.append_alias(create_dom_ptr<Json_int>(1)));
  ASSERT_FALSE(a.insert_alias(0, create_dom_ptr<Json_int>(0)));
  ASSERT_FALSE(a.insert_alias(99, create_dom_ptr<Json_int>(2)));
  EXPECT_EQ(text_of_dom(&a), "[0, 1, 2]");
  EXPECT_FALSE(a.remove(3));
  EXPECT_TRUE(a.remove(1));
  EXPECT_EQ(text_of_dom(&a), "[0, 2]");

  auto other = create_dom_ptr<Json_array>();
  ASSERT_FALSE(other->append_alias(create_dom_ptr<Json_null>()));
  ASSERT_FALSE(a.consume(std::move(other)));
  EXPECT_EQ(text_of_dom(&a), "[0, 2, null]");
  EXPECT_EQ(a[2]->parent(), &a);
  EXPECT_TRUE(a.insert_alias(0, Json_dom_ptr()));
}

// replace_dom_in_container swaps a child in place and reparents the new node. A node that is not a
// child, such as stranger, leaves the container unchanged.
TEST(JsonDomTest, ReplaceInContainer) {
  Json_dom_ptr dom = parse(R"({"a": [1, 2], "b": 3})");
  auto *o = static_cast<Json_object *>(dom.get());
  auto *a = static_cast<Json_array *>(o->get("a"));
  a->replace_dom_in_container((*a)[1], create_dom_ptr<Json_string>("x"));
  o->replace_dom_in_container(o->get("b"), create_dom_ptr<Json_boolean>(true));
  Json_int stranger(5);
  o->replace_dom_in_container(&stranger, create_dom_ptr<Json_null>());
  EXPECT_EQ(text_of_dom(dom.get()), R"({"a": [1, "x"], "b": true})");
  EXPECT_EQ((*a)[1]->parent(), a);
}

// A scalar or an empty container counts as 1 level, and each enclosing container adds 1. The
// object case reaches 4 through the root, "b", "c" and the 0 inside it.
TEST(JsonDomTest, Depth) {
  EXPECT_EQ(parse("[]")->depth(), 1u);
  EXPECT_EQ(parse("7")->depth(), 1u);
  EXPECT_EQ(parse("[[1]]")->depth(), 3u);
  EXPECT_EQ(parse(R"({"a": [], "b": {"c": [0]}})")->depth(), 4u);
}

// Removing "a" from the original must not change the copy, and the copied children must point at
// the copy as their parent.
TEST(JsonDomTest, CloneIsDeepAndIndependent) {
  const char *text =
      R"({"a": [1, 2.5, "s", null, true], "b": {"c": 18446744073709551615}})";
  Json_dom_ptr dom = parse(text);
  Json_dom_ptr copy = dom->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(text_of_dom(copy.get()), text_of_dom(dom.get()));
  static_cast<Json_object *>(dom.get())->remove("a");
  EXPECT_NE(text_of_dom(copy.get()), text_of_dom(dom.get()));
  auto *b = static_cast<Json_object *>(copy.get())->get("b");
  EXPECT_EQ(b->parent(), copy.get());
}

// A null in the patch removes that key. A patch object replaces a non-object target value with
// itself, minus its null members. Nested nulls for absent keys leave empty objects behind.
TEST(JsonDomTest, MergePatch) {
  struct Case {
    const char *target;
    const char *patch;
    const char *result;
  };
  const Case cases[] = {
      {R"({"a": 1, "b": 2})", R"({"a": null})", R"({"b": 2})"},
      {R"({"a": "b"})", R"({"a": "c"})", R"({"a": "c"})"},
      {R"({"a": "b"})", R"({"b": "c"})", R"({"a": "b", "b": "c"})"},
      {R"({"a": [1]})", R"({"a": {"x": 1, "y": null}})",
       R"({"a": {"x": 1}})"},
      {R"({"a": {"b": "c", "d": 1}})", R"({"a": {"b": "e", "d": null}})",
       R"({"a": {"b": "e"}})"},
      {R"({"e": null})", R"({"a": 1})", R"({"a": 1, "e": null})"},
      {"{}", R"({"a": {"bb": {"ccc": null}}})", R"({"a": {"bb": {}}})"},
  };
  for (const Case &c : cases) {
    Json_dom_ptr target = parse(c.target);
    Json_dom_ptr patch = parse(c.patch);
    // merge_patch takes ownership of a Json_object, so the parsed tree is released into a pointer
    // of that type.
    std::unique_ptr<Json_object> patch_object(
        static_cast<Json_object *>(patch.release()));
    ASSERT_FALSE(static_cast<Json_object *>(target.get())
                     ->merge_patch(std::move(patch_object)));
    EXPECT_EQ(text_of_dom(target.get()), c.result) << c.target << c.patch;
  }
}

TEST(JsonDomTest, WrapperTypesOfBinaryOpaqueValues) {
  struct Case {
    uint8_t field_type;
    enum_json_type type;
  };
  const Case cases[] = {{246, enum_json_type::J_DECIMAL},
                        {253, enum_json_type::J_OPAQUE},
                        {15, enum_json_type::J_OPAQUE},
                        {7, enum_json_type::J_TIMESTAMP},
                        {10, enum_json_type::J_DATE},
                        {11, enum_json_type::J_TIME},
                        {12, enum_json_type::J_DATETIME}};
  for (const Case &c : cases) {
    // Each document carries one byte of data, so the reported type depends only on the field type
    // byte.
    const std::string doc = std::string("\x0f", 1) +
                            static_cast<char>(c.field_type) + '\x01' + 'x';
    const Json_wrapper wr(json_binary::parse_binary(doc.data(), doc.size()));
    EXPECT_EQ(wr.type(), c.type) << int(c.field_type);
    EXPECT_EQ(wr.field_type(), c.field_type);
  }
  EXPECT_EQ(Json_wrapper().type(), enum_json_type::J_ERROR);
  EXPECT_EQ(Json_wrapper(json_binary::Value()).type(), enum_json_type::J_ERROR);
}

// An index past the end yields a J_ERROR wrapper, and an empty wrapper has length 0.
TEST(JsonDomTest, WrapperIndexingAndLength) {
  Json_dom_ptr dom = parse(R"([10, "x", [true]])");
  const std::string bin = json_writer::to_binary(*dom);
  const Json_wrapper tree(dom.get(), true);
  const Json_wrapper binary(json_binary::parse_binary(bin.data(), bin.size()));
  for (const Json_wrapper *wr : {&tree, &binary}) {
    EXPECT_EQ(wr->length(), 3u);
    EXPECT_EQ((*wr)[0].get_int(), 10);
    EXPECT_EQ(std::string((*wr)[1].get_data(), (*wr)[1].get_data_length()),
              "x");
    EXPECT_EQ((*wr)[2][0].type(), enum_json_type::J_BOOLEAN);
    EXPECT_TRUE((*wr)[2][0].get_boolean());
    EXPECT_EQ((*wr)[3].type(), enum_json_type::J_ERROR);
    // A scalar gives itself for any index.
    EXPECT_EQ((*wr)[0][5].get_int(), 10);
    EXPECT_EQ((*wr)[0].length(), 1u);
  }
  EXPECT_EQ(Json_wrapper().length(), 0u);
}

// Copying an owning wrapper makes a deep copy of the tree, while copying an alias shares the same
// node. Copy assignment and move assignment follow the same rules.
TEST(JsonDomTest, WrapperOwnershipFollowsCopiesAndMoves) {
  Json_wrapper owner(parse("[1, 2]"));
  Json_dom *original = owner.get_dom();
  Json_wrapper copy(owner);
  EXPECT_NE(copy.get_dom(), original);
  EXPECT_EQ(text_of(copy), "[1, 2]");

  Json_wrapper alias(original, true);
  Json_wrapper alias_copy(alias);
  EXPECT_EQ(alias_copy.get_dom(), original);

  Json_wrapper moved(std::move(owner));
  EXPECT_EQ(moved.get_dom(), original);
  // The source is now an alias: destroying both deletes the tree once.
  EXPECT_EQ(owner.get_dom(), original);
  copy = moved;
  EXPECT_NE(copy.get_dom(), original);
  copy = std::move(alias);
  EXPECT_EQ(copy.get_dom(), original);
}

// clone_dom leaves the wrapper binary. to_dom builds the tree once and returns the same pointer on
// later calls.
TEST(JsonDomTest, BinaryWrapperBuildsItsTreeOnDemand) {
  Json_dom_ptr dom = parse(R"({"k": [1, {"x": null}]})");
  const std::string bin = json_writer::to_binary(*dom);
  Json_wrapper wr(json_binary::parse_binary(bin.data(), bin.size()));
  Json_dom_ptr clone = wr.clone_dom();
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(wr.is_dom());
  Json_dom *tree = wr.to_dom();
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(wr.is_dom());
  EXPECT_EQ(wr.to_dom(), tree);
  EXPECT_EQ(text_of(wr), R"({"k": [1, {"x": null}]})");
  EXPECT_EQ(text_of_dom(clone.get()), text_of(wr));
}

// Every kind of value, through the binary form in both layouts and back.
TEST(JsonDomTest, TreeToBinaryAndBack) {
  // The numbers cover every integer width: -5 and -32768 as INT16, 65535 and 2147483647 as INT32
  // (inlined only in the large layout), -3000000000 as INT64, 4294967296 as UINT64.
  const char *texts[] = {
      "null", "true", "-5", "70000", "-3000000000", "4294967296",
      "18446744073709551615", "3.25", "\"\"", "\"caf\xc3\xa9 \\u0000\"",
      R"({"a": [1, [2, [3, {}]]], "bb": {"c": "d"}, "e": []})",
      R"([1, -1, 65535, -32768, 2147483647, true, false, null, 1e-300])",
  };
  for (const char *text : texts) {
    Json_dom_ptr dom = parse(text);
    for (bool large : {false, true}) {
      const std::string bin = json_writer::to_binary(*dom, large);
      const json_binary::Value v =
          json_binary::parse_binary(bin.data(), bin.size());
      ASSERT_TRUE(v.is_valid()) << text;
      EXPECT_EQ(text_of(Json_wrapper(v)), text_of_dom(dom.get())) << text;
      Json_dom_ptr back = Json_dom::parse(v);
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(text_of_dom(back.get()), text_of_dom(dom.get()));
    }
  }
}

// The decimal has 10 digits on each side of the point, so it is written with precision 20 and
// scale 10. The microsecond value 7 prints as .000007.
TEST(JsonDomTest, DecimalsAndTemporalsFromTheirBinaryForms) {
  my_decimal d;
  const char *text = "-1234567890.0123456789";
  const char *end = text + strlen(text);
  ASSERT_EQ(string2decimal(text, &d, &end), E_DEC_OK);
  const MYSQL_TIME t = time_test::datetime(2001, 2, 3, 4, 5, 6, 7);
  Json_array a;
  ASSERT_FALSE(a.append_alias(create_dom_ptr<Json_decimal>(d)));
  ASSERT_FALSE(
      a.append_alias(create_dom_ptr<Json_datetime>(t, MYSQL_TYPE_DATETIME)));
  const std::string bin = json_writer::to_binary(a);
  const json_binary::Value v =
      json_binary::parse_binary(bin.data(), bin.size());
  const std::string expected =
      R"([-1234567890.0123456789, "2001-02-03 04:05:06.000007"])";
  EXPECT_EQ(text_of(Json_wrapper(v)), expected);
  Json_dom_ptr back = Json_dom::parse(v);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(text_of_dom(back.get()), expected);
  my_decimal read_back;
  // get_decimal_data returns false on success, and the value read back must compare equal to the
  // original.
  ASSERT_FALSE(Json_wrapper(v)[0].get_decimal_data(&read_back));
  EXPECT_EQ(decimal_cmp(&read_back, &d), 0);
}

TEST(JsonDomTest, InvalidBinaryDataRaises3142) {
  test_support::Error_capture errors;
  const std::string cases[] = {
      // A decimal whose bytes do not match its precision and scale.
      std::string("\x0f\xf6\x04\x05\x02\x80\x00", 7),
      // Precision 0.
      std::string("\x0f\xf6\x02\x00\x00", 5),
      // A TIME shorter than its packed form.
      std::string("\x0f\x0b\x07\x01\x02\x03\x04\x05\x06\x07", 10),
      // An invalid type byte inside an array.
      std::string("\x02\x01\x00\x07\x00\x0d\x00\x00", 8),
  };
  // Each malformed document makes Json_dom::parse return null and report error 3142 once.
  // errors.clear() keeps an earlier case from hiding a missing report.
  for (const std::string &doc : cases) {
    errors.clear();
    const json_binary::Value v =
        json_binary::parse_binary(doc.data(), doc.size());
    EXPECT_EQ(Json_dom::parse(v), nullptr);
    EXPECT_EQ(errors.numbers(), std::vector<unsigned>{3142});
  }
  my_decimal d;
  errors.clear();
  // A one-byte buffer is rejected by the decimal converter alone, outside any document.
  EXPECT_TRUE(Json_decimal::convert_from_binary("\x05", 1, &d));
  EXPECT_EQ(errors.numbers(), std::vector<unsigned>{3142});
}

}  // namespace
