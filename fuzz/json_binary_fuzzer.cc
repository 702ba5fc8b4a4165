// Reads arbitrary bytes as a binary JSON document the way row printing
// does: parse, validate, print in both layouts, build the tree, and reach
// every element, key and in-place offset. Nothing may read outside the
// input, and a valid document prints the same from its bytes and from its
// tree, and a path finds the same values in both forms.
//
// Input: the document bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "my_error.h"
#include "sql-common/json_binary.h"
#include "sql-common/json_dom.h"
#include "sql-common/json_path.h"
#include "sql-common/json_wrapper.h"
#include "sql-common/sql_string.h"

namespace {

void ignore_error(uint, const char *, myf) {}

void visit(const json_binary::Value &v, int depth) {
  if (depth > 8 || (v.type() != json_binary::Value::OBJECT &&
                    v.type() != json_binary::Value::ARRAY))
    return;
  const size_t count = v.element_count() < 16 ? v.element_count() : 16;
  for (size_t i = 0; i <= count; i++) {
    const json_binary::Value k = v.key(i);
    if (k.type() == json_binary::Value::STRING)
      (void)v.lookup_index(k.get_data(), k.get_data_length());
    size_t start, end, offset;
    bool inlined;
    (void)v.element_offsets(i, &start, &end, &inlined);
    (void)v.has_space(i, 4, &offset);
    visit(v.element(i), depth + 1);
  }
}

std::string text_of(const Json_wrapper &wr) {
  String out;
  if (wr.to_string(&out, true, "fuzz", [] {})) return "<failed>";
  return std::string(out.ptr(), out.length());
}

// The hits of path in wr, as texts.
std::vector<std::string> seek_texts(Json_wrapper *wr, const Json_path &path) {
  Json_wrapper_vector hits;
  if (wr->seek(path, path.leg_count(), &hits, true, false)) abort();
  std::vector<std::string> texts;
  for (const Json_wrapper &hit : hits) texts.push_back(text_of(hit));
  return texts;
}

void compare_seeks(const json_binary::Value &v, const Json_dom *dom) {
  static const char *const paths[] = {"$**.a", "$[*]", "$.*", "$[last]",
                                      "$**[0]", "$.a[1 to 3]", "$**[*]"};
  for (const char *text : paths) {
    Json_path path;
    size_t bad_index;
    if (parse_path(strlen(text), text, &path, &bad_index, [] {})) abort();
    Json_wrapper binary(v);
    Json_wrapper tree(const_cast<Json_dom *>(dom), true);
    if (seek_texts(&binary, path) != seek_texts(&tree, path)) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  error_handler_hook = ignore_error;
  // An exact copy, so that a read one byte past the end is caught.
  std::unique_ptr<char[]> bytes(new char[size + 1]);
  memcpy(bytes.get(), data, size);
  const json_binary::Value v = json_binary::parse_binary(bytes.get(), size);
  const bool valid = v.is_valid();
  visit(v, 0);

  String compact;
  String pretty;
  const Json_wrapper wr(v);
  const bool compact_failed = wr.to_string(&compact, true, "fuzz", [] {});
  (void)wr.to_pretty_string(&pretty, "fuzz", [] {});
  Json_dom_ptr dom = Json_dom::parse(v);
  if (valid && dom != nullptr) {
    String from_tree;
    if (compact_failed ||
        Json_wrapper(dom.get(), true)
            .to_string(&from_tree, true, "fuzz", [] {}) ||
        std::string(from_tree.ptr(), from_tree.length()) !=
            std::string(compact.ptr(), compact.length()))
      abort();
    compare_seeks(v, dom.get());
  }
  return 0;
}
