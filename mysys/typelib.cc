/*
 * Looks words up in TYPELIB name lists and parses lists of them. find_type does the matching: it
 * ignores case by comparing through latin1 upper-casing, and returns a 1-based position, 0 for no
 * match or -1 for an ambiguous prefix. find_type_or_exit, find_typeset and find_set_from_flags all
 * build on it; find_set_from_flags reaches it through parse_name. get_type maps a 0-based index
 * back to a name, and copy_typelib deep-copies a list into a MEM_ROOT.
 */
#include "typelib.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "m_ctype.h"
#include "my_alloc.h"

namespace {

// find_set_from_flags reads positions 1, 2 and 3 of this list as off, on and default; the null
// entry and the 0 length end the lists.
const char *on_off_default_names[] = {"off", "on", "default", nullptr};
unsigned int on_off_default_lengths[] = {3, 2, 7, 0};

bool is_field_separator(char c) { return c == ',' || c == '='; }

// True when the input word ends at p: at its terminator, or with
// FT_COMMA_TERM at a separator.
bool input_word_ends(const char *p, unsigned int flags) {
  return *p == '\0' || ((flags & FT_COMMA_TERM) && is_field_separator(*p));
}

// Looks the item at *pos (up to a ',' or '=' or end) up in lib and moves
// *pos to the character that ended it. The item is copied because the text
// of a flag list carries no terminator.
int parse_name(const TYPELIB *lib, const char **pos, const char *end) {
  const char *start = *pos;
  const char *p = start;
  while (p < end && !is_field_separator(*p)) p++;
  *pos = p;
  std::string item(start, p - start);
  return find_type(item.c_str(), lib, FT_COMMA_TERM);
}

}  // namespace

TYPELIB on_off_default_typelib = {3, "", on_off_default_names,
                                  on_off_default_lengths};

int find_type(const char *x, const TYPELIB *typelib, unsigned int flags) {
  if (typelib->count == 0) return 0;
  const uchar *upper = my_charset_latin1.to_upper;
  int candidates = 0;
  int candidate_pos = 0;
  for (size_t pos = 0; pos < typelib->count; pos++) {
    const char *word = typelib->type_names[pos];
    if (word == nullptr) break;
    const char *i = x;
    const char *j = word;
    while (!input_word_ends(i, flags) && *j != '\0' &&
           upper[static_cast<uchar>(*i)] == upper[static_cast<uchar>(*j)]) {
      i++;
      j++;
    }
    // The whole name matched and trailing spaces in the input are skipped, so "ON " skips "off"
    // (at 'N' against 'f') and returns 2.
    if (*j == '\0') {
      while (*i == ' ') i++;
      if (input_word_ends(i, flags)) return static_cast<int>(pos) + 1;
    } else if (*i == '\0' && !(flags & FT_NO_PREFIX)) {
      // The input reaching its terminator inside a name makes it a prefix of that name, unless
      // FT_NO_PREFIX is set.
      candidates++;
      candidate_pos = static_cast<int>(pos) + 1;
    }
  }
  // An empty input is a prefix of every name and yields 0; with off, on, default, "o" matches two
  // names and yields -1, while "d" yields 3.
  if (candidates > 0) {
    if (x[0] == '\0') return 0;
    return candidates > 1 ? -1 : candidate_pos;
  }
  // Tried only when no name matched: "#2#" selects position 2 if FT_ALLOW_NUMBER is set and 2 is
  // within count.
  if ((flags & FT_ALLOW_NUMBER) && x[0] == '#') {
    size_t len = strlen(x);
    if (len >= 2 && x[len - 1] == '#') {
      char *end;
      long n = strtol(x + 1, &end, 10);
      if (end != x + 1 && n >= 1 && static_cast<size_t>(n) <= typelib->count)
        return static_cast<int>(n);
    }
  }
  return 0;
}

int find_type_or_exit(const char *x, const TYPELIB *typelib,
                      const char *option) {
  // Flags 0 allow prefixes; an ambiguous prefix (-1) ends the process here just like an unknown
  // word.
  int res = find_type(x, typelib, 0);
  if (res > 0) return res;
  if (*x != '\0')
    fprintf(stderr, "Unknown option to %s: %s\n", option, x);
  else
    fprintf(stderr, "No option given to %s\n", option);
  const char **ptr = typelib->type_names;
  if (typelib->count > 0 && *ptr != nullptr) {
    fprintf(stderr, "Alternatives are: '%s'", *ptr);
    while (*++ptr != nullptr) fprintf(stderr, ",'%s'", *ptr);
  } else {
    fprintf(stderr, "Alternatives are: ");
  }
  fprintf(stderr, "\n");
  exit(1);
}

// nr is 0-based, one less than what find_type returns.
const char *get_type(const TYPELIB *typelib, unsigned int nr) {
  if (typelib->count == 0 || typelib->type_names == nullptr ||
      nr >= typelib->count)
    return "?";
  return typelib->type_names[nr];
}

