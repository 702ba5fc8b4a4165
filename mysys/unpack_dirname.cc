#include <cstring>
#include <string>

#include "m_string.h"
#include "my_path.h"
#include "my_sys.h"

size_t system_filename(char *to, const char *from) {
  return static_cast<size_t>(strmake(to, from, FN_REFLEN - 1) - to);
}

size_t intern_filename(char *to, const char *from) {
  char buff[FN_REFLEN];
  if (from == to) {
    strmake(buff, from, FN_REFLEN - 1);
    from = buff;
  }
  size_t to_length;
  const size_t length = dirname_part(to, from, &to_length);
  char *end = strmake(to + to_length, from + length, FN_REFLEN - 1 - to_length);
  return static_cast<size_t>(end - to);
}

namespace {

// Puts dir, without its trailing slash, in place of the "~" or "." that
// stands alone at the start of buff; returns the index of the last character
// written (-1 when dir is the root). False when dir is unusable or so long
// that a later "/.." could run past the work area.
bool replace_lead(char *buff, const char *dir, long *last) {
  if (dir == nullptr || dir[0] == '\0') return false;
  const size_t length = strlen(dir);
  if (length > FN_REFLEN - 8) return false;
  memcpy(buff, dir, length);
  buff[length] = '\0';
  long end = static_cast<long>(length) - 1;
  if (buff[end] == FN_LIBCHAR) end--;
  *last = end;
  return true;
}

}  // namespace

size_t cleanup_dirname(char *to, const char *from) {
  // Indices rather than pointers: the walk back over a component may step
  // one before the start marker.
  static const char parent[] = "/..";
  const long parent_length = 3;
  const long capacity = FN_REFLEN - 1;
  char buff[FN_REFLEN + 1];
  long start = 0;
  long pos = 0;

  for (; pos < capacity && (buff[pos] = *from++) != '\0'; pos++) {
    if (buff[pos] != FN_LIBCHAR) continue;

    if (pos - start > parent_length &&
        memcmp(buff + pos - parent_length, parent, parent_length) == 0) {
      const long after_parent = pos;
      pos -= parent_length;  // the slash before ".."
      if (pos == start) {
        pos = after_parent;
        continue;
      }
      pos--;  // last character of the component before "/.."
      // Only a "~" or "." that begins the whole name can be expanded; the
      // expansion replaces the work area from its start.
      if (pos == 0 && buff[0] == FN_HOMELIB) {
        if (!replace_lead(buff, home_dir, &pos)) {
          pos = after_parent;
          continue;
        }
      } else if (pos == 0 && buff[0] == FN_CURLIB) {
        if (my_getwd(curr_dir, FN_REFLEN, 0) != 0 ||
            !replace_lead(buff, curr_dir, &pos)) {
          pos = after_parent;
          continue;
        }
      }
      if (pos < 0) {
        // The parent of the root is the root.
        buff[0] = FN_LIBCHAR;
        pos = 0;
        continue;
      }
      const long end_of_component = pos;
      while (pos >= start && buff[pos] != FN_LIBCHAR) pos--;
      const bool keep_parent =
          buff[pos + 1] == FN_HOMELIB ||
          (pos >= start && memcmp(buff + pos, parent, parent_length) == 0);
      if (keep_parent) {
        // A ~user directory or a leading ".." cannot be stepped out of here.
        pos = end_of_component + 1;
        memcpy(buff + pos, parent, parent_length);
        pos += parent_length;
        buff[pos] = FN_LIBCHAR;
      }
      // pos stands on the slash that ends what is kept.
    } else if (pos - start == parent_length - 1 &&
               memcmp(buff + start, parent + 1, parent_length - 1) == 0) {
      start = pos + 1;  // leading parent references are kept
    } else if (pos - start > 0 && buff[pos - 1] == FN_LIBCHAR) {
      pos--;  // doubled slash
    } else if (pos - start > 1 && buff[pos - 1] == FN_CURLIB &&
               buff[pos - 2] == FN_LIBCHAR) {
      pos -= 2;  // "/./"
    } else if (pos > 1 && buff[pos - 1] == FN_HOMELIB &&
               buff[pos - 2] == FN_LIBCHAR) {
      // ".../~/" starts over from the home directory.
      buff[0] = FN_HOMELIB;
      buff[1] = FN_LIBCHAR;
      start = 0;
      pos = 1;
    }
  }
  buff[pos] = '\0';
  memcpy(to, buff, static_cast<size_t>(pos) + 1);
  return static_cast<size_t>(pos);
}

size_t normalize_dirname(char *to, const char *from) {
  char buff[FN_REFLEN + 1];
  intern_filename(buff, from);
  size_t length = strlen(buff);
  if (length > 0 && buff[length - 1] != FN_LIBCHAR) {
    if (length >= FN_REFLEN - 1) length = FN_REFLEN - 2;
    buff[length] = FN_LIBCHAR;
    buff[length + 1] = '\0';
  }
  return cleanup_dirname(to, buff);
}

size_t unpack_dirname(char *to, const char *from) {
  char buff[FN_REFLEN + 1];
  size_t length = normalize_dirname(buff, from);

  if (buff[0] == FN_HOMELIB) {
    // suffix: from the slash after the tilde part.
    const char *suffix;
    std::string home;
    bool have_home = false;
    if (buff[1] == FN_LIBCHAR || buff[1] == '\0') {
      suffix = buff + 1;
      if (home_dir != nullptr && home_dir[0] != '\0') {
        home = home_dir;
        have_home = true;
      }
    } else {
      const char *user_end = strchr(buff + 1, FN_LIBCHAR);
      if (user_end == nullptr) user_end = buff + length;
      const std::string user(static_cast<const char *>(buff + 1), user_end);
      suffix = user_end;
      PasswdValue account = my_getpwnam(user.c_str());
      if (!account.pw_name.empty()) {
        home = account.pw_dir;
        have_home = true;
      }
    }
    if (have_home) {
      const size_t rest_length = length - static_cast<size_t>(suffix - buff);
      size_t home_length = home.size();
      if (home_length + rest_length < FN_REFLEN) {
        if (home_length > 0 && home[home_length - 1] == FN_LIBCHAR)
          home_length--;
        memmove(buff + home_length, suffix, rest_length + 1);
        memcpy(buff, home.data(), home_length);
      }
    }
  }
  return system_filename(to, buff);
}

size_t unpack_filename(char *to, const char *from) {
  char buff[FN_REFLEN];
  size_t buff_length;
  const size_t name_dir_length = dirname_part(buff, from, &buff_length);
  const size_t dir_length = unpack_dirname(buff, buff);
  const char *file_part = from + name_dir_length;
  if (dir_length + strlen(file_part) < FN_REFLEN) {
    strcpy(buff + dir_length, file_part);
    return system_filename(to, buff);
  }
  return system_filename(to, from);
}
