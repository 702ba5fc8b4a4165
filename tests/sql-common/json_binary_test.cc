/*
 * Tests json_binary::parse_binary and the Value accessors, using hand-built byte strings and
 * documents that json_writer makes from JSON text in both the small and the large form. The cases
 * cover scalar decoding, container header and offset checks, key order, lookup, nesting depth,
 * in-place space and string output. Inputs are copied into an Exact_buffer of their exact length,
 * so any read past the given bytes falls outside the allocation. walk calls every accessor,
 * including the first index past the last element, on truncated and damaged documents.
 */
#include "sql-common/json_binary.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/sql-common/json_binary_writer.h"
#include "tests/sql-common/json_test_util.h"
#include "tests/support/error_capture.h"

namespace {

using json_binary::parse_binary;
using json_binary::Value;
using json_test::binary_text;

// Each int becomes one char, so byte values above 127 wrap to negative chars while keeping their
// bit pattern.
std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

// A copy in a buffer of exactly its size, so that the address checker
// catches a read one byte past it.
struct Exact_buffer {
  explicit Exact_buffer(const std::string &s)
      : data(new char[s.size() + (s.empty() ? 1 : 0)]), size(s.size()) {
    memcpy(data.get(), s.data(), s.size());
  }
  std::unique_ptr<char[]> data;
  size_t size;
};

// Visits every part of a value the way a reader of untrusted bytes would.
void walk(const Value &v, int depth = 0) {
  if (depth > 120) return;
  (void)v.is_valid();
  if (v.type() != Value::OBJECT && v.type() != Value::ARRAY) return;
  // The loop runs to element_count inclusive, so the index one past the last element is also read,
  // capped at 64 elements per level. The depth cap of 120 bounds the recursion.
  for (size_t i = 0; i <= v.element_count() && i < 64; i++) {
    walk(v.element(i), depth + 1);
    (void)v.key(i);
    size_t start, end, offset;
    bool inlined;
    (void)v.element_offsets(i, &start, &end, &inlined);
    (void)v.has_space(i, 3, &offset);
  }
  size_t first;
  (void)v.first_value_offset(&first);
  (void)v.lookup_index("a", 1);
}

std::string array_of(const std::string &json, bool large) {
  Json_dom_ptr dom = json_test::parse(json);
  return json_writer::to_binary(*dom, large);
}

TEST(JsonBinaryTest, EmptyDocumentIsNull) {
  // A zero-length document parses as a valid JSON null and not as an error.
  const Value v = parse_binary("", 0);
  EXPECT_EQ(v.type(), Value::LITERAL_NULL);
  EXPECT_TRUE(v.is_valid());
  EXPECT_EQ(binary_text(""), "null");
}

TEST(JsonBinaryTest, ScalarsReadAndPrint) {
  struct Case {
    std::string doc;
    Value::enum_type type;
    std::string text;
  };
  // Each document is a type byte followed by a little-endian payload. The same bytes ff ff read as
  // -1 under type 5 and as 65535 under type 6. A string's length byte comes before its bytes, and
  // an opaque value has a field type byte before its length. With 15 it prints as base64 tagged
  // type15, and with 253 it prints as a plain string.
  const Case cases[] = {
      {bytes({4, 0}), Value::LITERAL_NULL, "null"},
      {bytes({4, 1}), Value::LITERAL_TRUE, "true"},
      {bytes({4, 2}), Value::LITERAL_FALSE, "false"},
      {bytes({5, 0xff, 0xff}), Value::INT, "-1"},
      {bytes({6, 0xff, 0xff}), Value::UINT, "65535"},
      {bytes({7, 0, 0, 0, 0x80}), Value::INT, "-2147483648"},
      {bytes({8, 0xff, 0xff, 0xff, 0xff}), Value::UINT, "4294967295"},
      {bytes({9, 0, 0, 0, 0, 0, 0, 0, 0x80}), Value::INT,
       "-9223372036854775808"},
      {bytes({10, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}),
       Value::UINT, "18446744073709551615"},
      {bytes({11, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f}), Value::DOUBLE, "1.0"},
      {bytes({11, 0, 0, 0, 0, 0, 0, 0xe0, 0x3f}), Value::DOUBLE, "0.5"},
      {bytes({12, 3, 'a', '"', 'b'}), Value::STRING, "\"a\\\"b\""},
      {bytes({12, 2, 0xc3, 0xa9}), Value::STRING, "\"\xc3\xa9\""},
      {bytes({12, 0}), Value::STRING, "\"\""},
      {bytes({15, 15, 3, 'a', 'b', 'c'}), Value::OPAQUE,
       "\"base64:type15:YWJj\""},
      {bytes({15, 253, 2, 'h', 'i'}), Value::OPAQUE, "\"hi\""},
  };
  for (const Case &c : cases) {
    Exact_buffer b(c.doc);
    const Value v = parse_binary(b.data.get(), b.size);
    EXPECT_EQ(v.type(), c.type) << c.text;
    EXPECT_TRUE(v.is_valid()) << c.text;
    EXPECT_EQ(binary_text(c.doc), c.text);
  }
}

TEST(JsonBinaryTest, TruncatedOrInvalidScalarsAreErrors) {
  // These cases are payloads one or more bytes short, a literal byte of 3, type bytes the reader
  // rejects here, and broken variable-length sizes. In the last one, four continuation bytes add
  // nothing and 0x10 shifted by 28 gives exactly 2^32.
  const std::string cases[] = {
      bytes({4}),          bytes({4, 3}),       bytes({5, 1}),
      bytes({7, 1, 2, 3}), bytes({9, 1, 2, 3, 4, 5, 6, 7}),
      bytes({11, 0, 0}),   bytes({12, 4, 'a', 'b', 'c'}),
      bytes({12}),         bytes({15, 15}),     bytes({15, 15, 2, 'a'}),
      bytes({13, 0}),      bytes({14, 0}),      bytes({16, 0}),
      bytes({0xff, 0}),
      // Five size bytes that all promise another, and a size past 32 bits.
      bytes({12, 0xff, 0xff, 0xff, 0xff, 0xff, 'a'}),
      bytes({12, 0x80, 0x80, 0x80, 0x80, 0x10, 'a'}),
  };
  for (const std::string &doc : cases) {
    Exact_buffer b(doc);
    const Value v = parse_binary(b.data.get(), b.size);
    EXPECT_EQ(v.type(), Value::ERROR) << testing::PrintToString(doc);
    EXPECT_FALSE(v.is_valid());
  }
}

TEST(JsonBinaryTest, ContainerHeaderMustFitItsSize) {
  // [true, false]: count 2 needs 4 + 2 x 3 = 10 bytes.
  const std::string ok = bytes({2, 2, 0, 10, 0, 4, 1, 0, 4, 2, 0});
  EXPECT_EQ(binary_text(ok), "[true, false]");
  // A size of 9 is smaller than the 10 bytes the header and two entries take, so the document is
  // refused even though every byte is present.
  const std::string short_size = bytes({2, 2, 0, 9, 0, 4, 1, 0, 4, 2, 0});
  EXPECT_EQ(parse_binary(short_size.data(), short_size.size()).type(),
            Value::ERROR);
  // A size beyond the bytes given.
  const std::string past_end = bytes({2, 2, 0, 11, 0, 4, 1, 0, 4, 2, 0});
  EXPECT_EQ(parse_binary(past_end.data(), past_end.size()).type(),
            Value::ERROR);
}

TEST(JsonBinaryTest, LargeHeaderArithmeticDoesNotWrap) {
  // 8 + 11 x 390451573 is 15 modulo 2^32.
  std::string doc = bytes({1});
  // Sixteen bytes in all, 15 after the type byte, match the stated size of 15. Only a header size
  // that wrapped in 32 bits would appear to fit.
  json_writer::put_int(&doc, 390451573, 4);
  json_writer::put_int(&doc, 15, 4);
  doc += std::string(7, '\0');
  EXPECT_EQ(parse_binary(doc.data(), doc.size()).type(), Value::ERROR);
}

TEST(JsonBinaryTest, KeyOrderDecidesValidity) {
  Json_null null_value;
  const std::vector<const Json_dom *> two = {&null_value, &null_value};
  struct Case {
    std::vector<std::string> keys;
    bool valid;
  };
  // Keys must be ordered by length first and then by bytes, with no duplicates. "b" before "aa" is
  // valid, while "aa" before "b", "a" twice, and "b" before "a" are not. Each case is written in
  // both the small and the large form.
  const Case cases[] = {{{"b", "aa"}, true},
                        {{"aa", "b"}, false},
                        {{"a", "a"}, false},
                        {{"a", "b"}, true},
                        {{"b", "a"}, false}};
  for (const Case &c : cases) {
    for (bool large : {false, true}) {
      json_writer::Encoded e =
          json_writer::encode_container(&c.keys, two, large);
      const std::string doc = std::string(1, char(e.type)) + e.bytes;
      EXPECT_EQ(parse_binary(doc.data(), doc.size()).is_valid(), c.valid)
          << c.keys[0] << "," << c.keys[1];
    }
  }
}

TEST(JsonBinaryTest, Int32IsInlinedOnlyInTheLargeForm) {
  const std::string small = array_of("[-70000]", false);
  const std::string large = array_of("[-70000]", true);
  // Small: entry type 7 then a 2-byte offset; large: type 7 and the value.
  EXPECT_EQ(small.size(), 1 + 4 + 3 + 4u);
  EXPECT_EQ(large.size(), 1 + 8 + 5u);
  for (const std::string &doc : {small, large}) {
    const Value v = parse_binary(doc.data(), doc.size());
    ASSERT_TRUE(v.is_valid());
    EXPECT_EQ(v.element(0).type(), Value::INT);
    EXPECT_EQ(v.element(0).get_int64(), -70000);
  }
}

TEST(JsonBinaryTest, LookupFindsKeysByLengthThenBytes) {
  for (bool large : {false, true}) {
    const std::string doc =
        array_of(R"({"abc": 3, "b": 1, "aa": 2, "": 0})", large);
    const Value v = parse_binary(doc.data(), doc.size());
    ASSERT_TRUE(v.is_valid());
    // The keys are stored as "", "b", "aa", "abc", so each lookup returns that position. A missing
    // key returns the element count, 4, and that index gives ERROR from element and key.
    EXPECT_EQ(v.lookup_index("", 0), 0u);
    EXPECT_EQ(v.lookup_index("b", 1), 1u);
    EXPECT_EQ(v.lookup_index("aa", 2), 2u);
    EXPECT_EQ(v.lookup_index("abc", 3), 3u);
    EXPECT_EQ(v.lookup_index("ab", 2), 4u);
    EXPECT_EQ(v.lookup_index("zzzz", 4), 4u);
    EXPECT_EQ(v.lookup("aa", 2).get_int64(), 2);
    EXPECT_EQ(v.lookup(std::string("x")).type(), Value::ERROR);
    EXPECT_EQ(v.element(4).type(), Value::ERROR);
    EXPECT_EQ(v.key(4).type(), Value::ERROR);
  }
}

TEST(JsonBinaryTest, OffsetsOutsideTheContainerGiveErrors) {
  // ["ab"] with the string's offset moved: past the size, and into the
  // entry table.
  std::string doc = array_of(R"(["ab"])", false);
  ASSERT_EQ(binary_text(doc), R"(["ab"])");
  std::string past = doc;
  // In the small array, byte 6 is the low byte of the string's offset, which is normally 7, the 4
  // header bytes plus one 3-byte entry. Offset 20 lies past the container's size of 10, and offset
  // 2 points back into the header.
  past[6] = 20;
  EXPECT_EQ(parse_binary(past.data(), past.size()).element(0).type(),
            Value::ERROR);
  std::string inside = doc;
  inside[6] = 2;
  EXPECT_EQ(parse_binary(inside.data(), inside.size()).element(0).type(),
            Value::ERROR);
  // {"a": 1} with the key offset before the end of the value entries, and
  // a key length past the end.
  std::string obj = array_of(R"({"a": 1})", false);
  std::string early_key = obj;
  // In the small object, bytes 5-6 are the key offset, normally 11 (4 header, 4 key entry, 3 value
  // entry), and bytes 7-8 are the key length. An offset of 4 lands inside the entries, and a
  // length of 9 runs past the 12-byte container.
  early_key[5] = 4;
  EXPECT_FALSE(parse_binary(early_key.data(), early_key.size()).is_valid());
  std::string long_key = obj;
  long_key[7] = 9;
  EXPECT_FALSE(parse_binary(long_key.data(), long_key.size()).is_valid());
}

const char *const rich_document =
    R"({"a": [1, -2, 70000, -70000, 5000000000, 18446744073709551615, 1.5,)"
    R"( -0.25e-10, true, false, null], "b": {"nested": {"deeper": ["x"]}},)"
    R"( "esc": "tab\there \"quoted\" \\ \u0001 \u00e9 \u4e2d",)"
    R"( "empty": {}, "list": [[], [[]]]})";

