#ifndef SQL_COMMON_JSON_ERROR_HANDLER_H
#define SQL_COMMON_JSON_ERROR_HANDLER_H

// How JSON code reports what goes wrong: nesting past the limit through a
// caller's depth handler, text syntax errors through a caller's parse error
// handler, and the two numbered errors through my_error.

#include <cstddef>
#include <functional>

// Containers may nest this deep; one level more is refused.
constexpr size_t JSON_DOCUMENT_MAX_DEPTH = 100;

// Called when a document nests deeper than JSON_DOCUMENT_MAX_DEPTH; it
// typically raises an error of the caller's own.
using JsonDepthErrorHandler = std::function<void()>;
// Called with the message and byte offset of a JSON text syntax error.
using JsonParseErrorHandler =
    std::function<void(const char *message, size_t offset)>;

// Error numbers raised through my_error.
constexpr int ER_INTERNAL_ERROR = 1815;
constexpr int ER_INVALID_JSON_BINARY_DATA = 3142;

// Raises error 1815 with the given text.
void raise_json_internal_error(const char *what);
// Raises error 3142.
void raise_invalid_json_binary_data();

#endif  // SQL_COMMON_JSON_ERROR_HANDLER_H
