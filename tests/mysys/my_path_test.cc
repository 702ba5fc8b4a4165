/*
 * Checks the mysys path helpers: splitting directory and extension, cleaning "." and ".." parts,
 * expanding "~" from home_dir or the account database, and fn_format's flag-driven assembly and
 * truncation. The tests also cover my_load_path, temporary file creation with its naming and error
 * codes, account lookups, and array_append_string_unique. Home_dir_override swaps the process-wide
 * home_dir for the length of one test and puts it back afterwards. PathTest runs my_init once
 * before the suite.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "my_path.h"
#include "my_sys.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs a test with home_dir set to a known value (or null) and restores it.
class Home_dir_override {
 public:
  // The value is copied into the object's own buffer, so home_dir stays valid after the caller's
  // string is gone. The value must be shorter than FN_REFLEN.
  explicit Home_dir_override(const char *value) : m_saved(home_dir) {
    if (value == nullptr) {
      home_dir = nullptr;
    } else {
      strcpy(m_buff, value);
      home_dir = m_buff;
    }
  }
  // Restoring the saved pointer keeps one test's home directory from reaching later tests.
  ~Home_dir_override() { home_dir = m_saved; }

 private:
  char *m_saved;
  char m_buff[FN_REFLEN];
};

// Every returned path ends in '/', so callers can append a name directly.
std::string cwd_with_slash() {
  char buff[FN_REFLEN];
  EXPECT_NE(getcwd(buff, sizeof(buff)), nullptr);
  std::string dir = buff;
  if (dir.back() != '/') dir += '/';
  return dir;
}

class PathTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
};

TEST_F(PathTest, DirnameLengthAndPart) {
  struct Case {
    const char *name;
    size_t length;
    const char *dir;
  } cases[] = {
      {"a/b/c", 4, "a/b/"}, {"c", 0, ""},     {"/", 1, "/"},
      {"/x", 1, "/"},       {"a//b", 3, "a//"}, {"", 0, ""},
  };
  // dirname_length counts up to and including the last '/'. "a//b" gives 3 because both slashes
  // belong to the directory.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dirname_length(c.name), c.length);
    char to[FN_REFLEN];
    // Starts from 99, so the check below shows dirname_part overwrote it.
    size_t to_length = 99;
    EXPECT_EQ(dirname_part(to, c.name, &to_length), c.length);
    EXPECT_STREQ(to, c.dir);
    EXPECT_EQ(to_length, strlen(c.dir));
  }
}

TEST_F(PathTest, ConvertDirname) {
  char to[FN_REFLEN];
  // The return value points at the new terminator. "x" gains a '/', so the end is at to + 2. An
  // empty name gains nothing.
  EXPECT_EQ(convert_dirname(to, "x", nullptr), to + 2);
  EXPECT_STREQ(to, "x/");
  EXPECT_EQ(convert_dirname(to, "", nullptr), to);
  EXPECT_STREQ(to, "");
  convert_dirname(to, "x/", nullptr);
  EXPECT_STREQ(to, "x/");
  const char *from = "abcdef";
  // The third argument ends the input early: only "ab" is taken before the slash is added.
  convert_dirname(to, from, from + 2);
  EXPECT_STREQ(to, "ab/");

  // Never more than 510 characters are taken, so the slash still fits.
  const std::string long_dir(600, 'd');
  // Here the input is cut so that the slash lands at index FN_REFLEN - 2 and the terminator at
  // FN_REFLEN - 1.
  char *end = convert_dirname(to, long_dir.c_str(), nullptr);
  EXPECT_EQ(end - to, FN_REFLEN - 1);
  EXPECT_EQ(to[FN_REFLEN - 2], '/');
  EXPECT_EQ(to[FN_REFLEN - 1], '\0');
}

TEST_F(PathTest, FnExtAndStrlength) {
  struct Case {
    const char *name;
    const char *ext;
  } cases[] = {
      {"x.tar.gz", ".gz"}, {"a.b/c", ""}, {"/d/f.txt", ".txt"},
      {"noext", ""},       {".hidden", ".hidden"},
  };
  // fn_ext looks for a dot only after the last '/', so "a.b/c" has no extension. A leading dot, as
  // in ".hidden", makes the whole name the extension.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(fn_ext(c.name), c.ext);
  }
  char changeable[] = "dir.d/file";
  // With no extension the pointer is at the terminator itself, not at some unrelated empty string.
  EXPECT_EQ(fn_ext(changeable), changeable + strlen(changeable));

  // Only trailing spaces are dropped. Inner spaces are kept, and a name of spaces only has length
  // 0.
  EXPECT_EQ(strlength("ab  "), 2u);
  EXPECT_EQ(strlength("a b"), 3u);
  EXPECT_EQ(strlength("   "), 0u);
}

TEST_F(PathTest, CleanupDirname) {
  Home_dir_override home("/home/u/");
  struct Case {
    const char *from;
    const char *to;
  } cases[] = {
      {"a//b/./c/../d/", "a/b/d/"},
      {"../x/", "../x/"},
      {"../../x/", "../../x/"},
      {"x/../../y/", "../y/"},
      {"/a/b/../../c/", "/c/"},
      {"//a///b/", "/a/b/"},
      {"/./a/", "/a/"},
      {"a/~/b/", "~/b/"},
      {"~/../x/", "/home/x/"},
      {"~user/../x/", "~user/../x/"},
      {"/../", "/../"},
      {"", ""},
  };
  // The cases show the rules: repeated slashes and "./" are collapsed. Each "dir/.." pair cancels,
  // and a ".." with nothing before it is kept. A "~" component restarts the path, as in "a/~/b/".
  // "~/.." expands home_dir before cancelling, so "/home/u/" becomes "/home/". "~user" is not
  // expanded here. The result length is returned.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.from);
    char to[FN_REFLEN];
    EXPECT_EQ(cleanup_dirname(to, c.from), strlen(c.to));
    EXPECT_STREQ(to, c.to);
  }
}

TEST_F(PathTest, CleanupDirnameLeavesTildeWithoutHome) {
  Home_dir_override home(nullptr);
  char to[FN_REFLEN];
  cleanup_dirname(to, "~/../x/");
  EXPECT_STREQ(to, "~/../x/");
}

// Home "/" has no component for ".." to remove, so the result stays under the root as "/x/".
TEST_F(PathTest, CleanupDirnameWithRootHome) {
  Home_dir_override home("/");
  char to[FN_REFLEN];
  cleanup_dirname(to, "~/../x/");
  EXPECT_STREQ(to, "/x/");
}

TEST_F(PathTest, CleanupDirnameResolvesDotParentAgainstWorkingDirectory) {
  // "./.." is the working directory's parent.
  std::string cwd = cwd_with_slash();
  // At the root there is no parent to compare with.
  if (cwd == "/") GTEST_SKIP() << "working directory is the root";
  // For cwd "/a/b/", dropping the final slash gives "/a/b", and cutting after the last '/' gives
  // the parent "/a/".
  std::string parent = cwd.substr(0, cwd.size() - 1);
  parent = parent.substr(0, parent.rfind('/') + 1);
  char to[FN_REFLEN];
  cleanup_dirname(to, "./../z/");
  EXPECT_EQ(std::string(to), parent + "z/");
}

TEST_F(PathTest, CleanupDirnameKeepsLongHomeInBounds) {
  // A home directory near the capacity must not push the work area past its
  // end when a later "/.." is kept.
  std::string long_home = "/" + std::string(505, 'h') + "/";
  Home_dir_override home(long_home.c_str());
  std::string from = "~/../" + std::string(600, 'y') + "/";
  char to[FN_REFLEN];
  // The home directory is 507 characters and the input 606. The result and its stated length must
  // both stay below FN_REFLEN.
  EXPECT_LT(cleanup_dirname(to, from.c_str()), static_cast<size_t>(FN_REFLEN));
  EXPECT_LT(strlen(to), static_cast<size_t>(FN_REFLEN));
}

TEST_F(PathTest, UnpackDirnameExpandsHome) {
  Home_dir_override home("/home/u/");
  struct Case {
    const char *from;
    const char *to;
  } cases[] = {
      {"~/x", "/home/u/x/"},
      {"~", "/home/u/"},
      {"~/", "/home/u/"},
      {"a//b", "a/b/"},
      {"/abs/./p", "/abs/p/"},
      {"", ""},
      {"~no-such-user-trimwell/a", "~no-such-user-trimwell/a/"},
  };
  // Unlike cleanup_dirname, unpack_dirname expands "~" and appends a trailing '/' to non-empty
  // results. An unknown "~user" stays literal but still gains the slash.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.from);
    char to[FN_REFLEN];
    EXPECT_EQ(unpack_dirname(to, c.from), strlen(c.to));
    EXPECT_STREQ(to, c.to);
  }
}

TEST_F(PathTest, UnpackDirnameWithoutHomeKeepsTilde) {
  // Both a null and an empty home_dir leave "~" unexpanded.
  for (const char *value : {static_cast<const char *>(nullptr), ""}) {
    Home_dir_override home(value);
    char to[FN_REFLEN];
    unpack_dirname(to, "~/x");
    EXPECT_STREQ(to, "~/x/");
  }
}

TEST_F(PathTest, UnpackDirnameExpandsOtherUser) {
  // An empty pw_name means no account record exists, so the test is skipped rather than failed.
  PasswdValue root = my_getpwuid(0);
  if (root.pw_name.empty()) GTEST_SKIP() << "no account with uid 0";
  std::string expected = root.pw_dir;
  // The slash is added only when pw_dir lacks one, mirroring the join unpack_dirname performs.
  if (expected.empty() || expected.back() != '/') expected += '/';
  expected += "a/";
  char to[FN_REFLEN];
  unpack_dirname(to, ("~" + root.pw_name + "/a").c_str());
  EXPECT_EQ(std::string(to), expected);
}

TEST_F(PathTest, UnpackFilename) {
  Home_dir_override home("/home/u");
  char to[FN_REFLEN];
  // The home here has no trailing slash, yet it is still joined with one. The file part is kept,
  // and no slash follows the name.
  EXPECT_EQ(unpack_filename(to, "~/d/./f.txt"), strlen("/home/u/d/f.txt"));
  EXPECT_STREQ(to, "/home/u/d/f.txt");
  // A bare file name without a directory part comes back unchanged.
  unpack_filename(to, "plain");
  EXPECT_STREQ(to, "plain");
}

TEST_F(PathTest, InternAndSystemFilename) {
  char to[FN_REFLEN];
  EXPECT_EQ(intern_filename(to, "a/b/c.txt"), 9u);
  EXPECT_STREQ(to, "a/b/c.txt");

  // The same buffer may be given twice.
  char same[FN_REFLEN] = "/var/lib/x";
  // The source and destination may be the same buffer, and the content survives.
  EXPECT_EQ(intern_filename(same, same), strlen("/var/lib/x"));
  EXPECT_STREQ(same, "/var/lib/x");

  const std::string long_name(700, 'n');
  // A 700-character name is cut to FN_REFLEN - 1 characters, and the stated length says so.
  EXPECT_EQ(intern_filename(to, long_name.c_str()), FN_REFLEN - 1u);
  EXPECT_EQ(system_filename(to, long_name.c_str()), FN_REFLEN - 1u);
  EXPECT_EQ(strlen(to), FN_REFLEN - 1u);
}

TEST_F(PathTest, NormalizeDirname) {
  char to[FN_REFLEN];
  // "a/./b" is cleaned into the directory form "a/b/", whose length is 4.
  EXPECT_EQ(normalize_dirname(to, "a/./b"), 4u);
  EXPECT_STREQ(to, "a/b/");
  normalize_dirname(to, "");
  EXPECT_STREQ(to, "");
}

TEST_F(PathTest, FnFormatFlags) {
  Home_dir_override home("/home/u/");
  struct Case {
    const char *name;
    const char *dir;
    const char *ext;
    uint flags;
    const char *result;
  } cases[] = {
      {"t1", "/data", ".cnf", 0, "/data/t1.cnf"},
      {"t1.old", "/data", ".cnf", 0, "/data/t1.old"},
      {"t1.old", "/data", ".cnf", FF_REPLACE_EXT, "/data/t1.cnf"},
      {"t1.a.b", "/data", ".cnf", FF_REPLACE_EXT, "/data/t1.cnf"},
      {"t1.old", "/data", ".cnf", FF_APPEND_EXT, "/data/t1.old.cnf"},
      {"d/t1", "/data", ".cnf", 0, "d/t1.cnf"},
      {"d/t1", "/data", ".cnf", FF_REPLACE_DIR, "/data/t1.cnf"},
      {"d/t1", "/data/", ".cnf", FF_RELATIVE_PATH, "/data/d/t1.cnf"},
      {"/abs/t1", "/data", "", FF_RELATIVE_PATH, "/abs/t1"},
      {"t1  ", "/data", "", 0, "/data/t1"},
      {"t1", "", ".x", 0, "t1.x"},
      {"~/t1", "", ".x", FF_UNPACK_FILENAME, "/home/u/t1.x"},
      {"a/./b/../t", "", "", FF_UNPACK_FILENAME, "a/t"},
      {"a/./b/../t", "", "", 0, "a/./b/../t"},
  };
  // With no flags, the extension is added only when the name has none, and dir is used only when
  // the name has no directory. FF_REPLACE_EXT drops everything from the first dot, so "t1.a.b"
  // becomes "t1.cnf". FF_APPEND_EXT adds the extension regardless. FF_REPLACE_DIR discards the
  // name's own directory. FF_RELATIVE_PATH puts dir in front of a relative directory but leaves an
  // absolute one alone. Trailing spaces are trimmed. FF_UNPACK_FILENAME expands "~" and cleans the
  // path; without it, "./" and ".." stay literal.
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " flags " + std::to_string(c.flags));
    char to[FN_REFLEN];
    EXPECT_EQ(fn_format(to, c.name, c.dir, c.ext, c.flags), to);
    EXPECT_STREQ(to, c.result);
  }
}

TEST_F(PathTest, FnFormatInPlace) {
  char buff[FN_REFLEN] = "t1.old";
  // Here the name and the result share one buffer; fn_format must read the name fully before
  // writing into it.
  EXPECT_EQ(fn_format(buff, buff, "/data", ".cnf", FF_REPLACE_EXT), buff);
  EXPECT_STREQ(buff, "/data/t1.cnf");
}

TEST_F(PathTest, FnFormatTooLong) {
  char to[FN_REFLEN];
  const std::string long_file(300, 'f');
  // With FF_SAFE_PATH an over-long result gives null. Without it, the name is returned as it was,
  // with no directory and no extension.
  EXPECT_EQ(fn_format(to, long_file.c_str(), "/d", "", FF_SAFE_PATH), nullptr);
  EXPECT_EQ(fn_format(to, long_file.c_str(), "/d", ".x", 0), to);
  EXPECT_EQ(std::string(to), long_file);

  const std::string long_dir = "/" + std::string(505, 'd');
  EXPECT_EQ(fn_format(to, "name", long_dir.c_str(), ".ext", FF_SAFE_PATH),
            nullptr);
  // When the directory makes the result too long, only the name is kept, with its trailing spaces
  // trimmed.
  fn_format(to, "name  ", long_dir.c_str(), ".ext", 0);
  EXPECT_STREQ(to, "name");

  const std::string huge_name(700, 'n');
  // A name longer than FN_REFLEN is itself cut to FN_REFLEN - 1 characters.
  fn_format(to, huge_name.c_str(), "/d", "", 0);
  EXPECT_EQ(strlen(to), FN_REFLEN - 1u);
}

TEST_F(PathTest, FnFormatResolvesLinks) {
  test_support::Temp_dir tmp;
  const std::string target = tmp.file("target.txt");
  ASSERT_TRUE(test_support::write_file(target, "x"));
  const std::string link = tmp.file("link.txt");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

  char to[FN_REFLEN];
  // FF_RESOLVE_SYMLINKS replaces a link by its target. A plain file resolves to itself.
  fn_format(to, "link.txt", tmp.path().c_str(), "", FF_RESOLVE_SYMLINKS);
  EXPECT_EQ(std::string(to), target);
  fn_format(to, "target.txt", tmp.path().c_str(), "", FF_RESOLVE_SYMLINKS);
  EXPECT_EQ(std::string(to), target);

  char real_target[FN_REFLEN];
  // realpath is taken as the expected value because the temporary directory may itself lie under a
  // symlink. FF_RETURN_REAL_PATH must resolve that too and drop the "/./".
  ASSERT_NE(realpath(target.c_str(), real_target), nullptr);
  std::string dotted = tmp.path() + "/./link.txt";
  fn_format(to, dotted.c_str(), "", "", FF_RETURN_REAL_PATH);
  EXPECT_STREQ(to, real_target);
}

TEST_F(PathTest, LoadPath) {
  const std::string cwd = cwd_with_slash();
  struct Case {
    const char *path;
    const char *prefix;
    std::string result;
  } cases[] = {
      {"./x", nullptr, cwd + "x"},
      {"../x", nullptr, cwd + "../x"},
      {"x", "/pre/", "/pre/x"},
      {"x", nullptr, "x"},
      {"/abs", "/pre/", "/abs"},
      {"~/x", "/pre/", "~/x"},
  };
  // Names starting with "./" or "../" get the working directory in front, without further
  // cleaning. Other relative names get the prefix when one is given. Absolute and "~" names are
  // left alone.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    char to[FN_REFLEN];
    EXPECT_EQ(my_load_path(to, c.path, c.prefix), to);
    EXPECT_EQ(std::string(to), c.result);
  }
  char same[FN_REFLEN] = "rel";
  // The source and destination may be the same buffer.
  my_load_path(same, same, "/p/");
  EXPECT_STREQ(same, "/p/rel");
}

TEST_F(PathTest, CreateTempFile) {
  test_support::Temp_dir tmp;
  char name[FN_REFLEN];
  const uint created = my_tmp_file_created;
  // The name is dir + "/" + prefix + 6 generated characters, which the length checks below rely
  // on. my_filename must return it for the descriptor, and the file is created with mode 0600.
  File fd = create_temp_file(name, tmp.path().c_str(), "abc", 0, KEEP_FILE, 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(my_tmp_file_created, created + 1);
  const std::string expected_start = tmp.path() + "/abc";
  EXPECT_EQ(std::string(name).substr(0, expected_start.size()), expected_start);
  EXPECT_EQ(strlen(name), expected_start.size() + 6);
  EXPECT_STREQ(my_filename(fd), name);
  struct stat st;
  ASSERT_EQ(stat(name, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  my_close(fd, 0);

  // Prefixes are cut to 23 characters.
  const std::string long_prefix(40, 'p');
  fd = create_temp_file(name, tmp.path().c_str(), long_prefix.c_str(), 0,
                        UNLINK_FILE, 0);
  ASSERT_GE(fd, 0);
  // A 40-character prefix is cut to 23, so the length is the directory, the slash, 23 and 6.
  EXPECT_EQ(strlen(name), tmp.path().size() + 1 + 23 + 6);
  my_close(fd, 0);

  // A null prefix falls back to "tmp.". UNLINK_FILE removes the name at once but keeps the
  // descriptor open.
  fd = create_temp_file(name, tmp.path().c_str(), nullptr, 0, UNLINK_FILE, 0);
  ASSERT_GE(fd, 0);
  EXPECT_NE(strstr(name, "/tmp."), nullptr);
  EXPECT_NE(stat(name, &st), 0) << "the name is removed at once";
  EXPECT_EQ(write(fd, "abc", 3), 3) << "the descriptor still works";
  my_close(fd, 0);
}

TEST_F(PathTest, CreateTempFileUsesTmpdir) {
  test_support::Temp_dir tmp;
  const char *saved = getenv("TMPDIR");
  const std::string saved_value = saved ? saved : "";
  setenv("TMPDIR", tmp.path().c_str(), 1);
  char name[FN_REFLEN];
  File fd = create_temp_file(name, nullptr, "p", 0, KEEP_FILE, 0);
  // TMPDIR is restored before the ASSERT below, so an early return from a failed assertion cannot
  // leave the environment changed.
  if (saved)
    setenv("TMPDIR", saved_value.c_str(), 1);
  else
    unsetenv("TMPDIR");
  ASSERT_GE(fd, 0);
  EXPECT_EQ(std::string(name).substr(0, tmp.path().size() + 2), tmp.path() + "/p");
  my_close(fd, 0);
}

TEST_F(PathTest, CreateTempFileFailures) {
  char name[FN_REFLEN];
  const std::string long_dir(505, 'd');
  set_my_errno(0);
  // A 505-character directory leaves no room for the generated name. Both my_errno and errno must
  // show ENAMETOOLONG.
  EXPECT_EQ(create_temp_file(name, long_dir.c_str(), nullptr, 0, KEEP_FILE, 0), -1);
  EXPECT_EQ(my_errno(), ENAMETOOLONG);
  EXPECT_EQ(errno, ENAMETOOLONG);

  test_support::Temp_dir tmp;
  const std::string missing = tmp.file("no/such/dir");
  // A missing directory is reported as ENOENT.
  EXPECT_EQ(create_temp_file(name, missing.c_str(), nullptr, 0, KEEP_FILE, 0), -1);
  EXPECT_EQ(my_errno(), ENOENT);
}

TEST_F(PathTest, AccountLookups) {
  // The test is skipped when the current uid has no account record. Otherwise a lookup by name
  // must agree with the lookup by uid.
  PasswdValue me = my_getpwuid(getuid());
  if (me.pw_name.empty()) GTEST_SKIP() << "the current user has no account record";
  EXPECT_EQ(me.pw_uid, getuid());
  PasswdValue again = my_getpwnam(me.pw_name.c_str());
  EXPECT_EQ(again.pw_uid, me.pw_uid);
  EXPECT_EQ(again.pw_dir, me.pw_dir);
  // An unknown name gives a record with an empty pw_name.
  EXPECT_TRUE(my_getpwnam("no-such-user-trimwell").pw_name.empty());
}

TEST_F(PathTest, ArrayAppendStringUnique) {
  // The function returns false on success and true when full. With size 4, at most 3 strings fit
  // before the null terminator.
  const char *array[4] = {nullptr, nullptr, nullptr, nullptr};
  EXPECT_FALSE(array_append_string_unique("a", array, 4));
  EXPECT_FALSE(array_append_string_unique("b", array, 4));
  // An existing text moves to the end.
  std::string a_copy = "a";
  // Matching is by contents, so a different pointer to "a" still counts as a duplicate. The
  // duplicate moves to the end: [a,b] becomes [b,a].
  EXPECT_FALSE(array_append_string_unique(a_copy.c_str(), array, 4));
  EXPECT_STREQ(array[0], "b");
  EXPECT_STREQ(array[1], "a");
  EXPECT_EQ(array[2], nullptr);
  EXPECT_FALSE(array_append_string_unique("c", array, 4));
  EXPECT_EQ(array[3], nullptr);
  // The array is [b,a,c], so "d" has no room. "b" then only moves, giving [a,c,b].
  EXPECT_TRUE(array_append_string_unique("d", array, 4)) << "full";
  EXPECT_FALSE(array_append_string_unique("b", array, 4)) << "reorder fits";
  EXPECT_STREQ(array[0], "a");
  EXPECT_STREQ(array[1], "c");
  EXPECT_STREQ(array[2], "b");

  // The terminator is written anew even when what lies beyond is not null.
  const char *dirty[3] = {nullptr, "junk", nullptr};
  // After "x" is stored, the slot after it is set to null, overwriting "junk".
  EXPECT_FALSE(array_append_string_unique("x", dirty, 3));
  EXPECT_STREQ(dirty[0], "x");
  EXPECT_EQ(dirty[1], nullptr);
}

}  // namespace
