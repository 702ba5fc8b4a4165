// The XML parser of the definition files. It accepts the small subset the
// files use (elements, attributes, text, comments, CDATA, <?...?> and
// <!...> declarations) and reports errors with the token that broke it.

#include <cstdio>
#include <cstring>

#include "m_string.h"
#include "my_xml.h"

namespace {

// Punctuation tokens equal their own character, so scan can return the character it read as the
// token; the other tokens use letters that are not punctuation.
enum Token {
  XML_EOF = 'E',
  XML_STRING = 'S',
  XML_IDENT = 'I',
  XML_EQ = '=',
  XML_LT = '<',
  XML_GT = '>',
  XML_SLASH = '/',
  XML_COMMENT = 'C',
  XML_TEXT = 'T',
  XML_QUESTION = '?',
  XML_EXCLAM = '!',
  XML_CDATA = 'D',
  XML_UNKNOWN = 'U'
};

// Used only by fail to name the offending token in a message; XML_UNKNOWN and any other value fall
// through to "unknown token".
const char *token_name(int token) {
  switch (token) {
    case XML_EXCLAM: return "'!'";
    case XML_SLASH: return "'/'";
    case XML_LT: return "'<'";
    case XML_EQ: return "'='";
    case XML_GT: return "'>'";
    case XML_QUESTION: return "'?'";
    case XML_COMMENT: return "COMMENT";
    case XML_CDATA: return "CDATA";
    case XML_EOF: return "END-OF-INPUT";
    case XML_IDENT: return "IDENT";
    case XML_STRING: return "STRING";
    case XML_TEXT: return "TEXT";
  }
  return "unknown token";
}

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Any byte of 0x80 or above counts, so multibyte UTF-8 names pass as identifiers without being
// decoded.
bool is_ident_start(char c) {
  uchar u = static_cast<uchar>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == ':' ||
         c == '_' || u >= 0x80;
}

bool is_ident_body(char c) {
  return is_ident_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Checking the remaining length first keeps memcmp inside [cur, end) near the end of the input.
bool starts_with(const MY_XML_PARSER *p, const char *s) {
  size_t length = strlen(s);
  return static_cast<size_t>(p->end - p->cur) >= length &&
         !memcmp(p->cur, s, length);
}

// Narrows only the span, never the input; with MY_XML_FLAG_SKIP_TEXT_NORMALIZATION set, spaces
// around strings and text are kept.
void trim(const MY_XML_PARSER *p, MY_XML_ATTR *a) {
  if (p->flags & MY_XML_FLAG_SKIP_TEXT_NORMALIZATION) return;
  while (a->beg < a->end && is_space(a->beg[0])) a->beg++;
  while (a->beg < a->end && is_space(a->end[-1])) a->end--;
}

// a->beg stays at "<!--", so the span includes both markers; without a closing "-->" the comment
// runs to the end of input.
void scan_comment(MY_XML_PARSER *p, MY_XML_ATTR *a) {
  for (; p->cur < p->end; p->cur++) {
    if (starts_with(p, "-->")) {
      p->cur += 3;
      break;
    }
  }
  a->end = p->cur;
}

// Leaves a->beg and a->end around the character data alone.
void scan_cdata(MY_XML_PARSER *p, MY_XML_ATTR *a) {
  // 9 is the length of "<![CDATA["; an unterminated section takes the rest of the input as its
  // data.
  p->cur += 9;
  a->beg = p->cur;
  for (; p->cur < p->end; p->cur++) {
    if (starts_with(p, "]]>")) {
      a->end = p->cur;
      p->cur += 3;
      return;
    }
  }
  a->end = p->cur;
}

// Skips spaces, then chooses the token by its first characters; the comment and CDATA checks must
// come before the single-character ones because both start with '<'.
int scan(MY_XML_PARSER *p, MY_XML_ATTR *a) {
  while (p->cur < p->end && is_space(p->cur[0])) p->cur++;
  if (p->cur >= p->end) {
    a->beg = a->end = p->end;
    return XML_EOF;
  }
  a->beg = a->end = p->cur;
  if (starts_with(p, "<!--")) {
    scan_comment(p, a);
    return XML_COMMENT;
  }
  if (starts_with(p, "<![CDATA[")) {
    scan_cdata(p, a);
    return XML_CDATA;
  }
  char c = p->cur[0];
  // The '\0' test is needed because strchr also matches a string's terminator.
  if (c != '\0' && strchr("?=/<>!", c)) {
    a->end = ++p->cur;
    return c;
  }
  // The span excludes the quotes: for 'ab' it starts at a and ends at the closing quote; a missing
  // closing quote takes the rest of the input.
  if (c == '"' || c == '\'') {
    p->cur++;
    while (p->cur < p->end && p->cur[0] != c) p->cur++;
    a->beg++;
    a->end = p->cur;
    if (p->cur < p->end) p->cur++;  // the closing quote
    trim(p, a);
    return XML_STRING;
  }
  if (is_ident_start(c)) {
    p->cur++;
    while (p->cur < p->end && is_ident_body(p->cur[0])) p->cur++;
    a->end = p->cur;
    trim(p, a);
    return XML_IDENT;
  }
  // The position is not advanced, so callers fail on this token rather than loop.
  return XML_UNKNOWN;
}

// The format carries one %s for the token name; returning MY_XML_ERROR lets callers write return
// fail(...).
int fail(MY_XML_PARSER *p, const char *format, int token) {
  snprintf(p->errstr, sizeof(p->errstr), format, token_name(token));
  return MY_XML_ERROR;
}

// A missing value handler counts as success.
int call_value(MY_XML_PARSER *p, const char *s, size_t length) {
  return p->value ? p->value(p, s, length) : MY_XML_OK;
}

// Room for length more bytes and a terminator after the path.
bool ensure_space(MY_XML_PARSER *p, size_t length) {
  // The path of open names, joined by '/', lives between attr.start and attr.end; for example used
  // 100, size 128, length 40 needs 141, so the size becomes 40 + 256 + 2 = 298. Returns true only
  // when allocation fails.
  size_t used = static_cast<size_t>(p->attr.end - p->attr.start);
  if (used + length + 1 <= p->attr.buffer_size) return false;
  size_t new_size = length + 2 * p->attr.buffer_size + 2;
  char *buffer;
  // The first growth copies the path and its terminator out of the static buffer; later growth
  // reallocates the heap buffer in place.
  if (p->attr.buffer == nullptr) {
    buffer = static_cast<char *>(my_str_malloc(new_size));
    if (buffer) memcpy(buffer, p->attr.static_buffer, used + 1);
  } else {
    buffer = static_cast<char *>(my_str_realloc(p->attr.buffer, new_size));
  }
  if (buffer == nullptr) return true;
  p->attr.buffer = buffer;
  p->attr.buffer_size = new_size;
  p->attr.start = buffer;
  p->attr.end = buffer + used;
  return false;
}

// Asks for length + 2 bytes, for the '/' and the name; the separator is added only when the path
// is not empty. Entering "name" under "a/b" makes "a/b/name", and the handler gets "name" with
// MY_XML_FLAG_RELATIVE_NAMES, the whole path otherwise.
int enter_node(MY_XML_PARSER *p, const char *name, size_t length) {
  if (ensure_space(p, length + 2)) return MY_XML_ERROR;
  if (p->attr.end > p->attr.start) *p->attr.end++ = '/';
  memcpy(p->attr.end, name, length);
  p->attr.end += length;
  *p->attr.end = '\0';
  if (p->enter == nullptr) return MY_XML_OK;
  if (p->flags & MY_XML_FLAG_RELATIVE_NAMES) return p->enter(p, name, length);
  return p->enter(p, p->attr.start,
                  static_cast<size_t>(p->attr.end - p->attr.start));
}

// Copies at most 31 bytes of a name for a message.
void message_name(char *to, const char *from, size_t length) {
  // 31 bytes plus the terminator fit the 32-byte arrays in leave_node.
  if (length > 31) length = 31;
  memcpy(to, from, length);
  to[length] = '\0';
}

// Leaves the innermost element; a given name must be its name.
int leave_node(MY_XML_PARSER *p, const char *name, size_t length) {
  // Searching back for the last '/' finds the innermost name; with no '/', e is the start and the
  // whole path is that name. A null name skips the check, as self-closing, '?' and '!' tags need.
  char *e = p->attr.end;
  while (e > p->attr.start && e[0] != '/') e--;
  const char *open = e[0] == '/' ? e + 1 : e;
  size_t open_length = static_cast<size_t>(p->attr.end - open);
  if (name && (length != open_length || memcmp(name, open, length))) {
    char given[32], wanted[32];
    message_name(given, name, length);
    // An empty path means no element is open, so only the end of input was valid.
    if (p->attr.start[0]) {
      message_name(wanted, open, open_length);
      snprintf(p->errstr, sizeof(p->errstr),
               "'</%s>' unexpected ('</%s>' wanted)", given, wanted);
    } else {
      snprintf(p->errstr, sizeof(p->errstr),
               "'</%s>' unexpected (END-OF-INPUT wanted)", given);
    }
    return MY_XML_ERROR;
  }
  int rc = MY_XML_OK;
  // The handler runs before the path is cut, so it still sees the name being left.
  if (p->leave_xml) {
    rc = (p->flags & MY_XML_FLAG_RELATIVE_NAMES)
             ? p->leave_xml(p, open, open_length)
             : p->leave_xml(p, p->attr.start,
                            static_cast<size_t>(p->attr.end - p->attr.start));
  }
  *e = '\0';
  p->attr.end = e;
  return rc;
}

// The attributes of a tag; returns the token that ended them, or -1 on
// failure.
int parse_attributes(MY_XML_PARSER *p, bool exclam) {
  // Each attribute is reported as a child node: enter its name, pass its value, leave. In '!'
  // declarations bare quoted strings are accepted as names too.
  MY_XML_ATTR a, b;
  int token;
  while ((token = scan(p, &a)) == XML_IDENT ||
         (token == XML_STRING && exclam)) {
    token = scan(p, &b);
    if (token == XML_EQ) {
      token = scan(p, &b);
      if (token != XML_IDENT && token != XML_STRING) {
        fail(p, "%s unexpected (ident or string wanted)", token);
        return -1;
      }
      p->current_node_type = MY_XML_NODE_ATTR;
      size_t name_length = static_cast<size_t>(a.end - a.beg);
      if (enter_node(p, a.beg, name_length) != MY_XML_OK ||
          call_value(p, b.beg, static_cast<size_t>(b.end - b.beg)) !=
              MY_XML_OK ||
          leave_node(p, a.beg, name_length) != MY_XML_OK)
        return -1;
    } else if (token == XML_IDENT) {
      // An attribute without a value; the identifier after it goes too.
      p->current_node_type = MY_XML_NODE_ATTR;
      size_t name_length = static_cast<size_t>(a.end - a.beg);
      if (enter_node(p, a.beg, name_length) != MY_XML_OK ||
          leave_node(p, a.beg, name_length) != MY_XML_OK)
        return -1;
    } else if (token != XML_STRING || !exclam) {
      // Any other token, such as '>' or '/', ends the attributes and is returned for parse_tag to
      // check.
      return token;
    }
  }
  return token;
}

// One tag after its '<'; MY_XML_OK or MY_XML_ERROR.
int parse_tag(MY_XML_PARSER *p) {
  // A closing tag leaves with a name check; an opening tag enters, reads attributes and, on '/',
  // leaves at once. '?' and '!' tags are entered like elements and left here without a check, '?'
  // needing its closing '?'; every tag must end with '>'.
  MY_XML_ATTR a;
  bool question = false, exclam = false;
  int token = scan(p, &a);
  if (token == XML_SLASH) {
    if ((token = scan(p, &a)) != XML_IDENT)
      return fail(p, "%s unexpected (ident wanted)", token);
    if (leave_node(p, a.beg, static_cast<size_t>(a.end - a.beg)) != MY_XML_OK)
      return MY_XML_ERROR;
    token = scan(p, &a);
  } else {
    if (token == XML_EXCLAM || token == XML_QUESTION) {
      exclam = token == XML_EXCLAM;
      question = token == XML_QUESTION;
      token = scan(p, &a);
    }
    if (token != XML_IDENT)
      return fail(p, "%s unexpected (ident or '/' wanted)", token);
    p->current_node_type = MY_XML_NODE_TAG;
    if (enter_node(p, a.beg, static_cast<size_t>(a.end - a.beg)) != MY_XML_OK)
      return MY_XML_ERROR;
    token = parse_attributes(p, exclam);
    if (token < 0) return MY_XML_ERROR;
    if (token == XML_SLASH) {
      if (leave_node(p, nullptr, 0) != MY_XML_OK) return MY_XML_ERROR;
      token = scan(p, &a);
    }
  }
  if (question) {
    if (token != XML_QUESTION)
      return fail(p, "%s unexpected ('?' wanted)", token);
    if (leave_node(p, nullptr, 0) != MY_XML_OK) return MY_XML_ERROR;
    token = scan(p, &a);
  }
  // Declarations have no closing tag, so they are always left before the '>'.
  if (exclam && leave_node(p, nullptr, 0) != MY_XML_OK) return MY_XML_ERROR;
  if (token != XML_GT) return fail(p, "%s unexpected ('>' wanted)", token);
  return MY_XML_OK;
}

}  // namespace

// Zeroing clears handlers, flags and the error text; the path starts empty in the static buffer.
void my_xml_parser_create(MY_XML_PARSER *p) {
  memset(p, 0, sizeof(*p));
  p->attr.buffer_size = sizeof(p->attr.static_buffer);
  p->attr.start = p->attr.end = p->attr.static_buffer;
}

void my_xml_parser_free(MY_XML_PARSER *p) {
  if (p->attr.buffer) {
    my_str_free(p->attr.buffer);
    p->attr.buffer = nullptr;
  }
}

// The path restarts empty in whichever buffer is current. Each '<' starts a comment (no callback),
// a CDATA section (sent to the value handler) or a tag; other input up to the next '<' is trimmed
// and sent as text when not empty.
int my_xml_parse(MY_XML_PARSER *p, const char *str, size_t len) {
  p->attr.start = p->attr.end = p->attr.buffer ? p->attr.buffer
                                               : p->attr.static_buffer;
  p->attr.start[0] = '\0';
  p->beg = p->cur = str;
  p->end = str + len;
  while (p->cur < p->end) {
    MY_XML_ATTR a;
    if (p->cur[0] == '<') {
      const char *tag_start = p->cur;
      int token = scan(p, &a);
      if (token == XML_COMMENT) continue;
      if (token == XML_CDATA) {
        call_value(p, a.beg, static_cast<size_t>(a.end - a.beg));
        continue;
      }
      // scan has already consumed '<' as XML_LT, so the position goes back to just after it, where
      // parse_tag expects to start.
      p->cur = tag_start + 1;
      if (parse_tag(p) != MY_XML_OK) return MY_XML_ERROR;
    } else {
      a.beg = p->cur;
      while (p->cur < p->end && p->cur[0] != '<') p->cur++;
      a.end = p->cur;
      trim(p, &a);
      p->current_node_type = MY_XML_NODE_TEXT;
      if (a.beg != a.end)
        call_value(p, a.beg, static_cast<size_t>(a.end - a.beg));
    }
  }
  // A path left over means an element was never closed.
  if (p->attr.start[0]) {
    snprintf(p->errstr, sizeof(p->errstr), "unexpected END-OF-INPUT");
    return MY_XML_ERROR;
  }
  return MY_XML_OK;
}

void my_xml_set_enter_handler(MY_XML_PARSER *p, my_xml_callback action) {
  p->enter = action;
}

void my_xml_set_value_handler(MY_XML_PARSER *p, my_xml_callback action) {
  p->value = action;
}

void my_xml_set_leave_handler(MY_XML_PARSER *p, my_xml_callback action) {
  p->leave_xml = action;
}

void my_xml_set_user_data(MY_XML_PARSER *p, void *user_data) {
  p->user_data = user_data;
}

const char *my_xml_error_string(MY_XML_PARSER *p) { return p->errstr; }

// Counts the newlines before the current position, so the first line is 0.
uint my_xml_error_lineno(MY_XML_PARSER *p) {
  uint lines = 0;
  for (const char *s = p->beg; s < p->cur; s++) {
    if (s[0] == '\n') lines++;
  }
  return lines;
}

// line_start is the newline itself, so for "ab\ncd" with the position at 'd' (offset 4) this gives
// 4 - 2 = 2; on the first line it is the offset from the start.
size_t my_xml_error_pos(MY_XML_PARSER *p) {
  const char *line_start = p->beg;
  for (const char *s = p->beg; s < p->cur; s++) {
    if (s[0] == '\n') line_start = s;
  }
  return static_cast<size_t>(p->cur - line_start);
}
