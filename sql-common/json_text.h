#ifndef SQL_COMMON_JSON_TEXT_H
#define SQL_COMMON_JSON_TEXT_H

// The pieces of JSON text output: string literals, nesting checks and the
// layout helpers of the compact and pretty forms. Json_wrapper::to_string
// and to_pretty_string are the entry points.

#include <cstddef>

#include "sql-common/json_error_handler.h"

class Json_wrapper;
class String;

// Appends the JSON string literal of the length bytes at cptr; true on
// failure.
bool double_quote(const char *cptr, size_t length, String *buf);
// True, after calling depth_handler, when depth exceeds
// JSON_DOCUMENT_MAX_DEPTH.
bool check_json_depth(size_t depth, const JsonDepthErrorHandler &depth_handler);
// "\n" and two spaces per level; true on failure.
bool newline_and_indent(String *buffer, size_t level);
// "," and, unless pretty, a space; true on failure.
bool append_comma(String *buffer, bool pretty);
// The writer behind to_string and to_pretty_string; depth is 0 at the top.
bool wrapper_to_string(const Json_wrapper &wr, String *buffer,
                       bool json_quoted, bool pretty, const char *func_name,
                       size_t depth,
                       const JsonDepthErrorHandler &depth_handler);

#endif  // SQL_COMMON_JSON_TEXT_H
