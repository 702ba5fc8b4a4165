/*
 * Turns path into a full path in to, truncated to FN_REFLEN - 1 bytes. A path starting with the
 * current or parent directory gets the working directory in front, the current-directory mark
 * stripped; any other path not starting at the root or home gets own_path_prefix in front.
 */
#include <cstring>

#include "m_string.h"
#include "my_path.h"
#include "my_sys.h"

char *my_load_path(char *to, const char *path, const char *own_path_prefix) {
  char buff[FN_REFLEN + 1];
  const char *from = buff;
  const bool is_cur = path[0] == FN_CURLIB && path[1] == FN_LIBCHAR;

  if (is_cur || is_prefix(path, FN_PARENTDIR)) {
    const size_t skip = is_cur ? 2 : 0;
    // When the joined path would be too long or the working directory cannot be read, path is used
    // unchanged.
    if (strlen(path) + skip < FN_REFLEN &&
        my_getwd(buff, FN_REFLEN, 0) == 0) {
      const size_t length = strlen(buff);
      strmake(buff + length, path + skip, FN_REFLEN - 1 - length);
    } else {
      from = path;
    }
  } else if (own_path_prefix != nullptr && path[0] != FN_LIBCHAR &&
             !(path[0] == FN_HOMELIB && path[1] == FN_LIBCHAR)) {
    char *end = strmake(buff, own_path_prefix, FN_REFLEN - 1);
    strmake(end, path, FN_REFLEN - 1 - static_cast<size_t>(end - buff));
  } else {
    from = path;
  }

  size_t length = strlen(from);
  if (length > FN_REFLEN - 1) length = FN_REFLEN - 1;
  // to may be path itself.
  memmove(to, from, length);
  to[length] = '\0';
  return to;
}
