/*
 * Tests the stream layer. my_fopen turns open flags into a stdio mode, registers the stream's
 * descriptor under the file name and counts it in my_stream_opened, and my_fclose undoes both.
 * my_fdopen moves an already registered descriptor over to the stream count. my_fread and
 * my_fwrite use the MF_ flags to decide whether a short transfer is an error and whether it gets
 * reported.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "my_sys.h"
#include "mysys_err.h"
#include "tests/mysys/runtime_test_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(MyFopen, ModeFollowsOpenFlags) {
  test_support::Temp_dir dir;
  std::string path = dir.file("s");
  ASSERT_TRUE(test_support::write_file(path, "old"));
  // The cases share one file, each starting from the last content. Append modes add at the end,
  // O_RDWR overwrites "old" from the start, and O_WRONLY and O_TRUNC empty the file first.
  const struct {
    int flags;
    const char *write;
    std::string after;
  } cases[] = {
      {O_WRONLY | O_APPEND, "+a", "old+a"}, {O_RDWR, "R", "Rld+a"},
      {O_RDWR | O_APPEND, "!", "Rld+a!"},   {O_WRONLY, "w", "w"},
      {O_RDWR | O_TRUNC, "t", "t"},
  };
  for (const auto &c : cases) {
    FILE *f = my_fopen(path.c_str(), c.flags, MF_REPORT);
    ASSERT_NE(f, nullptr) << c.write;
    EXPECT_STREQ(my_filename(my_fileno(f)), path.c_str());
    // With MF_ALL_OR_FAIL a complete write returns 0.
    EXPECT_EQ(my_fwrite(f, reinterpret_cast<const uchar *>(c.write),
                        strlen(c.write), MF_ALL_OR_FAIL),
              0u);
    EXPECT_EQ(my_fclose(f, MF_REPORT), 0);
    EXPECT_EQ(test_support::read_file(path), c.after) << c.write;
  }
}

TEST(MyFopen, StreamsAreCountedApart) {
  test_support::Temp_dir dir;
  std::string path = dir.file("c");
  ulong files = my_file_opened, streams = my_stream_opened,
        total = my_file_total_opened;
  FILE *f = my_fopen(path.c_str(), O_WRONLY, 0);
  ASSERT_NE(f, nullptr);
  // A stream raises my_stream_opened and the total, not my_file_opened.
  EXPECT_EQ(my_stream_opened, streams + 1);
  EXPECT_EQ(my_file_total_opened, total + 1);
  EXPECT_EQ(my_fclose(f, 0), 0);

  // A registered descriptor turned into a stream moves to the streams.
  File fd = my_open(path.c_str(), O_RDONLY, 0);
  ASSERT_GE(fd, 0);
  // my_fdopen moves the entry from the file count to the stream count, so the total stays one
  // above its starting value.
  FILE *g = my_fdopen(fd, path.c_str(), O_RDONLY, MF_REPORT);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(my_file_opened, files);
  EXPECT_EQ(my_stream_opened, streams + 1);
  EXPECT_EQ(my_file_total_opened, total + 1);
  EXPECT_EQ(my_fclose(g, 0), 0);
  EXPECT_EQ(my_file_opened, files);
  EXPECT_EQ(my_stream_opened, streams);
  EXPECT_EQ(my_file_total_opened, total);
}

TEST(MyFopen, FailuresReportTheRightMessage) {
  test_support::Temp_dir dir;
  std::string missing = dir.file("missing");
  runtime_test::Error_capture errors;
  EXPECT_EQ(my_fopen(missing.c_str(), O_RDONLY, MF_REPORT), nullptr);
  // A write-only open under a missing directory is reported as a failed create, and descriptor -1
  // gives EE_CANT_OPEN_STREAM with EBADF.
  EXPECT_EQ(my_fopen((missing + "/x").c_str(), O_WRONLY, MF_FATAL), nullptr);
  EXPECT_EQ(my_fdopen(-1, "bad", O_RDONLY, MF_REPORT), nullptr);
  ASSERT_EQ(errors.reported().size(), 3u);
  EXPECT_EQ(errors.reported()[0].nr, unsigned{EE_FILENOTFOUND});
  EXPECT_EQ(errors.reported()[1].nr, unsigned{EE_CANTCREATEFILE});
  EXPECT_EQ(errors.reported()[1].text,
            "Can't create/write to file '" + missing +
                "/x' (OS errno 2 - No such file or directory)");
  EXPECT_EQ(errors.reported()[2].nr, unsigned{EE_CANT_OPEN_STREAM});
  EXPECT_EQ(errors.reported()[2].text,
            "Can't open stream from handle (OS errno 9 - Bad file "
            "descriptor)");
}

TEST(MyFread, ShortReadByFlags) {
  test_support::Temp_dir dir;
  std::string path = dir.file("r");
  ASSERT_TRUE(test_support::write_file(path, "abcd"));
  runtime_test::Error_capture errors;
  // The test asks for 10 bytes from a 4-byte file. With no flags or only MF_REPORT the 4 bytes
  // read are returned. MF_ALL_OR_FAIL turns the short read into MY_FILE_ERROR silently, and
  // MF_ALL_OR_REPORT also reports one message.
  const struct {
    myf flags;
    size_t result;
    size_t reports;
  } cases[] = {{0, 4, 0},
               {MF_ALL_OR_FAIL, MY_FILE_ERROR, 0},
               {MF_ALL_OR_REPORT, MY_FILE_ERROR, 1},
               {MF_REPORT, 4, 0}};
  for (const auto &c : cases) {
    errors.clear();
    FILE *f = my_fopen(path.c_str(), O_RDONLY, 0);
    uchar buf[10];
    EXPECT_EQ(my_fread(f, buf, sizeof(buf), c.flags), c.result) << c.flags;
    EXPECT_EQ(errors.reported().size(), c.reports) << c.flags;
    // From offset 1, exactly 3 bytes remain, so the read is complete, returns 0 and leaves the
    // position at 4.
    EXPECT_EQ(my_fseek(f, 1, SEEK_SET), 1u);
    EXPECT_EQ(my_fread(f, buf, 3, MF_ALL_OR_FAIL), 0u);
    EXPECT_EQ(my_ftell(f), 4u);
    my_fclose(f, 0);
  }
}

TEST(MyFwrite, FailureOnReadOnlyStream) {
  test_support::Temp_dir dir;
  std::string path = dir.file("ro");
  ASSERT_TRUE(test_support::write_file(path, "x"));
  FILE *f = my_fopen(path.c_str(), O_RDONLY, 0);
  ASSERT_NE(f, nullptr);
  runtime_test::Error_capture errors;
  const uchar data[] = "abc";
  // Writing to a stream opened read-only fails and reports EE_WRITE.
  EXPECT_EQ(my_fwrite(f, data, 3, MF_ALL_OR_REPORT), MY_FILE_ERROR);
  ASSERT_EQ(errors.reported().size(), 1u);
  EXPECT_EQ(errors.reported()[0].nr, unsigned{EE_WRITE});
  my_fclose(f, 0);
}

}  // namespace
