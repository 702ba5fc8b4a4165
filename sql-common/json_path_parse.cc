// The path parser: "$" and then legs, with white space allowed between
// them. Member names go through the JSON text reader, so that a quoted
// name takes the same escapes as a JSON string.

#include <cstdint>
#include <cstring>
#include <string>

#include "m_ctype.h"
#include "m_ctype_unicode.h"
#include "sql-common/json_dom.h"
#include "sql-common/json_path.h"
#include "sql-common/sql_string.h"

namespace {

// Turns path text into a Json_path. parse_path clears the path, skips leading white space and
// requires '$'. parse_legs then reads one leg at a time until the text runs out, dispatching on
// '.', '[' or '*' to the member, array and ellipsis parsers, and each parser appends its leg to
// the path. All parsers move one shared Stream cursor, so when parsing fails, the cursor's offset
// is what parse_path reports. Quoted and unquoted member names both go through Json_dom::parse,
// and an unquoted name must also be an ECMAScript identifier.
const CHARSET_INFO *const path_cs = &my_charset_utf8mb4_bin;

// A cursor over the bytes from m_pos up to m_end. peek and read do no bounds check, so callers
// test exhausted() before them.
class Stream {
 public:
  Stream(const char *text, size_t length) : m_pos(text), m_end(text + length) {}
  void skip_whitespace() {
    while (m_pos < m_end && my_isspace(path_cs, *m_pos)) m_pos++;
  }
  bool exhausted() const { return m_pos == m_end; }
  size_t remaining() const { return static_cast<size_t>(m_end - m_pos); }
  char peek() const { return *m_pos; }
  char read() { return *m_pos++; }
  void skip(size_t n) { m_pos += n; }
  const char *position() const { return m_pos; }
  const char *end() const { return m_end; }