TEST(JsonBinaryTest, EveryStrictPrefixIsInvalidAndReadsInBounds) {
  for (bool large : {false, true}) {
    const std::string doc = array_of(rich_document, large);
    ASSERT_TRUE(parse_binary(doc.data(), doc.size()).is_valid());
    for (size_t n = 0; n < doc.size(); n++) {
      Exact_buffer b(doc.substr(0, n));
      const Value v = parse_binary(b.data.get(), b.size);
      if (n > 0) {
        // Length 0 is skipped because the empty document is a valid null.
        EXPECT_FALSE(v.is_valid()) << n;
      }
      walk(v);
    }
  }
}

TEST(JsonBinaryTest, DamagedBytesNeverReadOutside) {
  test_support::Error_capture errors;
  for (bool large : {false, true}) {
    const std::string doc = array_of(rich_document, large);
    for (size_t i = 0; i < doc.size(); i++) {
      // Each byte of both forms is replaced by four values in turn. The results are not compared:
      // the loop only requires that walking, printing and DOM conversion keep their reads inside
      // the exact buffer. errors collects whatever errors the calls raise.
      for (int replacement : {0x00, 0x0f, 0x7f, 0xff}) {
        std::string damaged = doc;
        damaged[i] = static_cast<char>(replacement);
        Exact_buffer b(damaged);
        const Value v = parse_binary(b.data.get(), b.size);
        walk(v);
        (void)json_test::text_of(Json_wrapper(v));
        (void)Json_dom::parse(v);
      }
    }
  }
}

