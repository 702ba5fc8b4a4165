/*
 * Writes JSON values as text. wrapper_to_string switches on the wrapper's type and hands each
 * value to a helper for scalars, temporals, opaque data or containers. Objects and arrays call
 * back into wrapper_to_string with depth + 1, and check_json_depth stops that recursion past
 * JSON_DOCUMENT_MAX_DEPTH. Json_wrapper::to_string and to_pretty_string set the buffer's charset
 * and start at depth 0, and the json_binary::Value methods copy the result into a std::string. The
 * functions append to the buffer and return true on failure, so calls are chained with || to stop
 * at the first failure.
 */
#include "sql-common/json_text.h"

#include <cstring>
#include <string>

#include "decimal.h"
#include "m_ctype_unicode.h"
#include "my_dtoa.h"
#include "sql-common/json_wrapper.h"
#include "sql-common/sql_string.h"

namespace {

// The largest input whose Base64 text (with its line breaks) still has a
// length that fits 64 bits.
constexpr unsigned long long MAX_BASE64_INPUT = 0x5EC0D4C77B03531BULL;
// Base64 text is broken into lines of this many characters.
constexpr size_t BASE64_LINE_LENGTH = 76;

const char base64_table[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Standard Base64 with "=" padding and a newline after every 76 characters
// but at the end.
bool append_base64(String *out, const char *data, size_t length) {
  const uchar *src = reinterpret_cast<const uchar *>(data);
  // Each three input bytes give four characters. Length 100 gives 34 groups, 136 characters and
  // (135)/76 = 1 line break. Length 57 gives exactly 76 characters and no break.
  const size_t groups = (length + 2) / 3;
  const size_t chars = groups * 4;
  const size_t breaks = chars == 0 ? 0 : (chars - 1) / BASE64_LINE_LENGTH;
  // Everything is reserved up front because qs_append below does not grow the buffer.
  if (out->reserve(chars + breaks)) return true;
  size_t line = 0;
  for (size_t i = 0; i < length; i += 3) {
    const size_t left = length - i;
    // Up to three bytes are packed into 24 bits, and missing bytes count as zero.
    const uint32_t triple = (uint32_t{src[i]} << 16) |
                            (left > 1 ? uint32_t{src[i + 1]} << 8 : 0) |
                            (left > 2 ? uint32_t{src[i + 2]} : 0);
    // Each character takes six of the 24 bits. A final group with one byte left ends in "==", and
    // one with two bytes left ends in "=".
    const char quad[4] = {base64_table[(triple >> 18) & 63],
                          base64_table[(triple >> 12) & 63],
                          left > 1 ? base64_table[(triple >> 6) & 63] : '=',
                          left > 2 ? base64_table[triple & 63] : '='};
    for (char c : quad) {
      // A break is written only before another character, so the text never ends in a newline.
      if (line == BASE64_LINE_LENGTH) {
        out->qs_append('\n');
        line = 0;
      }
      out->qs_append(c);
      line++;
    }
  }
  return false;
}

bool append_decimal(const Json_wrapper &wr, String *buffer) {
  constexpr int max_length = 84;
  if (buffer->reserve(max_length)) return true;
  my_decimal d;
  if (wr.get_decimal_data(&d)) return true;
  int length = max_length;
  // The digits are written straight into the reserved space after the current content. length goes
  // in as the room available and comes back as the count written.
  if (decimal2string(&d, buffer->ptr() + buffer->length(), &length, 0, 0) !=
      E_DEC_OK)
    return true;
  // The buffer's length is raised by hand to take in the bytes written past its end.
  buffer->length(buffer->length() + static_cast<size_t>(length));
  return false;
}

bool append_double(double d, String *buffer) {
  constexpr int width = 34;
  if (buffer->reserve(width + 1)) return true;
  char *start = buffer->ptr() + buffer->length();
  // my_gcvt writes directly after the current content, and the buffer length is then raised by
  // what it wrote.
  const size_t length = my_gcvt(d, MY_GCVT_ARG_DOUBLE, width, start, nullptr);
  buffer->length(buffer->length() + length);
  // A double must read back as one, not as an integer.
  if (memchr(start, '.', length) == nullptr &&
      memchr(start, 'e', length) == nullptr)
    return buffer->append(".0", 2);
  return false;
}

bool append_temporal(const Json_wrapper &wr, String *buffer,
                     bool json_quoted) {
  MYSQL_TIME t;
  if (wr.get_datetime(&t)) return true;
  // Any record's text fits in 128 bytes, even one unpacked from bytes no
  // server wrote.
  char text[128];
  // The fraction is printed with up to DATETIME_MAX_DECIMALS digits.
  const int length = my_TIME_to_str(t, text, DATETIME_MAX_DECIMALS);
  if (json_quoted && buffer->append('"')) return true;
  if (buffer->append(text, static_cast<size_t>(length))) return true;
  return json_quoted && buffer->append('"');
}

bool append_opaque(const Json_wrapper &wr, String *buffer, bool json_quoted) {
  const size_t length = wr.get_data_length();
  // The length is refused before append_base64 computes its size.
  if (length > MAX_BASE64_INPUT) {
    raise_json_internal_error("JSON: could not decode opaque data");
    return true;
  }
  String text(80);
  // The field type is written as a decimal number between "base64:type" and ":".
  const std::string prefix =
      "base64:type" + std::to_string(static_cast<int>(wr.field_type())) + ":";
  if (text.append(prefix.data(), prefix.size()) ||
      append_base64(&text, wr.get_data(), length))
    return true;
  // The whole base64 text, prefix included, is quoted and escaped as one string.
  if (json_quoted) return double_quote(text.ptr(), text.length(), buffer);
  return buffer->append(text.ptr(), text.length());
}

bool append_string(const char *data, size_t length, String *buffer,
                   bool json_quoted) {
  if (json_quoted) return double_quote(data, length, buffer);
  return buffer->append(data, length);
}

bool object_to_string(const Json_wrapper &wr, String *buffer, bool pretty,
                      const char *func_name, size_t depth,
                      const JsonDepthErrorHandler &depth_handler) {
  // depth + 1 is the depth of the object's members.
  if (check_json_depth(depth + 1, depth_handler)) return true;
  if (buffer->append('{')) return true;
  bool first = true;
  for (Json_wrapper_object_iterator it(wr, true), end(wr, false); it != end;
       ++it) {
    if (!first && append_comma(buffer, pretty)) return true;
    first = false;
    if (pretty && newline_and_indent(buffer, depth + 1)) return true;
    // A key that cannot be read is reported as invalid binary data.
    if (!it.key_is_valid()) {
      raise_invalid_json_binary_data();
      return true;
    }
    const std::string_view key = it->first;
    // Keys are always quoted, and member values are written with json_quoted true, so only a
    // top-level string can come out unquoted.
    if (double_quote(key.data(), key.size(), buffer) ||
        buffer->append(": ", 2) ||
        wrapper_to_string(it->second, buffer, true, pretty, func_name,
                          depth + 1, depth_handler))
      return true;
  }
  // An empty object prints as "{}" with no newline even when pretty.
  if (pretty && !first && newline_and_indent(buffer, depth)) return true;
  return buffer->append('}');
}

bool array_to_string(const Json_wrapper &wr, String *buffer, bool pretty,
                     const char *func_name, size_t depth,
                     const JsonDepthErrorHandler &depth_handler) {
  if (check_json_depth(depth + 1, depth_handler)) return true;
  if (buffer->append('[')) return true;
  const size_t count = wr.length();
  for (size_t i = 0; i < count; i++) {
    if (pretty && newline_and_indent(buffer, depth + 1)) return true;
    if (wrapper_to_string(wr[i], buffer, true, pretty, func_name, depth + 1,
                          depth_handler))
      return true;
    // No comma goes after the last element. When pretty, the closing bracket goes on its own line
    // at the parent's indent, while an empty array prints as "[]".
    if (i + 1 == count) {
      if (pretty && newline_and_indent(buffer, depth)) return true;
    } else if (append_comma(buffer, pretty)) {
      return true;
    }
  }
  return buffer->append(']');
}

}  // namespace

bool double_quote(const char *cptr, size_t length, String *buf) {
  // length + 2 is only a lower bound, since escapes make the text longer through the appends
  // below.
  if (buf->reserve(length + 2) || buf->append('"')) return true;
  const char *run = cptr;
  const char *end = cptr + length;
  for (const char *p = cptr; p < end; p++) {
    const uchar c = static_cast<uchar>(*p);
    // Bytes from 0x20 up, other than the quote and the backslash, are copied later in runs. Bytes
    // of 0x80 and above, such as UTF-8 continuation bytes, pass through unchanged.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    if (buf->append(run, static_cast<size_t>(p - run))) return true;
    run = p + 1;
    char escape[7] = {'\\', 0, 0, 0, 0, 0, 0};
    size_t escape_length = 2;
    switch (c) {
      case '\b':
        escape[1] = 'b';
        break;
      case '\t':
        escape[1] = 't';
        break;
      case '\n':
        escape[1] = 'n';
        break;
      case '\f':
        escape[1] = 'f';
        break;
      case '\r':
        escape[1] = 'r';
        break;
      case '"':
      case '\\':
        escape[1] = static_cast<char>(c);
        break;
      default:
        memcpy(escape + 1, "u00", 3);
        escape[4] = "0123456789abcdef"[c >> 4];
        escape[5] = "0123456789abcdef"[c & 15];
        escape_length = 6;
    }
    if (buf->append(escape, escape_length)) return true;
  }
  // Flushes the run after the last escaped byte, or the whole text when nothing needed escaping.
  if (buf->append(run, static_cast<size_t>(end - run))) return true;
  return buf->append('"');
}

bool check_json_depth(size_t depth, const JsonDepthErrorHandler &depth_handler) {
  // A depth equal to JSON_DOCUMENT_MAX_DEPTH is still allowed.
  if (depth <= JSON_DOCUMENT_MAX_DEPTH) return false;
  // The handler is optional; the depth error is returned either way.
  if (depth_handler) depth_handler();
  return true;
}

bool newline_and_indent(String *buffer, size_t level) {
  if (buffer->append('\n')) return true;
  // Indents by two spaces per level, so level 3 gets six spaces.
  for (size_t i = 0; i < 2 * level; i++) {
    if (buffer->append(' ')) return true;
  }
  return false;
}

bool append_comma(String *buffer, bool pretty) {
  // The compact form writes ", ", while the pretty form writes only "," because a newline follows.
  return buffer->append(',') || (!pretty && buffer->append(' '));
}

bool wrapper_to_string(const Json_wrapper &wr, String *buffer,
                       bool json_quoted, bool pretty, const char *func_name,
                       size_t depth,
                       const JsonDepthErrorHandler &depth_handler) {
  switch (wr.type()) {
    case enum_json_type::J_NULL:
      return buffer->append("null", 4);
    case enum_json_type::J_BOOLEAN:
      return wr.get_boolean() ? buffer->append("true", 4)
                              : buffer->append("false", 5);
    case enum_json_type::J_INT:
      return buffer->append_longlong(wr.get_int());
    case enum_json_type::J_UINT:
      return buffer->append_ulonglong(wr.get_uint());
    case enum_json_type::J_DECIMAL:
      return append_decimal(wr, buffer);
    case enum_json_type::J_DOUBLE:
      return append_double(wr.get_double(), buffer);
    case enum_json_type::J_STRING:
      return append_string(wr.get_data(), wr.get_data_length(), buffer,
                           json_quoted);
    case enum_json_type::J_DATE:
    case enum_json_type::J_TIME:
    case enum_json_type::J_DATETIME:
    case enum_json_type::J_TIMESTAMP:
      return append_temporal(wr, buffer, json_quoted);
    case enum_json_type::J_OPAQUE:
      // Opaque data of type MYSQL_TYPE_VAR_STRING is written as a plain string, not as base64.
      if (wr.field_type() == MYSQL_TYPE_VAR_STRING)
        return append_string(wr.get_data(), wr.get_data_length(), buffer,
                             json_quoted);
      return append_opaque(wr, buffer, json_quoted);
    case enum_json_type::J_OBJECT:
      return object_to_string(wr, buffer, pretty, func_name, depth,
                              depth_handler);
    case enum_json_type::J_ARRAY:
      return array_to_string(wr, buffer, pretty, func_name, depth,
                             depth_handler);
    case enum_json_type::J_ERROR:
      break;
  }
  // Reached for J_ERROR and for any type the switch does not handle.
  raise_json_internal_error("JSON wrapper: unexpected type");
  return true;
}

bool Json_wrapper::to_string(String *buffer, bool json_quoted,
                             const char *func_name,
                             const JsonDepthErrorHandler &depth_handler) const {
  buffer->set_charset(&my_charset_utf8mb4_bin);
  return wrapper_to_string(*this, buffer, json_quoted, false, func_name, 0,
                           depth_handler);
}

bool Json_wrapper::to_pretty_string(
    String *buffer, const char *func_name,
    const JsonDepthErrorHandler &depth_handler) const {
  buffer->set_charset(&my_charset_utf8mb4_bin);
  return wrapper_to_string(*this, buffer, true, true, func_name, 0,
                           depth_handler);
}

namespace json_binary {

namespace {

bool value_to_std_string(const Value &value, std::string *buffer, bool pretty,
                         const char *func_name,
                         const JsonDepthErrorHandler &depth_handler) {
  // The output string is cleared first, so a failure leaves it empty.
  buffer->clear();
  String text(80);
  const Json_wrapper wr(value);
  const bool failed = pretty ? wr.to_pretty_string(&text, func_name,
                                                   depth_handler)
                             : wr.to_string(&text, true, func_name,
                                            depth_handler);
  if (failed) return true;
  buffer->assign(text.ptr(), text.length());
  return false;
}

}  // namespace

bool Value::to_std_string(std::string *buffer,
                          const JsonDepthErrorHandler &depth_handler) const {
  return value_to_std_string(*this, buffer, false, "to_std_string",
                             depth_handler);
}

bool Value::to_pretty_std_string(
    std::string *buffer, const JsonDepthErrorHandler &depth_handler) const {
  return value_to_std_string(*this, buffer, true, "to_pretty_std_string",
                             depth_handler);
}

}  // namespace json_binary
