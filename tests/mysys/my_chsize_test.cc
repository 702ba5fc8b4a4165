/*
 * Checks my_chsize on a small file that the fixture opens read-write with the ten digits
 * "0123456789". Each resize is followed by a read of the whole file, and growth is filled with the
 * byte the caller passes. The last test uses a read-only descriptor to show that failures report
 * EE_CANT_CHSIZE only when MF_REPORT is set.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "my_sys.h"
#include "mysys_err.h"
#include "tests/mysys/runtime_test_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

class MyChsizeTest : public runtime_test::Small_file_test {
 protected:
  // O_RDWR lets the tests both resize and write through m_fd, and each test reads the file back
  // through m_path.
  MyChsizeTest() : Small_file_test("data", "0123456789", O_RDWR) {}
};

// All steps act on one file, so each starts from the size the step before it left. The repeated 4
// checks a call that changes nothing, 4 to 7 appends three 'x' after "0123", and 0 empties the
// file.
TEST_F(MyChsizeTest, ShrinksGrowsAndKeepsSize) {
  const struct {
    my_off_t length;
    std::string contents;
  } steps[] = {
      {10, "0123456789"},
      {4, "0123"},
      {4, "0123"},
      {7, "0123xxx"},
      {0, ""},
      // More than one piece of filler.
      {4096 * 2 + 5, std::string(4096 * 2 + 5, 'x')},
      {4096, std::string(4096, 'x')},
  };
  for (const auto &s : steps) {
    EXPECT_FALSE(my_chsize(m_fd, s.length, 'x', MF_REPORT)) << s.length;
    EXPECT_EQ(test_support::read_file(m_path), s.contents) << s.length;
  }
}

TEST_F(MyChsizeTest, WritingAfterShrinkGoesWhereTheCallerSeeks) {
  // The cut of a binary log is followed by a write at the new end.
  ASSERT_FALSE(my_chsize(m_fd, 6, 0, MF_REPORT));
  // The end of the file must be the new size 6, so the write that follows lands right after
  // "012345".
  ASSERT_EQ(my_seek(m_fd, 0, SEEK_END, 0), 6u);
  const uchar tail[] = "AB";
  // With MF_ALL_OR_FAIL a complete write returns 0 rather than the byte count.
  ASSERT_EQ(my_write(m_fd, tail, 2, MF_ALL_OR_FAIL), 0u);
  EXPECT_EQ(test_support::read_file(m_path), "012345AB");
}

TEST_F(MyChsizeTest, FailureReportsMessage14) {
  File ro = my_open(m_path.c_str(), O_RDONLY, 0);
  ASSERT_GE(ro, 0);
  runtime_test::Error_capture errors;
  // Without MF_REPORT the call still fails but reports nothing.
  EXPECT_TRUE(my_chsize(ro, 20, 0, 0));
  EXPECT_TRUE(errors.reported().empty());
  // The shrink is expected to report errno 22 and the growth errno 9, as the two texts below show.
  EXPECT_TRUE(my_chsize(ro, 2, 0, MF_REPORT));
  EXPECT_TRUE(my_chsize(ro, 20, 0, MF_REPORT));
  ASSERT_EQ(errors.reported().size(), 2u);
  EXPECT_EQ(errors.reported()[0].nr, unsigned{EE_CANT_CHSIZE});
  EXPECT_EQ(errors.reported()[0].text,
            "Can't change size of file (OS errno 22 - " +
                runtime_test::error_text(EINVAL) + ")");
  EXPECT_EQ(errors.reported()[1].text,
            "Can't change size of file (OS errno 9 - Bad file descriptor)");
  my_close(ro, 0);
  // Neither failed call touched the file.
  EXPECT_EQ(test_support::read_file(m_path), "0123456789");
}

}  // namespace
