/*
 * Tests the runtime's descriptor layer. my_open, my_create and my_close keep a registry from
 * descriptor to file name, along with the global counters my_file_opened and my_file_total_opened.
 * Each failing call made with MF_REPORT hands exactly one message to the error hook, naming the
 * file and the OS error. A table-driven test pairs each call with the number and exact text it
 * should report, then repeats some calls without MF_REPORT to show they stay silent. Further tests
 * cover sync wait callbacks, the stat helpers and the open-file limit.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "my_sys.h"
#include "mysys_err.h"
#include "tests/mysys/runtime_test_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(MyOpen, RegistersNameUntilClose) {
  test_support::Temp_dir dir;
  std::string path = dir.file("a");
  // The counters are process-wide, so they are compared with values read before this test's open.
  ulong files = my_file_opened, total = my_file_total_opened;
  File fd = my_open(path.c_str(), O_CREAT | O_RDWR, MF_REPORT);
  ASSERT_GE(fd, 0);
  EXPECT_STREQ(my_filename(fd), path.c_str());
  EXPECT_EQ(my_file_opened, files + 1);
  EXPECT_EQ(my_file_total_opened, total + 1);

  EXPECT_EQ(my_close(fd, MF_REPORT), 0);
  // A closed number reads "<unopen fd>", while -1 and 1 << 20 fall outside the registry and read
  // "<fd out of range>".
  EXPECT_STREQ(my_filename(fd), "<unopen fd>");
  EXPECT_EQ(my_file_opened, files);
  // Both counters return to their earlier values after the close.
  EXPECT_EQ(my_file_total_opened, total);
  EXPECT_STREQ(my_filename(-1), "<fd out of range>");
  EXPECT_STREQ(my_filename(1 << 20), "<fd out of range>");
}

TEST(MyOpen, ReopenedDescriptorGetsNewName) {
  test_support::Temp_dir dir;
  ulong files = my_file_opened;
  File fd = my_open(dir.file("first").c_str(), O_CREAT | O_RDWR, 0);
  ASSERT_GE(fd, 0);
  // Registering a number that already has an entry replaces its name and counts a second open. The
  // two decrements below undo that extra count, so the close brings the counters back.
  file_info::RegisterFilename(fd, "second", file_info::OpenType::FILE_BY_OPEN);
  EXPECT_STREQ(my_filename(fd), "second");
  // Registering counts an open, as a fresh open of the number would.
  EXPECT_EQ(my_file_opened, files + 2);
  my_file_opened--;
  my_file_total_opened--;
  EXPECT_EQ(my_close(fd, 0), 0);
  EXPECT_EQ(my_file_opened, files);
  // A second removal of the same entry changes nothing.
  file_info::UnregisterFilename(fd);
  EXPECT_EQ(my_file_opened, files);
}

TEST(MyCreate, ModeAndRegistry) {
  test_support::Temp_dir dir;
  std::string path = dir.file("c");
  // umask(0) keeps the process mask from clearing bits, and the expected mode is 0600 limited by
  // the bits set in my_umask.
  mode_t saved = umask(0);
  File fd = my_create(path.c_str(), 0600, O_WRONLY, MF_REPORT);
  umask(saved);
  ASSERT_GE(fd, 0);
  EXPECT_STREQ(my_filename(fd), path.c_str());
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u & static_cast<mode_t>(my_umask));
  EXPECT_EQ(my_close(fd, 0), 0);
}

// Each failing call with the report flag, the message number it reports
// and the exact text.
TEST(FileMessages, FailuresNameTheFileAndTheOsError) {
  test_support::Temp_dir dir;
  std::string missing = dir.file("missing");
  std::string existing = dir.file("existing");
  ASSERT_TRUE(test_support::write_file(existing, "x"));
  // The ENOENT suffix is errno 2 and its libc text.
  const std::string enoent = "(OS errno 2 - No such file or directory)";

  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  // A pipe cannot seek or sync, and registering its read end gives those messages the known name
  // "the-pipe".
  file_info::RegisterFilename(pipe_fds[0], "the-pipe",
                              file_info::OpenType::FILE_BY_OPEN);

  // Every case must produce exactly one report, and with it the message number and full text.
  const struct {
    const char *what;
    std::function<void()> call;
    int nr;
    std::string text;
  } cases[] = {
      {"open",
       [&] { EXPECT_EQ(my_open(missing.c_str(), O_RDONLY, MF_REPORT), -1); },
       EE_FILENOTFOUND, "File '" + missing + "' not found " + enoent},
      {"open fatal flag",
       [&] { EXPECT_EQ(my_open(missing.c_str(), O_RDONLY, MF_FATAL), -1); },
       EE_FILENOTFOUND, "File '" + missing + "' not found " + enoent},
      {"create",
       [&] {
         // Creating inside a missing directory fails with ENOENT, and the message shows the full
         // path given.
         EXPECT_EQ(
             my_create((missing + "/x").c_str(), 0600, O_WRONLY, MF_REPORT),
             -1);
       },
       EE_CANTCREATEFILE,
       "Can't create/write to file '" + missing + "/x' " + enoent},
      {"stat",
       [&] {
         MY_STAT st;
         EXPECT_EQ(my_stat(missing.c_str(), &st, MF_REPORT), nullptr);
       },
       EE_STAT, "Can't get stat of '" + missing + "' " + enoent},
      {"delete", [&] { EXPECT_EQ(my_delete(missing.c_str(), MF_REPORT), -1); },
       EE_DELETE, "Error on delete of '" + missing + "' " + enoent},
      {"mkdir",
       [&] { EXPECT_EQ(my_mkdir(existing.c_str(), 0777, MF_REPORT), -1); },
       EE_CANT_MKDIR,
       "Can't create directory '" + existing + "' (OS errno 17 - " +
           runtime_test::error_text(EEXIST) + ")"},
      {"seek",
       [&] {
         // Seek and tell on the pipe both report EE_CANT_SEEK with errno 29.
         EXPECT_EQ(my_seek(pipe_fds[0], 0, SEEK_SET, MF_REPORT),
                   MY_FILEPOS_ERROR);
       },
       EE_CANT_SEEK,
       "Cannot seek in file 'the-pipe' (OS errno 29 - " +
           runtime_test::error_text(ESPIPE) + ")"},
      {"tell",
       [&] { EXPECT_EQ(my_tell(pipe_fds[0], MF_REPORT), MY_FILEPOS_ERROR); },
       EE_CANT_SEEK,
       "Cannot seek in file 'the-pipe' (OS errno 29 - " +
           runtime_test::error_text(ESPIPE) + ")"},
      {"sync", [&] { EXPECT_EQ(my_sync(pipe_fds[0], MF_REPORT), -1); }, EE_SYNC,
       "Can't sync file 'the-pipe' to disk (OS errno 22 - " +
           runtime_test::error_text(EINVAL) + ")"},
      {"dir", [&] { EXPECT_EQ(my_dir(missing.c_str(), MF_REPORT), nullptr); },
       EE_DIR, "Can't read dir of '" + missing + "' " + enoent},
      {"setwd", [&] { EXPECT_NE(my_setwd(missing.c_str(), MF_REPORT), 0); },
       EE_SETWD, "Can't change dir to '" + missing + "' " + enoent},
      {"readlink",
       [&] {
         char to[FN_REFLEN];
         // readlink, symlink and realpath messages write "(Error N - ...)" instead of "(OS errno N
         // - ...)".
         EXPECT_EQ(my_readlink(to, missing.c_str(), MF_REPORT), -1);
       },
       EE_CANT_READLINK,
       "Can't read value for symlink '" + missing + "' (Error 2 - " +
           runtime_test::error_text(ENOENT) + ")"},
      {"symlink",
       [&] {
         // The link name already exists, so the call fails with errno 17.
         EXPECT_EQ(my_symlink("target", existing.c_str(), MF_REPORT), -1);
       },
       EE_CANT_SYMLINK,
       "Can't create symlink '" + existing +
           "' pointing at 'target' (Error 17 - " +
           runtime_test::error_text(EEXIST) + ")"},
      {"realpath",
       [&] {
         char to[FN_REFLEN];
         // A missing parent makes realpath fail with ENOENT.
         EXPECT_EQ(my_realpath(to, (missing + "/y").c_str(), MF_REPORT), -1);
       },
       EE_REALPATH,
       "Error on realpath() on '" + missing + "/y' (Error 2 - " +
           runtime_test::error_text(ENOENT) + ")"},
  };
  for (const auto &c : cases) {
    // Each case gets a new capture object, so the count covers only that one call. SCOPED_TRACE
    // labels any failure with the case name.
    SCOPED_TRACE(c.what);
    runtime_test::Error_capture errors;
    c.call();
    ASSERT_EQ(errors.reported().size(), 1u);
    EXPECT_EQ(errors.reported()[0].nr, static_cast<uint>(c.nr));
    EXPECT_EQ(errors.reported()[0].text, c.text);
  }
  // Without the report flag the same failures stay silent.
  {
    runtime_test::Error_capture errors;
    MY_STAT st;
    EXPECT_EQ(my_open(missing.c_str(), O_RDONLY, 0), -1);
    EXPECT_EQ(my_errno(), ENOENT);
    EXPECT_EQ(my_stat(missing.c_str(), &st, 0), nullptr);
    // On this seek MF_FATAL alone reports nothing, unlike the open case in the table.
    EXPECT_EQ(my_seek(pipe_fds[0], 0, SEEK_SET, MF_FATAL), MY_FILEPOS_ERROR);
    EXPECT_EQ(my_sync(pipe_fds[0], 0), -1);
    EXPECT_TRUE(errors.reported().empty());
  }
  // A descriptor that cannot be synced is no error when the caller says so.
  EXPECT_EQ(my_sync(pipe_fds[0], MF_WAIT_ON_FULL | MF_REPORT), 0);

  // my_close also removes the read end's registry entry, while the write end was never registered
  // and gets a plain close.
  EXPECT_EQ(my_close(pipe_fds[0], 0), 0);
  close(pipe_fds[1]);
}

TEST(FileMessages, CloseFailureNamesTheRegisteredFile) {
  test_support::Temp_dir dir;
  std::string path = dir.file("closing");
  File fd = my_open(path.c_str(), O_CREAT | O_RDWR, 0);
  ASSERT_GE(fd, 0);
  ulong files = my_file_opened;
  // Closed behind the runtime's back: my_close still names the file, and
  // the registry forgets it.
  close(fd);
  runtime_test::Error_capture errors;
  EXPECT_EQ(my_close(fd, MF_REPORT), -1);
  // my_close fails with EBADF, but the message still names the registered file.
  EXPECT_EQ(my_errno(), EBADF);
  ASSERT_EQ(errors.reported().size(), 1u);
  EXPECT_EQ(errors.reported()[0].nr, unsigned{EE_BADCLOSE});
  EXPECT_EQ(
      errors.reported()[0].text,
      "Error on close of '" + path + "' (OS errno 9 - Bad file descriptor)");
  // The entry is removed and counted as closed even though the close failed.
  EXPECT_EQ(my_file_opened, files - 1);
  EXPECT_STREQ(my_filename(fd), "<unopen fd>");
}

TEST(MySync, CallsWaitCallbacks) {
  static int before = 0, after = 0;
  test_support::Temp_dir dir;
  File fd = my_open(dir.file("s").c_str(), O_CREAT | O_RDWR, 0);
  ASSERT_GE(fd, 0);
  // A lambda without captures converts to a function pointer, which is why the counters are
  // static. The callbacks run around both the good sync and the failing my_sync(-1), but not after
  // they are cleared, so each ends at 2.
  thr_set_sync_wait_callback([] { before++; }, [] { after++; });
  EXPECT_EQ(my_sync(fd, MF_REPORT), 0);
  EXPECT_EQ(my_sync(-1, 0), -1);
  thr_set_sync_wait_callback(nullptr, nullptr);
  EXPECT_EQ(my_sync(fd, 0), 0);
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 2);
  my_close(fd, 0);
}

TEST(MyStat, FillsCallersArea) {
  test_support::Temp_dir dir;
  std::string path = dir.file("st");
  ASSERT_TRUE(test_support::write_file(path, "12345"));
  MY_STAT st;
  // On success my_stat returns the caller's buffer, and once the file is deleted it returns null.
  EXPECT_EQ(my_stat(path.c_str(), &st, 0), &st);
  EXPECT_EQ(st.st_size, 5);
  File fd = my_open(path.c_str(), O_RDONLY, 0);
  MY_STAT fst;
  EXPECT_EQ(my_fstat(fd, &fst), 0);
  EXPECT_EQ(fst.st_ino, st.st_ino);
  my_close(fd, 0);
  EXPECT_EQ(my_delete(path.c_str(), 0), 0);
  EXPECT_EQ(my_stat(path.c_str(), &st, 0), nullptr);
}

TEST(MySetMaxOpenFiles, NeverLowersTheLimit) {
  // Passing 0 returns the current limit, and asking for a lower 16 returns that same value
  // unchanged.
  uint current = my_set_max_open_files(0);
  EXPECT_GT(current, 0u);
  EXPECT_EQ(my_set_max_open_files(16), current);
}

}  // namespace
