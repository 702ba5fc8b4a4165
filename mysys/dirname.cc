/*
 * Splits a path after its last FN_LIBCHAR and normalises a directory name so that it fits
 * FN_REFLEN and ends with that separator. dirname_part combines the two.
 */
#include <cstring>

#include "m_string.h"
#include "my_path.h"

size_t dirname_length(const char *name) {
  const char *last_slash = strrchr(name, FN_LIBCHAR);
  // The length includes the separator; e.g. with '/' as FN_LIBCHAR, "a/b/c" gives 4, and a name
  // without one gives 0.
  return last_slash ? static_cast<size_t>(last_slash - name) + 1 : 0;
}

size_t dirname_part(char *to, const char *name, size_t *to_res_length) {
  const size_t length = dirname_length(name);
  *to_res_length = static_cast<size_t>(convert_dirname(to, name, name + length) - to);
  return length;
}

char *convert_dirname(char *to, const char *from, const char *from_end) {
  // Two bytes stay free for the appended slash and the terminator.
  if (from == nullptr) from = "";
  if (from_end == nullptr || from_end - from > FN_REFLEN - 2)
    from_end = from + FN_REFLEN - 2;
  char *to_end = strmake(to, from, static_cast<size_t>(from_end - from));
  // An empty result stays empty instead of becoming a lone separator.
  if (to_end != to && to_end[-1] != FN_LIBCHAR) {
    *to_end++ = FN_LIBCHAR;
    *to_end = '\0';
  }
  return to_end;
}
