/*
 * Builds file paths from a name, a default directory and an extension, and finds a name's
 * extension. fn_format splits name into its directory part and its file part, then swaps or
 * prefixes the directory according to the flags. It then decides how the extension applies and
 * either assembles dir, file and extension into to or, when that would not fit, copies the
 * original name. Trailing spaces in the file part are dropped through strlength.
 */
#include <cstring>

#include "m_string.h"
#include "my_path.h"
#include "my_sys.h"

const char *fn_ext(const char *name) {
  // A dot in the directory part is no extension.
  const char *base = name + dirname_length(name);
  const char *dot = strrchr(base, FN_EXTCHAR);
  // With no dot in the last component the result points at the terminating NUL: '/a.b/c' gives an
  // empty extension, not '.b/c'.
  return dot ? dot : base + strlen(base);
}

char *fn_ext(char *name) {
  return const_cast<char *>(fn_ext(static_cast<const char *>(name)));
}

size_t strlength(const char *text) {
  size_t length = strlen(text);
  while (length > 0 && text[length - 1] == ' ') length--;
  return length;
}

char *fn_format(char *to, const char *name, const char *dir,
                const char *extension, uint flag) {
  char dev[FN_REFLEN];
  char buff[FN_REFLEN];
  const char *const whole_name = name;
  if (dir == nullptr) dir = "";
  if (extension == nullptr) extension = "";

  size_t dev_length;
  const size_t name_dir_length = dirname_part(dev, name, &dev_length);
  name += name_dir_length;

  if (name_dir_length == 0 || (flag & FF_REPLACE_DIR)) {
    convert_dirname(dev, dir, nullptr);
  } else if ((flag & FF_RELATIVE_PATH) && !test_if_hard_path(dev)) {
    strmake(buff, dev, sizeof(buff) - 1);
    char *end = convert_dirname(dev, dir, nullptr);
    strmake(end, buff, sizeof(dev) - 1 - static_cast<size_t>(end - dev));
  }

  if (flag & FF_UNPACK_FILENAME) unpack_dirname(dev, dev);

  size_t length;
  const char *ext;
  const char *first_dot = strchr(name, FN_EXTCHAR);
  // The extension is decided at the first dot, unlike fn_ext, which uses the last: with
  // FF_REPLACE_EXT, 't.frm.bak' and '.x' give 't.x'.
  if ((flag & FF_APPEND_EXT) || first_dot == nullptr) {
    length = strlength(name);
    ext = extension;
  } else if (flag & FF_REPLACE_EXT) {
    length = static_cast<size_t>(first_dot - name);
    ext = extension;
  } else {
    length = strlength(name);
    ext = "";
  }

  if (strlen(dev) + length + strlen(ext) >= FN_REFLEN || length >= FN_LEN) {
    // Without FF_SAFE_PATH, the whole original name is returned instead, with trailing spaces
    // trimmed and cut to FN_REFLEN - 1, and without dir or extension.
    if (flag & FF_SAFE_PATH) return nullptr;
    size_t whole_length = strlength(whole_name);
    if (whole_length > FN_REFLEN - 1) whole_length = FN_REFLEN - 1;
    // to may be name itself; memmove copes with that.
    memmove(to, whole_name, whole_length);
    to[whole_length] = '\0';
  } else {
    // The file part may live in to (when to is name): save it first.
    char file_part[FN_REFLEN];
    memcpy(file_part, name, length);
    file_part[length] = '\0';
    char *end = my_stpcpy(to, dev);
    end = my_stpcpy(end, file_part);
    my_stpcpy(end, ext);
  }

  if (flag & FF_RETURN_REAL_PATH) {
    strmake(buff, to, sizeof(buff) - 1);
    my_realpath(to, buff, 0);
  } else if (flag & FF_RESOLVE_SYMLINKS) {
    strmake(buff, to, sizeof(buff) - 1);
    my_readlink(to, buff, 0);
  }
  return to;
}
