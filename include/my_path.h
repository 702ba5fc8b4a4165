#ifndef MY_PATH_H
#define MY_PATH_H

// File names as text: splitting, normalising, composing, ~ expansion,
// resolving against the working directory, and unique temporary files.
// Every result fits in FN_REFLEN bytes; results are cut rather than
// overflowing unless a function says otherwise.

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "my_inttypes.h"

#ifndef FN_REFLEN
#define FN_REFLEN 512  // capacity of a file-name buffer, terminator included
#endif
#ifndef FN_LEN
#define FN_LEN 256  // a single name part in fn_format must stay below this
#endif
#ifndef FN_LIBCHAR
#define FN_LIBCHAR '/'
#endif
#ifndef FN_HOMELIB
#define FN_HOMELIB '~'
#endif
#ifndef FN_CURLIB
#define FN_CURLIB '.'
#endif
#ifndef FN_EXTCHAR
#define FN_EXTCHAR '.'
#endif
#ifndef FN_PARENTDIR
#define FN_PARENTDIR ".."
#endif

// Flags of fn_format.
#define FF_REPLACE_DIR 1       // use dir even when the name has a directory
#define FF_REPLACE_EXT 2       // replace the extension from the first '.'
#define FF_UNPACK_FILENAME 4   // expand ~ and normalise the directory
#define FF_RESOLVE_SYMLINKS 16 // replace the result by a link's target
#define FF_RETURN_REAL_PATH 32 // replace the result by its canonical path
#define FF_SAFE_PATH 64        // null instead of a cut result
#define FF_RELATIVE_PATH 128   // prefix dir to a relative name directory
#define FF_APPEND_EXT 256      // always append the extension

// Characters up to and including the last '/', 0 when there is none.
size_t dirname_length(const char *name);
// Copies the directory part of name (with convert_dirname) into to, stores
// the copied length in *to_res_length and returns dirname_length(name).
size_t dirname_part(char *to, const char *name, size_t *to_res_length);
// Copies from (up to from_end when not null, at most FN_REFLEN - 2
// characters) and appends '/' to a non-empty copy without one. Returns the
// end of the result.
char *convert_dirname(char *to, const char *from, const char *from_end);

// The last '.' after the last '/', or the end of the name.
const char *fn_ext(const char *name);
char *fn_ext(char *name);

// Length of text without its trailing spaces.
size_t strlength(const char *text);

// Copies at most FN_REFLEN - 1 characters; returns the length.
size_t system_filename(char *to, const char *from);
// The internal form of a file name; to and from may be the same buffer.
size_t intern_filename(char *to, const char *from);
// Removes doubled slashes, /./, dir/.. and restarts at /~/; returns the
// length of the result.
size_t cleanup_dirname(char *to, const char *from);
// intern_filename, a trailing '/', then cleanup_dirname; returns the length.
size_t normalize_dirname(char *to, const char *from);
// normalize_dirname and expansion of ~ and ~user; returns the length.
size_t unpack_dirname(char *to, const char *from);
// unpack_dirname on the directory part, then the file part; returns the
// length.
size_t unpack_filename(char *to, const char *from);

// Composes dir, name and extension under the FF_* flags. Returns to, or
// null with FF_SAFE_PATH when the result would be too long.
char *fn_format(char *to, const char *name, const char *dir,
                const char *extension, uint flag);

// Resolves "./..." and "../..." against the working directory, or puts
// own_path_prefix (when not null) in front of another relative path.
char *my_load_path(char *to, const char *path, const char *own_path_prefix);

enum UnlinkOrKeepFile { UNLINK_FILE = 0, KEEP_FILE = 1 };

// Creates and opens a new file named prefix (default "tmp.") plus six
// unique characters in dir (else $TMPDIR, else /tmp), mode 0600; the name
// is stored in to (FN_REFLEN bytes). With UNLINK_FILE the name is removed
// at once. Returns the descriptor or -1.
File create_temp_file(char *to, const char *dir, const char *prefix,
                      int mode, UnlinkOrKeepFile unlink_or_keep,
                      myf MyFlags);

// Temporary files created so far (guarded by THR_LOCK_open).
extern uint my_tmp_file_created;

// An account record; an empty pw_name means not found.
struct PasswdValue {
  std::string pw_name;
  std::string pw_passwd;
  uid_t pw_uid = 0;
  gid_t pw_gid = 0;
  std::string pw_gecos;
  std::string pw_dir;
  std::string pw_shell;
};

PasswdValue my_getpwnam(const char *name);
PasswdValue my_getpwuid(uid_t uid);

// array holds at most size entries ending with a null entry. Makes text
// occur exactly once, as the last entry (existing entries are matched by
// content). True when the array is full.
bool array_append_string_unique(const char *text, const char **array,
                                size_t size);

#endif  // MY_PATH_H
