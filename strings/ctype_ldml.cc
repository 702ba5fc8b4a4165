// Definition files: their vocabulary of paths, what each element defines,
// and the LDML rules turned into the rule text of the tailoring parser.

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "m_ctype.h"
#include "my_xml.h"

namespace {

// What the loader does at a path.
enum Section_state {
  // Returned for any path not listed in sections. cs_enter only warns on it, and cs_value ignores
  // its text, so an unknown element does not stop the parse.
  CS_UNKNOWN = 0,
  CS_MISC = 1,
  CS_ID = 2,
  CS_CSNAME = 3,
  CS_FAMILY = 4,
  CS_ORDER = 5,
  CS_COLNAME = 6,
  CS_FLAG = 7,
  CS_CHARSET = 8,
  CS_COLLATION = 9,
  CS_UPPERMAP = 10,
  CS_LOWERMAP = 11,
  CS_UNIMAP = 12,
  CS_COLLMAP = 13,
  CS_CTYPEMAP = 14,
  CS_PRIMARY_ID = 15,
  CS_BINARY_ID = 16,
  CS_CSDESCRIPT = 17,
  // Codes 100..103 are consecutive and index option_formats by state minus 100, in the same order.
  CS_COLL_VERSION = 100,
  CS_SUPPRESS_CONTRACTIONS = 101,
  CS_OPTIMIZE = 102,
  CS_SHIFT_AFTER_METHOD = 103,
  // 200 is the settings element itself; 201..211 index setting_formats by state minus 201.
  CS_SETTINGS = 200,
  CS_ST_STRENGTH = 201,
  CS_ST_MATCH_STYLE = 211,
  CS_RULES = 300,
  CS_RESET = 301,
  // 302..306 (p, s, t, q, i) index diff_formats by state minus 302: 302 writes "<" and 306 writes
  // "=".
  CS_DIFF1 = 302,
  CS_IDENTICAL = 306,
  CS_EXP_X = 320,
  CS_EXP_EXTEND = 321,
  // 322..326 are the same five levels inside x, where a pending context may be written before the
  // value.
  CS_EXP_DIFF1 = 322,
  CS_EXP_IDENTICAL = 326,
  // 351..355 are the list forms pc..ic: each character of the text becomes a rule of its own.
  CS_A_DIFF1 = 351,
  CS_A_IDENTICAL = 355,
  CS_CONTEXT = 370,
  CS_RESET_BEFORE = 380,
  // 401..412 index reset_position_texts by state minus 401. They carry no text and are written
  // when their element closes.
  CS_RESET_FIRST_PRIMARY_IGNORABLE = 401,
  CS_RESET_LAST_NON_IGNORABLE = 412
};

// Paths are compared whole against the element path the XML parser builds.
struct Section {
  const char *path;
  int state;
};

// Many states appear here only as numbers; they fall inside the ranges named in Section_state and
// take their meaning from those ranges. Lookup is a linear scan for an exact match, so the order
// of entries does not matter.
const Section sections[] = {
    {"xml", CS_MISC},
    {"xml/version", CS_MISC},
    {"xml/encoding", CS_MISC},
    {"charsets", CS_MISC},
    {"charsets/max-id", CS_MISC},
    {"charsets/copyright", CS_MISC},
    {"charsets/description", CS_MISC},
    {"charsets/charset", CS_CHARSET},
    {"charsets/charset/primary-id", CS_PRIMARY_ID},
    {"charsets/charset/binary-id", CS_BINARY_ID},
    {"charsets/charset/name", CS_CSNAME},
    {"charsets/charset/family", CS_FAMILY},
    {"charsets/charset/description", CS_CSDESCRIPT},
    {"charsets/charset/alias", CS_MISC},
    {"charsets/charset/ctype", CS_MISC},
    {"charsets/charset/ctype/map", CS_CTYPEMAP},
    {"charsets/charset/upper", CS_MISC},
    {"charsets/charset/upper/map", CS_UPPERMAP},
    {"charsets/charset/lower", CS_MISC},
    {"charsets/charset/lower/map", CS_LOWERMAP},
    {"charsets/charset/unicode", CS_MISC},
    {"charsets/charset/unicode/map", CS_UNIMAP},
    {"charsets/charset/collation", CS_COLLATION},
    {"charsets/charset/collation/name", CS_COLNAME},
    {"charsets/charset/collation/id", CS_ID},
    {"charsets/charset/collation/order", CS_ORDER},
    {"charsets/charset/collation/flag", CS_FLAG},
    {"charsets/charset/collation/map", CS_COLLMAP},
    {"charsets/charset/collation/version", CS_COLL_VERSION},
    {"charsets/charset/collation/suppress_contractions", 101},
    {"charsets/charset/collation/optimize", 102},
    {"charsets/charset/collation/shift-after-method", 103},
    {"charsets/charset/collation/settings", CS_SETTINGS},
    {"charsets/charset/collation/settings/strength", 201},
    {"charsets/charset/collation/settings/alternate", 202},
    {"charsets/charset/collation/settings/backwards", 203},
    {"charsets/charset/collation/settings/normalization", 204},
    {"charsets/charset/collation/settings/caseLevel", 205},
    {"charsets/charset/collation/settings/caseFirst", 206},
    {"charsets/charset/collation/settings/hiraganaQuaternary", 207},
    {"charsets/charset/collation/settings/numeric", 208},
    {"charsets/charset/collation/settings/variableTop", 209},
    {"charsets/charset/collation/settings/match-boundaries", 210},
    {"charsets/charset/collation/settings/match-style", 211},
    {"charsets/charset/collation/rules", CS_RULES},
    {"charsets/charset/collation/rules/reset", CS_RESET},
    {"charsets/charset/collation/rules/p", 302},
    {"charsets/charset/collation/rules/s", 303},
    {"charsets/charset/collation/rules/t", 304},
    {"charsets/charset/collation/rules/q", 305},
    {"charsets/charset/collation/rules/i", 306},
    {"charsets/charset/collation/rules/x", CS_EXP_X},
    {"charsets/charset/collation/rules/x/extend", CS_EXP_EXTEND},
    {"charsets/charset/collation/rules/x/p", 322},
    {"charsets/charset/collation/rules/x/s", 323},
    {"charsets/charset/collation/rules/x/t", 324},
    {"charsets/charset/collation/rules/x/q", 325},
    {"charsets/charset/collation/rules/x/i", 326},
    {"charsets/charset/collation/rules/x/context", CS_CONTEXT},
    {"charsets/charset/collation/rules/pc", 351},
    {"charsets/charset/collation/rules/sc", 352},
    {"charsets/charset/collation/rules/tc", 353},
    {"charsets/charset/collation/rules/qc", 354},
    {"charsets/charset/collation/rules/ic", 355},
    {"charsets/charset/collation/rules/reset/before", CS_RESET_BEFORE},
    {"charsets/charset/collation/rules/reset/first_non_ignorable", 411},
    {"charsets/charset/collation/rules/reset/last_non_ignorable", 412},
    {"charsets/charset/collation/rules/reset/first_primary_ignorable", 401},
    {"charsets/charset/collation/rules/reset/last_primary_ignorable", 402},
    {"charsets/charset/collation/rules/reset/first_secondary_ignorable", 403},
    {"charsets/charset/collation/rules/reset/last_secondary_ignorable", 404},
    {"charsets/charset/collation/rules/reset/first_tertiary_ignorable", 405},
    {"charsets/charset/collation/rules/reset/last_tertiary_ignorable", 406},
    {"charsets/charset/collation/rules/reset/first_trailing", 407},
    {"charsets/charset/collation/rules/reset/last_trailing", 408},
    {"charsets/charset/collation/rules/reset/first_variable", 409},
    {"charsets/charset/collation/rules/reset/last_variable", 410},
};

// Rule texts of the elements that carry a value (by state).
const char *const option_formats[] = {
    "[version %.*s]", "[suppress contractions %.*s]", "[optimize %.*s]",
    "[shift-after-method %.*s]"};
// Indexed by state minus CS_ST_STRENGTH, so the order must follow 201..211; for example,
// settings/backwards (203) with the text "on" appends "[backwards on]".
const char *const setting_formats[] = {
    "[strength %.*s]",         "[alternate %.*s]",   "[backwards %.*s]",
    "[normalization %.*s]",    "[caseLevel %.*s]",   "[caseFirst %.*s]",
    "[hiraganaQ %.*s]",        "[numeric %.*s]",     "[variableTop %.*s]",
    "[match-boundaries %.*s]", "[match-style %.*s]"};
// Levels in the order p, s, t, q, i; for example, s with the text "b" appends "<<b".
const char *const diff_formats[] = {"<%.*s", "<<%.*s", "<<<%.*s", "<<<<%.*s",
                                    "=%.*s"};
// The same levels with a context first: a context "c" followed by x/s with "d" appends "<<c|d".
const char *const context_formats[] = {"<%.*s|%.*s", "<<%.*s|%.*s",
                                       "<<<%.*s|%.*s", "<<<<%.*s|%.*s",
                                       "=%.*s|%.*s"};
// Texts of the reset positions 401..412.
const char *const reset_position_texts[] = {
    "[first primary ignorable]",   "[last primary ignorable]",
    "[first secondary ignorable]", "[last secondary ignorable]",
    "[first tertiary ignorable]",  "[last tertiary ignorable]",
    "[first trailing]",            "[last trailing]",
    "[first variable]",            "[last variable]",
    "[first non-ignorable]",       "[last non-ignorable]"};

// Runtime message number of "Unknown LDML tag: '%.*s'."
const uint ER_UNKNOWN_LDML_TAG = 90;

// The loader's state while one file is parsed.
struct my_cs_file_info {
  // Name buffers: copy_name truncates the element text into them, and the record points at them.
  char csname[MY_CS_NAME_SIZE];
  char name[MY_CS_COLLATION_NAME_SIZE];
  // Tables read from the map elements; the record's table pointers aim at these once a map is
  // read.
  uchar ctype[MY_CS_CTYPE_TABLE_SIZE];
  uchar to_lower[MY_CS_TO_LOWER_TABLE_SIZE];
  uchar to_upper[MY_CS_TO_UPPER_TABLE_SIZE];
  uchar sort_order[MY_CS_SORT_ORDER_TABLE_SIZE];
  uint16 tab_to_uni[MY_CS_TO_UNI_TABLE_SIZE];
  char comment[MY_CS_CSDESCR_SIZE];
  // Rule text grown with the loader's mem_realloc. tailoring_length counts characters without the
  // terminator, and tailoring_alloced_length counts the bytes owned.
  char *tailoring;
  size_t tailoring_length;
  size_t tailoring_alloced_length;
  // A pending x/context value, used and cleared by the next x rule of levels 322..326.
  char context[MY_CS_NAME_SIZE * 2];
  // The record being filled: cs_enter zeroes it at each charset element, and cs_leave hands it to
  // add_collation at the end of each collation.
  CHARSET_INFO cs;
  MY_CHARSET_LOADER *loader;
};

// The length is checked first, so a listed path that is only a prefix of the given one never
// matches.
int section_state(const char *path, size_t length) {
  for (const Section &s : sections) {
    if (strlen(s.path) == length && !memcmp(s.path, path, length))
      return s.state;
  }
  return CS_UNKNOWN;
}

// The loader state that my_parse_charset_xml stored as the parser's user data.
my_cs_file_info *file_info(MY_XML_PARSER *st) {
  return static_cast<my_cs_file_info *>(st->user_data);
}

// Appends formatted text to the tailoring, growing it to hold exactly
// what is written (a rule with a context writes more than its value).
int tailoring_append(MY_XML_PARSER *st, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

// Works in two passes. The vsnprintf with no buffer measures the text and the second one writes
// it; va_start is needed again because the first pass used up the argument list.
int tailoring_append(MY_XML_PARSER *st, const char *format, ...) {
  my_cs_file_info *i = file_info(st);
  va_list args;
  va_start(args, format);
  int needed = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // A formatting failure ends the parse with an error.
  if (needed < 0) return MY_XML_ERROR;
  // One more byte is needed for the terminator vsnprintf writes. For example, with 10 characters
  // held and 2 more needed, 13 bytes are needed; if only 12 are owned, the buffer grows to 13 +
  // 32768.
  size_t new_length = i->tailoring_length + static_cast<size_t>(needed) + 1;
  if (new_length > i->tailoring_alloced_length) {
    // The slack lets most later appends fit without another reallocation.
    size_t size = new_length + 32768;
    void *grown = i->loader->mem_realloc(i->tailoring, size);
    if (grown == nullptr) return MY_XML_ERROR;
    i->tailoring = static_cast<char *>(grown);
    i->tailoring_alloced_length = size;
  }
  va_start(args, format);
  vsnprintf(i->tailoring + i->tailoring_length,
            i->tailoring_alloced_length - i->tailoring_length, format, args);
  va_end(args);
  // The length moves past the new text but not past its terminator, so the next append writes over
  // it.
  i->tailoring_length += static_cast<size_t>(needed);
  return MY_XML_OK;
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
         (c >= 'A' && c <= 'F');
}

// Bytes of one character of a character list: a "\u" escape with all the
// hexadecimal digits after it, one byte below 0x80, or one UTF-8
// character of up to three bytes; 0 for an invalid one.
size_t list_character_length(const char *s, const char *e) {
  if (s >= e) return 0;
  if (s[0] == '\\' && e - s > 2 && s[1] == 'u' && is_hex_digit(s[2])) {
    const char *p = s + 3;
    while (p < e && is_hex_digit(p[0])) p++;
    return static_cast<size_t>(p - s);
  }
  uchar c = static_cast<uchar>(s[0]);
  // Bytes below 0x80 count one each, including a backslash that starts no escape.
  if (c < 0x80) return 1;
  // Lead bytes 0xC2..0xDF start two bytes and 0xE0..0xEF start three. Bytes 0x80..0xC1 and 0xF0
  // and above give 0, so a four-byte character ends the list.
  size_t length = c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
  // A character cut off by the end of the text also gives 0.
  if (length == 0 || static_cast<size_t>(e - s) < length) return 0;
  for (size_t n = 1; n < length; n++) {
    if ((static_cast<uchar>(s[n]) & 0xC0) != 0x80) return 0;
  }
  // No overlong three-byte forms and no surrogates.
  uchar c1 = static_cast<uchar>(s[1]);
  // After E0 the second byte must be A0..BF, and after ED it must be 80..9F; for example, E0 9F 80
  // and ED A0 80 both give 0.
  if (length == 3 && ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0)))
    return 0;
  return length;
}

