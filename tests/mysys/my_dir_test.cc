/*
 * Tests directory listing, symlink helpers, working-directory tracking and path checks. my_dir
 * returns an entry array that must be freed with my_dirend, and its flags decide the order of the
 * entries and whether each one carries stat data. WorkingDirTest saves both the process working
 * directory and the runtime's global curr_dir buffer, so a test that changes either one does not
 * affect later tests.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "my_sys.h"
#include "tests/support/temp_dir.h"

namespace {

// Keeps the listing order, so callers can check order as well as names.
std::vector<std::string> names_of(const MY_DIR *dir) {
  std::vector<std::string> names;
  for (uint i = 0; i < dir->number_off_files; i++)
    names.push_back(dir->dir_entry[i].name);
  return names;
}

TEST(MyDir, ListsSortedUnlessAskedNot) {
  test_support::Temp_dir dir;
  for (const char *name : {"b", "a", "c"})
    ASSERT_TRUE(test_support::write_file(dir.file(name), name));
  // With no flags the entries, "." and ".." included, are expected sorted, and no entry carries
  // stat data.
  MY_DIR *listing = my_dir(dir.path().c_str(), 0);
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(names_of(listing),
            (std::vector<std::string>{".", "..", "a", "b", "c"}));
  EXPECT_EQ(listing->dir_entry[2].mystat, nullptr);
  my_dirend(listing);

  // This listing has no promised order, so the names are sorted before they are compared. A
  // trailing slash on the path is accepted too.
  listing = my_dir((dir.path() + "/").c_str(), MF_UNTIL_DONE);
  ASSERT_NE(listing, nullptr);
  std::vector<std::string> names = names_of(listing);
  EXPECT_EQ(names.size(), 5u);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a", "b", "c"}));
  my_dirend(listing);
  // my_dirend is expected to take null without effect.
  my_dirend(nullptr);
}

TEST(MyDir, WantStatSkipsWhatOwnerCannotRead) {
  test_support::Temp_dir dir;
  ASSERT_TRUE(test_support::write_file(dir.file("readable"), "12"));
  ASSERT_TRUE(test_support::write_file(dir.file("hidden"), "x"));
  // Mode 0200 leaves the owner unable to read, and with MF_WANT_STAT such an entry is dropped from
  // the listing rather than listed without stat data.
  ASSERT_EQ(chmod(dir.file("hidden").c_str(), 0200), 0);
  MY_DIR *listing = my_dir(dir.path().c_str(), MF_WANT_STAT);
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(names_of(listing),
            (std::vector<std::string>{".", "..", "readable"}));
  ASSERT_NE(listing->dir_entry[2].mystat, nullptr);
  // The size 2 matches the "12" written above.
  EXPECT_EQ(listing->dir_entry[2].mystat->st_size, 2);
  my_dirend(listing);
}

TEST(MyDir, GrowsPastFirstEntryArray) {
  test_support::Temp_dir dir;
  // 250 files plus "." and ".." give 252 entries, more than the first entry array holds.
  // Zero-padded names make sorted order equal creation order, which puts f000 at index 2 and f249
  // at index 251.
  for (int i = 0; i < 250; i++) {
    char name[16];
    snprintf(name, sizeof(name), "f%03d", i);
    ASSERT_TRUE(test_support::write_file(dir.file(name), ""));
  }
  MY_DIR *listing = my_dir(dir.path().c_str(), MF_WANT_STAT);
  ASSERT_NE(listing, nullptr);
  ASSERT_EQ(listing->number_off_files, 252u);
  EXPECT_STREQ(listing->dir_entry[2].name, "f000");
  EXPECT_STREQ(listing->dir_entry[251].name, "f249");
  my_dirend(listing);
}

TEST(MyLinks, ReadlinkSymlinkAndIdentity) {
  test_support::Temp_dir dir;
  std::string file = dir.file("file");
  std::string link = dir.file("link");
  ASSERT_TRUE(test_support::write_file(file, "x"));
  EXPECT_EQ(my_symlink(file.c_str(), link.c_str(), 0), 0);

  char to[FN_REFLEN];
  EXPECT_EQ(my_readlink(to, link.c_str(), 0), 0);
  EXPECT_EQ(std::string(to), file);
  // Not a link: the name stands for itself.
  EXPECT_EQ(my_readlink(to, file.c_str(), MF_REPORT), 1);
  EXPECT_EQ(std::string(to), file);

  ST_FILE_ID id;
  // The id is filled from the link, and a descriptor opened through the link must match it.
  EXPECT_TRUE(my_is_symlink(link.c_str(), &id));
  EXPECT_FALSE(my_is_symlink(file.c_str(), &id));
  File fd = my_open(link.c_str(), O_RDONLY, 0);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(my_is_same_file(fd, &id));
  ST_FILE_ID other;
  // other comes from the directory, which is not a link, so fd must not match it.
  EXPECT_FALSE(my_is_symlink(dir.path().c_str(), &other));
  EXPECT_FALSE(my_is_same_file(fd, &other));
  my_close(fd, 0);

  EXPECT_EQ(my_realpath(to, link.c_str(), 0), 0);
  char expected[PATH_MAX];
  // libc's realpath gives the expected value because the temporary directory's own path may itself
  // go through links.
  ASSERT_NE(realpath(file.c_str(), expected), nullptr);
  EXPECT_STREQ(to, expected);
}

class WorkingDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(m_saved_cwd, sizeof(m_saved_cwd)), nullptr);
    // curr_dir is global runtime state, so it is copied here and put back in TearDown.
    strcpy(m_saved_curr_dir, curr_dir);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(m_saved_cwd), 0);
    strcpy(curr_dir, m_saved_curr_dir);
  }
  char m_saved_cwd[PATH_MAX];
  char m_saved_curr_dir[FN_REFLEN];
};

TEST_F(WorkingDirTest, GetwdAddsSlashAndRemembers) {
  // Emptying curr_dir makes my_getwd ask the OS. Buffer sizes 0 and 1 are refused with -1.
  curr_dir[0] = '\0';
  char buf[FN_REFLEN];
  EXPECT_EQ(my_getwd(buf, 0, 0), -1);
  EXPECT_EQ(my_getwd(buf, 1, 0), -1);
  // The result gains a trailing "/" and is stored in curr_dir.
  ASSERT_EQ(my_getwd(buf, sizeof(buf), 0), 0);
  EXPECT_EQ(std::string(buf), std::string(m_saved_cwd) + "/");
  EXPECT_STREQ(curr_dir, buf);
  // Known now: a short buffer gets a cut copy.
  char small[4];
  // A 4-byte buffer gets the first 3 characters and the terminator, and the call still succeeds.
  EXPECT_EQ(my_getwd(small, sizeof(small), 0), 0);
  EXPECT_EQ(std::string(small), std::string(buf).substr(0, 3));
}

TEST_F(WorkingDirTest, SetwdRemembersOnlyAbsoluteDirectories) {
  test_support::Temp_dir dir;
  ASSERT_EQ(my_setwd(dir.path().c_str(), MF_REPORT), 0);
  EXPECT_EQ(std::string(curr_dir), dir.path() + "/");
  char buf[FN_REFLEN];
  ASSERT_EQ(my_getwd(buf, sizeof(buf), 0), 0);
  EXPECT_EQ(std::string(buf), dir.path() + "/");

  ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0700), 0);
  // A relative target changes directory but leaves curr_dir empty, while an empty name leaves "/"
  // in it.
  ASSERT_EQ(my_setwd("sub", MF_REPORT), 0);
  EXPECT_STREQ(curr_dir, "");
  ASSERT_EQ(my_setwd("", MF_REPORT), 0);
  EXPECT_STREQ(curr_dir, "/");
}

TEST(PathPredicates, HardPathsAndSlashes) {
  // Only the name that starts with "/" counts as a hard path, and has_path checks for a slash
  // anywhere in the name.
  EXPECT_TRUE(test_if_hard_path("/abs"));
  EXPECT_FALSE(test_if_hard_path("rel/x"));
  EXPECT_FALSE(test_if_hard_path(""));
  EXPECT_TRUE(has_path("a/b"));
  EXPECT_FALSE(has_path("ab"));
}

}  // namespace