 private:
  const char *m_pos;
  const char *m_end;
};

// The string value of a JSON text, or false when it is no JSON string.
bool parse_name_with_rapidjson(const char *text, size_t length,
                               const JsonDepthErrorHandler &depth_handler,
                               std::string *name) {
  // The error callback ignores errors, so a name that is not valid JSON just gives a null tree and
  // a false return. The depth handler still applies.
  Json_dom_ptr dom = Json_dom::parse(
      text, length, [](const char *, size_t) {}, depth_handler);
  if (dom == nullptr || dom->json_type() != enum_json_type::J_STRING)
    return false;
  *name = static_cast<Json_string *>(dom.get())->value();
  return true;
}

// A double-quoted name: up to the next quote that no backslash escapes.
bool parse_quoted_name(Stream *stream,
                       const JsonDepthErrorHandler &depth_handler,
                       std::string *name) {
  // start points at the opening quote, and the scan for the closing quote begins one byte after
  // it.
  const char *start = stream->position();
  const char *p = start + 1;
  while (p < stream->end() && *p != '"') {
    // A backslash escapes the byte after it, if there is one.
    if (*p == '\\' && stream->end() - p < 2) return false;
    // Stepping over two bytes keeps an escaped quote from ending the name: in "a\"b" the scan
    // passes the \" and stops at the final quote.
    p += *p == '\\' ? 2 : 1;
  }
  if (p >= stream->end()) return false;
  // The cursor moves past the closing quote before the JSON reader judges the name, so a rejected
  // name is reported at the offset after it.
  stream->skip(static_cast<size_t>(p + 1 - start));
  return parse_name_with_rapidjson(start, static_cast<size_t>(p + 1 - start),
                                   depth_handler, name);
}

bool ends_unquoted_name(char c) {
  return my_isspace(path_cs, c) || c == '.' || c == '*' || c == '[';
}

bool parse_unquoted_name(Stream *stream,
                         const JsonDepthErrorHandler &depth_handler,
                         std::string *name) {
  const char *start = stream->position();
  while (!stream->exhausted() && !ends_unquoted_name(stream->peek()))
    stream->skip(1);
  const size_t length = static_cast<size_t>(stream->position() - start);
  // An empty name fails, as in "$." at the end of the text or "$.[0]".
  if (length == 0) return false;
  // The bare name is wrapped in quotes so that escapes decode as in a JSON string: abc becomes
  // "abc". The identifier test then applies to the decoded name.
  String quoted(80);
  quoted.set_charset(path_cs);
  if (quoted.append('"') || quoted.append(start, length) ||
      quoted.append('"'))
    return false;
  return parse_name_with_rapidjson(quoted.ptr(), quoted.length(),
                                   depth_handler, name) &&
         is_ecmascript_identifier(*name);
}

bool parse_member_leg(Stream *stream, Json_path *path,
                      const JsonDepthErrorHandler &depth_handler) {
  stream->skip_whitespace();
  if (stream->exhausted()) return false;
  // A '*' after the dot (and any white space) is the member wildcard, as in "$.*".
  if (stream->peek() == '*') {
    stream->skip(1);
    return !path->append(Json_path_leg(jpl_member_wildcard));
  }
  std::string name;
  const bool parsed = stream->peek() == '"'
                          ? parse_quoted_name(stream, depth_handler, &name)
                          : parse_unquoted_name(stream, depth_handler, &name);
  // append returns true on failure, hence the negation.
  return parsed && !path->append(Json_path_leg(std::string_view(name)));
}

// A decimal number below 2^32 that starts with a digit.
bool parse_number(Stream *stream, size_t *value) {
  // A leading digit is required, so a sign or white space before the number is refused here rather
  // than left to strntoull.
  if (stream->exhausted() || !my_isdigit(path_cs, stream->peek())) return false;
  const char *end = nullptr;
  int error = 0;
  // end receives the first byte after the digits, and the cursor is moved there on success.
  const ulonglong number = path_cs->cset->strntoull(
      path_cs, stream->position(), stream->remaining(), 10, &end, &error);
  // 4294967295 is accepted and 4294967296 is refused, as is any overflow that strntoull reports.
  if (error != 0 || number > UINT32_MAX) return false;
  stream->skip(static_cast<size_t>(end - stream->position()));
  *value = static_cast<size_t>(number);
  return true;
}

// "last", "last - N" or "N".
bool parse_array_index(Stream *stream, size_t *index, bool *from_end) {
  // Only the four bytes of "last" are matched, with nothing required after them. For "last - 2"
  // the result is from_end with index 2; a bare "last" gives from_end with index 0.
  if (stream->remaining() >= 4 && memcmp(stream->position(), "last", 4) == 0) {
    stream->skip(4);
    *from_end = true;
    *index = 0;
    stream->skip_whitespace();
    if (!stream->exhausted() && stream->peek() == '-') {
      stream->skip(1);
      stream->skip_whitespace();
      return parse_number(stream, index);
    }
    return true;
  }
  *from_end = false;
  return parse_number(stream, index);
}

bool is_blank(char c) { return my_isspace(path_cs, c); }

bool parse_array_leg(Stream *stream, Json_path *path) {
  stream->skip_whitespace();
  if (stream->exhausted()) return false;
  if (stream->peek() == '*') {
    stream->skip(1);
    stream->skip_whitespace();
    // "[*]" may have white space before the closing bracket.
    if (stream->exhausted() || stream->read() != ']') return false;
    return !path->append(Json_path_leg(jpl_array_cell_wildcard));
  }
  size_t first;
  bool first_from_end;
  if (!parse_array_index(stream, &first, &first_from_end)) return false;
  // Remembered so the " to " test can tell whether any white space followed the first index.
  const char *index_end = stream->position();
  stream->skip_whitespace();
  // " to " needs white space on both sides ("last" may have taken the
  // blanks after it already).
  const bool blank_before =
      stream->position() > index_end || is_blank(index_end[-1]);
  // At least three bytes must remain so that the byte after "to" can be read. That byte must be
  // white space, so "[1 to 3]" is a range, while "[1to 3]" and "[1 tox]" fall through and fail at
  // the ']' test.
  if (blank_before && stream->remaining() >= 3 &&
      memcmp(stream->position(), "to", 2) == 0 &&
      is_blank(stream->position()[2])) {
    stream->skip(2);
    stream->skip_whitespace();
    size_t last;
    bool last_from_end;
    if (!parse_array_index(stream, &last, &last_from_end)) return false;
    // Bounds of the same kind must be in order: "[3 to 1]" fails, and so does "[last-1 to
    // last-3]", where the larger number is further from the end. Mixed kinds are not compared,
    // since the array size is not known yet.
    if (first_from_end == last_from_end &&
        (first_from_end ? last > first : last < first))
      return false;
    stream->skip_whitespace();
    if (stream->exhausted() || stream->read() != ']') return false;
    return !path->append(
        Json_path_leg(first, first_from_end, last, last_from_end));
  }
  if (stream->exhausted() || stream->read() != ']') return false;
  return !path->append(Json_path_leg(first, first_from_end));
}

bool parse_ellipsis_leg(Stream *stream, Json_path *path) {
  // parse_legs has already read the first '*'. This reads the second, and a third '*' directly
  // after them is refused.
  if (stream->exhausted() || stream->read() != '*') return false;
  if (!stream->exhausted() && stream->peek() == '*') return false;
  return !path->append(Json_path_leg(jpl_ellipsis));
}

bool ends_in_ellipsis(const Json_path &path) {
  const Json_path_leg *last = path.last_leg();
  return last != nullptr && last->get_type() == jpl_ellipsis;
}

bool parse_legs(Stream *stream, Json_path *path,
                const JsonDepthErrorHandler &depth_handler) {
  for (;;) {
    stream->skip_whitespace();
    if (stream->exhausted()) break;
    // Two ellipses in a row match what one does, and their text would read
    // as "***": the second one is refused where it starts.
    if (stream->peek() == '*' && ends_in_ellipsis(*path)) return false;
    bool ok;
    switch (stream->read()) {
      case '.':
        ok = parse_member_leg(stream, path, depth_handler);
        break;
      case '[':
        ok = parse_array_leg(stream, path);
        break;
      case '*':
        ok = parse_ellipsis_leg(stream, path);
        break;
      default:
        ok = false;
    }
    if (!ok) return false;
  }
  // A path may not end in an ellipsis.
  return !ends_in_ellipsis(*path);
}

}  // namespace

bool parse_path(size_t path_length, const char *path_expression,
                Json_path *path, size_t *bad_index,
                const JsonDepthErrorHandler &depth_handler) {
  // Clearing first means that a failed parse leaves only the legs appended before the failure.
  path->clear();
  Stream stream(path_expression, path_length);
  stream.skip_whitespace();
  bool ok = !stream.exhausted() && stream.peek() == '$';
  if (ok) {
    stream.skip(1);
    ok = parse_legs(&stream, path, depth_handler);
  }
  // Success returns false with *bad_index 0. For "$.a b" the 'b' is read before parse_legs refuses
  // it, so *bad_index becomes 5.
  if (ok) {
    *bad_index = 0;
    return false;
  }
  *bad_index = static_cast<size_t>(stream.position() - path_expression);
  return true;
}