// A large array nested `levels` deep around an empty array: 13 bytes a
// level.
std::string nested_large_arrays(size_t levels) {
  std::string doc(1, json_binary::JSONB_TYPE_LARGE_ARRAY);
  doc.reserve(1 + 13 * levels);
  for (size_t i = 0; i + 1 < levels; i++) {
    // Every outer level has a 4-byte count of 1, a 4-byte size and a 5-byte entry whose offset 13
    // points just past that level. Its size therefore covers its own 13 bytes plus all inner
    // levels down to the 8-byte empty array. With 2 levels, the outer size is 21 and the document
    // is 22 bytes.
    const size_t size = 8 + 13 * (levels - 1 - i);
    json_writer::put_int(&doc, 1, 4);
    json_writer::put_int(&doc, size, 4);
    doc.push_back(json_binary::JSONB_TYPE_LARGE_ARRAY);
    json_writer::put_int(&doc, 13, 4);
  }
  json_writer::put_int(&doc, 0, 4);
  json_writer::put_int(&doc, 8, 4);
  return doc;
}

TEST(JsonBinaryTest, NestingBeyondTheLimitIsRefusedWithoutRecursion) {
  const std::string at_limit = nested_large_arrays(JSON_DOCUMENT_MAX_DEPTH);
  EXPECT_TRUE(parse_binary(at_limit.data(), at_limit.size()).is_valid());
  EXPECT_EQ(binary_text(at_limit),
            std::string(JSON_DOCUMENT_MAX_DEPTH, '[') +
                std::string(JSON_DOCUMENT_MAX_DEPTH, ']'));
  const std::string over = nested_large_arrays(JSON_DOCUMENT_MAX_DEPTH + 1);
  EXPECT_FALSE(parse_binary(over.data(), over.size()).is_valid());

  // Half a million levels: a walk that recursed once a level would
  // overflow the stack.
  const std::string deep = nested_large_arrays(500000);
  const Value v = parse_binary(deep.data(), deep.size());
  EXPECT_FALSE(v.is_valid());
  test_support::Error_capture errors;
  // Converting the over-deep value to a DOM raises exactly one error. Printing succeeds after
  // calling the depth handler only once, so neither path fails once per level.
  EXPECT_EQ(Json_dom::parse(v), nullptr);
  EXPECT_EQ(errors.numbers(), std::vector<unsigned>{3142});
  json_test::Depth_counter depth;
  String out;
  EXPECT_TRUE(Json_wrapper(v).to_string(&out, true, "test", depth.handler()));
  EXPECT_EQ(depth.calls, 1);
}

