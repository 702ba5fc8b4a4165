#ifndef SQL_COMMON_JSON_SYNTAX_CHECK_H
#define SQL_COMMON_JSON_SYNTAX_CHECK_H

// Reading JSON text with RapidJSON's reader: the syntax check, the error
// text and offset of a failed read, and the reader set-up that the syntax
// check and the tree builder (Json_dom::parse) share.

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "sql-common/json_error_handler.h"

// The reader's default flags, with numbers handed over as their text: the
// reader's own number conversion overflows on extreme exponents, so the
// handlers convert numbers themselves (read_json_number).
constexpr unsigned JSON_READER_FLAGS =
    rapidjson::kParseDefaultFlags | rapidjson::kParseNumbersAsStringsFlag;

// Counts nesting and accepts everything else.
class Syntax_check_handler
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>,
                                          Syntax_check_handler> {
 public:
  explicit Syntax_check_handler(JsonDepthErrorHandler depth_handler)
      : m_depth_handler(std::move(depth_handler)) {}

  bool StartObject() { return enter_container(); }
  bool EndObject(rapidjson::SizeType) { return leave_container(); }
  bool StartArray() { return enter_container(); }
  bool EndArray(rapidjson::SizeType) { return leave_container(); }
  bool RawNumber(const char *str, rapidjson::SizeType length, bool copy);

  bool too_deep_error_raised() const { return m_too_deep_error_raised; }
  // A number was refused as too big for a double.
  bool number_too_big() const { return m_number_too_big; }

 private:
  bool enter_container();
  bool leave_container();

  size_t m_depth{0};
  bool m_too_deep_error_raised{false};
  JsonDepthErrorHandler m_depth_handler;
  bool m_number_too_big{false};
};

// RapidJSON's English message for the reader's error, and the byte offset
// where it stopped.
std::pair<std::string, size_t> get_error_from_reader(
    const rapidjson::Reader &reader);

// Runs the reader over the length bytes at text (a zero byte ends the text
// too) with handler; true on failure, with *message and *offset set. A
// number the handler refused as too big is reported as such, not as a
// handler error.
template <typename Handler>
bool read_json_text(const char *text, size_t length, Handler *handler,
                    std::string *message, size_t *offset) {
  rapidjson::Reader reader;
  rapidjson::MemoryStream stream(text, length);
  if (!reader.Parse<JSON_READER_FLAGS>(stream, *handler).IsError())
    return false;
  if (handler->number_too_big()) {
    *message = rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig);
    *offset = reader.GetErrorOffset();
    return true;
  }
  std::tie(*message, *offset) = get_error_from_reader(reader);
  return true;
}

// True when the text is one JSON value with nothing but white space after
// it. Otherwise error_message and error_offset (either may be null)
// receive the reason. Raises no error itself.
bool is_valid_json_syntax(const char *text, size_t length,
                          size_t *error_offset, std::string *error_message,
                          const JsonDepthErrorHandler &depth_handler);

#endif  // SQL_COMMON_JSON_SYNTAX_CHECK_H
