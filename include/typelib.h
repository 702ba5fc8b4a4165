#ifndef TYPELIB_H
#define TYPELIB_H

// Counted lists of allowed words, for enumeration, set and flag-set values.
// find_type counts positions from 1; get_type and bit numbers count from 0
// (word n is bit n - 1).

#include <cstddef>

#include "my_inttypes.h"

struct MEM_ROOT;

struct TYPELIB {
  size_t count;              // number of words
  const char *name;          // the list's name, or null
  const char **type_names;   // the words, then a null entry
  unsigned int *type_lengths;  // byte length of each word, then 0; or null
};

// Lookup flags of find_type.
#define FT_NO_PREFIX 1     // only whole words match
#define FT_ALLOW_NUMBER 4  // "#n#" selects the n-th word
#define FT_COMMA_TERM 8    // an input word also ends at ',' or '='

// The words "off", "on", "default".
extern TYPELIB on_off_default_typelib;

// Position (from 1) of the word text names, 0 for no match, -1 for an
// ambiguous prefix. Case is ignored (latin1); trailing spaces are allowed.
int find_type(const char *x, const TYPELIB *typelib, unsigned int flags);
// find_type with flags 0; on no match or an ambiguous prefix prints the
// alternatives on standard error and ends the process with status 1.
int find_type_or_exit(const char *x, const TYPELIB *typelib,
                      const char *option);
// The word at index nr (from 0), or "?".
const char *get_type(const TYPELIB *typelib, unsigned int nr);
// Bit set of a comma-separated list of words; *err is 0 on success, else
// the 1-based number of the item that failed (and the result is 0).
uint64 find_typeset(const char *x, const TYPELIB *typelib, int *err);
// Applies a list of name=on|off|default items (and the word at position
// default_name, meaning "start from default_set") to cur_set. str has
// length bytes and needs no terminator. On an error *err_pos points at the
// failing item and *err_len counts the bytes from there to the end; the
// items before it still count in the result.
uint64 find_set_from_flags(const TYPELIB *lib, int default_name,
                           uint64 cur_set, uint64 default_set,
                           const char *str, unsigned int length,
                           const char **err_pos, unsigned int *err_len);
// A copy of from (words, lengths and name) in mem_root, or null.
TYPELIB *copy_typelib(MEM_ROOT *mem_root, const TYPELIB *from);

#endif  // TYPELIB_H