TEST(JsonBinaryTest, InPlaceSpaceOfElements) {
  // [1, "abc", 70000]: 1 is inlined; the string takes 4 bytes at offset
  // 13, the int32 4 bytes at 17; the container ends at 21.
  const std::string doc = array_of(R"([1, "abc", 70000])", false);
  const Value v = parse_binary(doc.data(), doc.size());
  ASSERT_TRUE(v.is_valid());
  size_t start, end, offset;
  bool inlined;
  ASSERT_FALSE(v.element_offsets(0, &start, &end, &inlined));
  EXPECT_TRUE(inlined);
  ASSERT_FALSE(v.element_offsets(1, &start, &end, &inlined));
  EXPECT_FALSE(inlined);
  // The header is 4 bytes and the three entries take 3 bytes each, so values start at 13. The
  // string takes a length byte plus 3 bytes, from 13 to 17, and the int32 takes 17 to 21. Index 3
  // is past the end, so element_offsets returns true.
  EXPECT_EQ(start, 13u);
  EXPECT_EQ(end, 17u);
  ASSERT_FALSE(v.element_offsets(2, &start, &end, &inlined));
  EXPECT_EQ(start, 17u);
  EXPECT_EQ(end, 21u);
  EXPECT_TRUE(v.element_offsets(3, &start, &end, &inlined));
  ASSERT_FALSE(v.first_value_offset(&offset));
  EXPECT_EQ(offset, 13u);

  EXPECT_TRUE(v.has_space(1, 4, &offset));
  EXPECT_EQ(offset, 13u);
  // Only the string's 4 bytes are free for element 1, so 5 do not fit.
  EXPECT_FALSE(v.has_space(1, 5, &offset));
  // The inlined element may take the free bytes before the string.
  EXPECT_FALSE(v.has_space(0, 1, &offset));
  EXPECT_TRUE(v.has_space(2, 4, &offset));
  EXPECT_EQ(offset, 17u);
  // From 17 to the container end at 21 there are 4 bytes, so 9 do not fit.
  EXPECT_FALSE(v.has_space(2, 9, &offset));
}

