// Reads arbitrary bytes as JSON text with both readers: the syntax check
// and the tree builder must agree on the verdict, the message and the
// offset, and a tree that was built must print to a text that reads back
// to the same text. The bytes are also read as a JSON path, whose text
// form must read back to itself.
//
// Input: the text bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sql-common/json_dom.h"
#include "sql-common/json_path.h"
#include "sql-common/json_syntax_check.h"
#include "sql-common/json_wrapper.h"
#include "sql-common/sql_string.h"

namespace {

std::string print(const Json_dom *dom) {
  String out;
  if (Json_wrapper(const_cast<Json_dom *>(dom), true)
          .to_string(&out, true, "fuzz", [] {}))
    abort();  // a tree from text always prints
  return std::string(out.ptr(), out.length());
}

void check_path(const char *text, size_t size) {
  Json_path path;
  size_t bad_index;
  if (parse_path(size, text, &path, &bad_index, [] {})) {
    if (bad_index > size) abort();
    return;
  }
  String once;
  if (path.to_string(&once)) abort();
  Json_path again;
  String twice;
  if (parse_path(once.length(), once.ptr(), &again, &bad_index, [] {}) ||
      again.to_string(&twice) ||
      std::string(once.ptr(), once.length()) !=
          std::string(twice.ptr(), twice.length()))
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *text = reinterpret_cast<const char *>(data);
  check_path(text, size);
  size_t check_offset = 0;
  std::string check_message;
  const bool valid = is_valid_json_syntax(text, size, &check_offset,
                                          &check_message, [] {});

  size_t parse_offset = 0;
  std::string parse_message;
  Json_dom_ptr dom = Json_dom::parse(
      text, size,
      [&](const char *message, size_t offset) {
        parse_message = message;
        parse_offset = offset;
      },
      [] {});
  if (valid != (dom != nullptr)) abort();
  if (!valid &&
      (check_message != parse_message || check_offset != parse_offset))
    abort();
  if (dom == nullptr) return 0;

  const std::string once = print(dom.get());
  Json_dom_ptr again = Json_dom::parse(once.data(), once.size(), nullptr,
                                       [] {});
  if (again == nullptr || print(again.get()) != once) abort();
  return 0;
}