// Each item, ended by ',' or '=', sets bit find-1, so names a, b, c and "c,a" give 0b101. For a
// non-empty list, *err ends as 0 on success, or as the 1-based number of the failing item when the
// result is 0.
uint64 find_typeset(const char *x, const TYPELIB *typelib, int *err) {
  if (typelib->count == 0) return 0;
  *err = 0;
  if (*x == '\0') return 0;
  uint64 result = 0;
  const char *item = x;
  for (int item_no = 1;; item_no++) {
    *err = item_no;
    const char *end = item;
    while (*end != '\0' && !is_field_separator(*end)) end++;
    int find = find_type(item, typelib, FT_COMMA_TERM);
    if (find < 1) return 0;
    result |= 1ULL << (find - 1);
    if (*end == '\0') break;
    item = end + 1;
  }
  *err = 0;
  return result;
}

// Items are "name=off|on|default", or default_name alone, at most once, which starts the result
// from default_set rather than cur_set. A repeated flag, a missing '=', an unknown word or a
// trailing comma stops parsing and sets *err_pos and *err_len; earlier items still apply. Example:
// names a, b, default, default_name 3, default_set 0b10 and "default,a=on" give 0b11.
uint64 find_set_from_flags(const TYPELIB *lib, int default_name,
                           uint64 cur_set, uint64 default_set,
                           const char *str, unsigned int length,
                           const char **err_pos, unsigned int *err_len) {
  const char *end = str + length;
  uint64 flags_to_set = 0;
  uint64 flags_to_clear = 0;
  bool set_defaults = false;
  *err_pos = nullptr;
  const char *start = str;
  while (start < end) {
    const char *pos = start;
    bool failed = false;
    bool is_default = false;
    uint64 to_set = 0;
    uint64 to_clear = 0;
    int flag_no = parse_name(lib, &pos, end);
    if (flag_no < 1) {
      failed = true;
    } else if (flag_no == default_name) {
      is_default = true;
      failed = set_defaults;
    } else {
      uint64 bit = 1ULL << (flag_no - 1);
      if (((flags_to_clear | flags_to_set) & bit) || pos >= end ||
          *pos != '=') {
        failed = true;
      } else {
        pos++;
        int value = parse_name(&on_off_default_typelib, &pos, end);
        if (value == 0)
          failed = true;
        else if (value == 1)
          to_clear = bit;
        else if (value == 2)
          to_set = bit;
        else if (default_set & bit)
          to_set = bit;
        else
          to_clear = bit;
      }
    }
    // A default item must also end at a comma or at the end, so "default=on" fails.
    if (!failed && pos < end && *pos != ',') failed = true;
    if (failed) {
      // Only the items before the failing one count.
      *err_pos = start;
      *err_len = static_cast<unsigned int>(end - start);
      break;
    }
    if (is_default) set_defaults = true;
    flags_to_set |= to_set;
    flags_to_clear |= to_clear;
    if (pos >= end) break;
    start = pos + 1;
    if (start == end) {
      // A trailing comma leaves an empty item, which names no flag.
      *err_pos = start;
      *err_len = 0;
      break;
    }
  }
  uint64 res = set_defaults ? default_set : cur_set;
  res |= flags_to_set;
  res &= ~flags_to_clear;
  return res;
}

TYPELIB *copy_typelib(MEM_ROOT *mem_root, const TYPELIB *from) {
  if (from == nullptr) return nullptr;
  TYPELIB *to = static_cast<TYPELIB *>(mem_root->Alloc(sizeof(TYPELIB)));
  if (to == nullptr) return nullptr;
  // One block holds count+1 name pointers followed by count+1 lengths, rounded up to a multiple of
  // 8; names_size is a multiple of the pointer size, so the lengths start aligned.
  size_t names_size = sizeof(char *) * (from->count + 1);
  size_t lengths_size = sizeof(unsigned int) * (from->count + 1);
  size_t block = (names_size + lengths_size + 7) & ~static_cast<size_t>(7);
  void *mem = mem_root->Alloc(block);
  // A failed allocation returns null and leaves the earlier allocations in mem_root.
  if (mem == nullptr) return nullptr;
  to->type_names = static_cast<const char **>(mem);
  to->type_lengths = reinterpret_cast<unsigned int *>(
      static_cast<char *>(mem) + names_size);
  to->count = from->count;
  if (from->name != nullptr) {
    to->name = strdup_root(mem_root, from->name);
    if (to->name == nullptr) return nullptr;
  } else {
    to->name = nullptr;
  }
  for (size_t i = 0; i < from->count; i++) {
    size_t len = from->type_lengths != nullptr ? from->type_lengths[i]
                                               : strlen(from->type_names[i]);
    char *word = strmake_root(mem_root, from->type_names[i], len);
    if (word == nullptr) return nullptr;
    to->type_names[i] = word;
    to->type_lengths[i] = static_cast<unsigned int>(len);
  }
  to->type_names[from->count] = nullptr;
  to->type_lengths[from->count] = 0;
  return to;
}