TEST(JsonBinaryTest, FirstValueOffsetOfObjects) {
  const std::string empty = array_of("{}", false);
  size_t offset;
  ASSERT_FALSE(parse_binary(empty.data(), empty.size())
                   .first_value_offset(&offset));
  // An empty object has only its 4-byte header, so the first value would start at 4.
  EXPECT_EQ(offset, 4u);
  const std::string obj = array_of(R"({"ab": "x"})", false);
  // 4 header bytes, a 4-byte key entry, a 3-byte value entry, the key.
  ASSERT_FALSE(
      parse_binary(obj.data(), obj.size()).first_value_offset(&offset));
  EXPECT_EQ(offset, 13u);
  const Value scalar = parse_binary("\x04\x01", 2);
  // A scalar has no value offsets, so the call returns true.
  EXPECT_TRUE(scalar.first_value_offset(&offset));
}

TEST(JsonBinaryTest, StdStringForms) {
  const std::string doc = array_of(R"({"a": [1, "x"]})", false);
  const Value v = parse_binary(doc.data(), doc.size());
  std::string text = "old";
  // The text's earlier contents are replaced, not appended to, in both the compact and the pretty
  // form. The pretty form indents by two spaces a level.
  ASSERT_FALSE(v.to_std_string(&text, [] {}));
  EXPECT_EQ(text, R"({"a": [1, "x"]})");
  ASSERT_FALSE(v.to_pretty_std_string(&text, [] {}));
  EXPECT_EQ(text, "{\n  \"a\": [\n    1,\n    \"x\"\n  ]\n}");
}

TEST(JsonBinaryTest, BackedByTellsWhereTheDataLies) {
  const std::string doc = array_of(R"(["abc"])", false);
  String holder(doc.data(), doc.size(), &my_charset_bin);
  String other("elsewhere", &my_charset_bin);
  const Value v = parse_binary(holder.ptr(), holder.length());
  EXPECT_TRUE(v.is_backed_by(&holder));
  EXPECT_TRUE(v.element(0).is_backed_by(&holder));
  EXPECT_FALSE(v.is_backed_by(&other));
  // A value parsed from a literal does not point into holder's buffer, so it is not backed by
  // holder.
  EXPECT_FALSE(parse_binary("\x05\x01\x00", 3).is_backed_by(&holder));
}

}  // namespace