// Each character of a list becomes a rule of its own.
int append_character_list(MY_XML_PARSER *st, const char *format,
                          const char *s, size_t length) {
  const char *e = s + length;
  size_t char_length;
  // The list ends at its first invalid character: the characters before it are kept, and the rest
  // is ignored without an error. For example, pc with "bcd" appends "<b<c<d".
  for (; s < e && (char_length = list_character_length(s, e)) > 0;
       s += char_length) {
    if (tailoring_append(st, format, static_cast<int>(char_length), s) !=
        MY_XML_OK)
      return MY_XML_ERROR;
  }
  return MY_XML_OK;
}

// A decimal number of an element's text (saturating, never past the text).
long parse_decimal(const char *s, size_t length) {
  const char *e = s + length;
  bool negative = false;
  // One sign is allowed; an empty or non-numeric text gives 0.
  if (s < e && (*s == '-' || *s == '+')) negative = *s++ == '-';
  unsigned long value = 0;
  for (; s < e && *s >= '0' && *s <= '9'; s++) {
    // The first non-digit ends the number, so "12ab" gives 12. A value past 100000000 becomes
    // 1000000000 and stays there, so it cannot wrap.
    value = value > 100000000UL ? 1000000000UL : value * 10 + (*s - '0');
  }
  long result = static_cast<long>(value);
  return negative ? -result : result;
}

