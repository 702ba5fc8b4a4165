#ifndef TESTS_SQL_COMMON_JSON_TEST_UTIL_H
#define TESTS_SQL_COMMON_JSON_TEST_UTIL_H

// Short forms for JSON tests: text to tree, any value to its text, and a
// depth handler that counts its calls.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "sql-common/json_binary.h"
#include "sql-common/json_dom.h"
#include "sql-common/json_wrapper.h"
#include "sql-common/sql_string.h"

namespace json_test {

struct Depth_counter {
  int calls = 0;
  JsonDepthErrorHandler handler() {
    return [this] { calls++; };
  }
};

// The tree of a text that must parse; the caller owns it.
inline Json_dom_ptr parse(const std::string &text) {
  std::string message;
  Json_dom_ptr dom = Json_dom::parse(
      text.data(), text.size(),
      [&](const char *msg, size_t offset) {
        message = std::string(msg) + " at " + std::to_string(offset);
      },
      [] {});
  EXPECT_NE(dom, nullptr) << text << ": " << message;
  return dom;
}

// The compact text, or "<failed>".
inline std::string text_of(const Json_wrapper &wr, bool quoted = true) {
  String buffer;
  if (wr.to_string(&buffer, quoted, "test", [] {})) return "<failed>";
  return std::string(buffer.ptr(), buffer.length());
}

inline std::string pretty_text_of(const Json_wrapper &wr) {
  String buffer;
  if (wr.to_pretty_string(&buffer, "test", [] {})) return "<failed>";
  return std::string(buffer.ptr(), buffer.length());
}

// The text of a binary document, or "<failed>".
inline std::string binary_text(const std::string &bin) {
  return text_of(
      Json_wrapper(json_binary::parse_binary(bin.data(), bin.size())));
}

}  // namespace json_test

#endif  // TESTS_SQL_COMMON_JSON_TEST_UTIL_H
