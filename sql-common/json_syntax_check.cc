/*
 * Implements the syntax check. Syntax_check_handler counts nesting and converts each number to
 * catch one too big for a double, and is_valid_json_syntax runs the handler through
 * read_json_text. A handler method returning false makes the reader stop with an error.
 */
#include "sql-common/json_syntax_check.h"

#include "sql-common/json_number.h"
#include "sql-common/json_text.h"

bool Syntax_check_handler::enter_container() {
  m_depth++;
  // check_json_depth returns true and calls the depth handler once the depth passes
  // JSON_DOCUMENT_MAX_DEPTH.
  m_too_deep_error_raised = check_json_depth(m_depth, m_depth_handler);
  return !m_too_deep_error_raised;
}

bool Syntax_check_handler::leave_container() {
  m_depth--;
  return true;
}

bool Syntax_check_handler::RawNumber(const char *str,
                                     rapidjson::SizeType length, bool) {
  Json_text_number number;
  m_number_too_big = !read_json_number(str, length, &number);
  return !m_number_too_big;
}

std::pair<std::string, size_t> get_error_from_reader(
    const rapidjson::Reader &reader) {
  return {rapidjson::GetParseError_En(reader.GetParseErrorCode()),
          reader.GetErrorOffset()};
}

bool is_valid_json_syntax(const char *text, size_t length,
                          size_t *error_offset, std::string *error_message,
                          const JsonDepthErrorHandler &depth_handler) {
  Syntax_check_handler handler(depth_handler);
  std::string message;
  size_t offset;
  // read_json_text returns false on success, so this returns true for valid text without touching
  // the outputs.
  if (!read_json_text(text, length, &handler, &message, &offset)) return true;
  if (error_offset != nullptr) *error_offset = offset;
  if (error_message != nullptr) *error_message = std::move(message);
  return false;
}