unsigned long parse_hex(const char *s, const char *e) {
  // The 0x prefix is skipped only when something follows it, so "0x41" and "41" both give 65.
  if (e - s > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s += 2;
  unsigned long value = 0;
  for (; s < e && is_hex_digit(*s); s++) {
    int digit = *s <= '9' ? *s - '0' : (*s | 0x20) - 'a' + 10;
    // Saturates at ~0UL instead of wrapping; the first non-hex character ends the number.
    value = value > (~0UL >> 4) ? ~0UL : value * 16 + digit;
  }
  return value;
}

bool is_map_separator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Hexadecimal numbers separated by blanks; values past the table's size
// are ignored.
template <typename T>
void fill_map(T *table, size_t size, const char *s, size_t length) {
  // Each entry takes the next blank-separated word, and a word with no leading hex digit stores 0.
  // Entries past the last word keep what they held, and words past size are not read. For example,
  // "41 42" sets entries 0 and 1 to 0x41 and 0x42.
  const char *e = s + length;
  for (size_t n = 0; n < size; n++) {
    while (s < e && is_map_separator(*s)) s++;
    const char *b = s;
    while (s < e && !is_map_separator(*s)) s++;
    if (s == b) break;
    table[n] = static_cast<T>(parse_hex(b, s));
  }
}

char *copy_name(char *to, size_t to_size, const char *from, size_t length) {
  // Truncates to to_size - 1 bytes and always terminates the copy, so to_size must be at least 1.
  if (length > to_size - 1) length = to_size - 1;
  memcpy(to, from, length);
  to[length] = '\0';
  return to;
}

// Matches the whole text only, so "utf8mb3" is not "utf8".
bool text_is(const char *text, size_t length, const char *word) {
  return strlen(word) == length && !memcmp(text, word, length);
}

int cs_enter(MY_XML_PARSER *st, const char *path, size_t length) {
  my_cs_file_info *i = file_info(st);
  switch (section_state(path, length)) {
    // The warning goes through the loader's reporter with the path as its argument, and the parse
    // continues.
    case CS_UNKNOWN:
      i->loader->reporter(WARNING_LEVEL, ER_UNKNOWN_LDML_TAG,
                          static_cast<int>(length), path);
      break;
    case CS_CHARSET:
      // Each charset starts from a zeroed record.
      memset(&i->cs, 0, sizeof(i->cs));
      break;
    case CS_COLLATION:
      // Each collation starts with empty rules, reusing the buffer it already has, and any pending
      // context is dropped.
      i->tailoring_length = 0;
      if (i->tailoring) i->tailoring[0] = '\0';
      i->context[0] = '\0';
      break;
    case CS_RESET:
      // A reset opens a rule with " &"; its text then adds the character being reset to, giving
      // for example " &a", and a following p with "b" makes it " &a<b".
      return tailoring_append(st, " &");
  }
  return MY_XML_OK;
}

int cs_leave(MY_XML_PARSER *st, const char *path, size_t length) {
  my_cs_file_info *i = file_info(st);
  int state = section_state(path, length);
  if (state == CS_COLLATION) {
    // An empty rule text leaves the tailoring pointer as it was. The buffer it points at is
    // rewritten by the next collation and freed when my_parse_charset_xml ends.
    if (i->tailoring_length) i->cs.tailoring = i->tailoring;
    // The loader's answer is returned as this handler's result.
    return i->loader->add_collation(&i->cs);
  }
  // Reset positions carry no text, so closing the element writes theirs; for example,
  // last_non_ignorable (412) writes "[last non-ignorable]".
  if (state >= CS_RESET_FIRST_PRIMARY_IGNORABLE &&
      state <= CS_RESET_LAST_NON_IGNORABLE)
    return tailoring_append(
        st, "%s",
        reset_position_texts[state - CS_RESET_FIRST_PRIMARY_IGNORABLE]);
  return MY_XML_OK;
}

// Each map fills the file's own table and points the record at it.
int value_of_table(my_cs_file_info *i, int state, const char *s,
                   size_t len) {
  switch (state) {
    case CS_UPPERMAP:
      fill_map(i->to_upper, MY_CS_TO_UPPER_TABLE_SIZE, s, len);
      i->cs.to_upper = i->to_upper;
      break;
    case CS_LOWERMAP:
      fill_map(i->to_lower, MY_CS_TO_LOWER_TABLE_SIZE, s, len);
      i->cs.to_lower = i->to_lower;
      break;
    case CS_UNIMAP:
      fill_map(i->tab_to_uni, MY_CS_TO_UNI_TABLE_SIZE, s, len);
      i->cs.tab_to_uni = i->tab_to_uni;
      break;
    case CS_COLLMAP:
      fill_map(i->sort_order, MY_CS_SORT_ORDER_TABLE_SIZE, s, len);
      i->cs.sort_order = i->sort_order;
      break;
    case CS_CTYPEMAP:
      fill_map(i->ctype, MY_CS_CTYPE_TABLE_SIZE, s, len);
      i->cs.ctype = i->ctype;
      break;
  }
  return MY_XML_OK;
}

int value_of_record(my_cs_file_info *i, int state, const char *s,
                    size_t len) {
  switch (state) {
    // Ids are read as decimal numbers, and trailing non-digits are ignored.
    case CS_ID:
      i->cs.number = static_cast<uint>(parse_decimal(s, len));
      break;
    case CS_PRIMARY_ID:
      i->cs.primary_number = static_cast<uint>(parse_decimal(s, len));
      break;
    case CS_BINARY_ID:
      i->cs.binary_number = static_cast<uint>(parse_decimal(s, len));
      break;
    case CS_COLNAME:
      i->cs.m_coll_name = copy_name(i->name, sizeof(i->name), s, len);
      break;
    case CS_CSNAME:
      // "utf8" is the old name of utf8mb3.
      if (text_is(s, len, "utf8"))
        i->cs.csname = copy_name(i->csname, sizeof(i->csname), "utf8mb3", 7);
      else
        i->cs.csname = copy_name(i->csname, sizeof(i->csname), s, len);
      break;
    case CS_CSDESCRIPT:
      i->cs.comment = copy_name(i->comment, sizeof(i->comment), s, len);
      break;
    case CS_FLAG:
      // Unrecognized flag words are ignored, and flags only ever add bits to the state.
      if (text_is(s, len, "primary")) i->cs.state |= MY_CS_PRIMARY;
      else if (text_is(s, len, "binary")) i->cs.state |= MY_CS_BINSORT;
      else if (text_is(s, len, "compiled")) i->cs.state |= MY_CS_COMPILED;
      break;
    default:
      return value_of_table(i, state, s, len);
  }
  return MY_XML_OK;
}

// Dispatches on the state of the path held in st->attr, the element whose text s is.
int cs_value(MY_XML_PARSER *st, const char *s, size_t len) {
  my_cs_file_info *i = file_info(st);
  int state = section_state(
      st->attr.start, static_cast<size_t>(st->attr.end - st->attr.start));
  int length = static_cast<int>(len);
  // For example, optimize with the text "on" appends "[optimize on]".
  if (state >= CS_COLL_VERSION && state <= CS_SHIFT_AFTER_METHOD)
    return tailoring_append(st, option_formats[state - CS_COLL_VERSION],
                            length, s);
  if (state >= CS_ST_STRENGTH && state <= CS_ST_MATCH_STYLE)
    return tailoring_append(st, setting_formats[state - CS_ST_STRENGTH],
                            length, s);
  if (state >= CS_DIFF1 && state <= CS_IDENTICAL)
    return tailoring_append(st, diff_formats[state - CS_DIFF1], length, s);
  if (state >= CS_EXP_DIFF1 && state <= CS_EXP_IDENTICAL) {
    int n = state - CS_EXP_DIFF1;
    // Without a pending context, an x rule is written like a plain one.
    if (i->context[0] == '\0')
      return tailoring_append(st, diff_formats[n], length, s);
    int rc = tailoring_append(st, context_formats[n],
                              static_cast<int>(strlen(i->context)),
                              i->context, length, s);
    // A context applies to one rule only.
    i->context[0] = '\0';
    return rc;
  }
  if (state >= CS_A_DIFF1 && state <= CS_A_IDENTICAL)
    return append_character_list(st, diff_formats[state - CS_A_DIFF1], s,
                                 len);
  switch (state) {
    case CS_RESET:
      return tailoring_append(st, "%.*s", length, s);
    case CS_RESET_BEFORE:
      return tailoring_append(st, "[before %.*s]", length, s);
    case CS_EXP_EXTEND:
      return tailoring_append(st, " / %.*s", length, s);
    case CS_CONTEXT:
      // A context that does not fit the buffer with its terminator is dropped, and the next x rule
      // is written without one.
      if (len < sizeof(i->context)) copy_name(i->context, sizeof(i->context), s, len);
      return MY_XML_OK;
  }
  // All other states set a record field or a table.
  return value_of_record(i, state, s, len);
}

}  // namespace

// Returns true on failure. The parser calls cs_enter, cs_value and cs_leave as it walks the
// elements, and they all share info through the user data.
bool my_parse_charset_xml(MY_CHARSET_LOADER *loader, const char *buf,
                          size_t length) {
  my_cs_file_info info;
  // Zeroed so the tailoring pointer starts null and every length starts at 0.
  memset(&info, 0, sizeof(info));
  info.loader = loader;

  MY_XML_PARSER parser;
  my_xml_parser_create(&parser);
  my_xml_set_enter_handler(&parser, cs_enter);
  my_xml_set_value_handler(&parser, cs_value);
  my_xml_set_leave_handler(&parser, cs_leave);
  my_xml_set_user_data(&parser, &info);
  bool failed = my_xml_parse(&parser, buf, length) != MY_XML_OK;
  if (failed) {
    const char *error = my_xml_error_string(&parser);
    // The message, with the parser's line number plus one, is written only when the parser's text
    // leaves 32 bytes for the position prefix; otherwise errarg keeps its earlier contents.
    if (strlen(error) + 32 < sizeof(loader->errarg))
      snprintf(loader->errarg, sizeof(loader->errarg), "at line %d pos %d: %s",
               static_cast<int>(my_xml_error_lineno(&parser)) + 1,
               static_cast<int>(my_xml_error_pos(&parser)), error);
  }
  my_xml_parser_free(&parser);
  // The rule buffer is freed whether or not the parse failed.
  loader->mem_free(info.tailoring);
  return failed;
}
