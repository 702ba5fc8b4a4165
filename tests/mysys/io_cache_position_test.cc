/*
 * Tests line reading, explicit refills, copying a cache to a stdio stream and file-length queries
 * on IO_CACHE. open_reader writes content to a temporary file and puts an 8192-byte read cache
 * over it by default. TearDown ends the cache only when a buffer is set and closes the descriptor
 * only when it is valid. GetsReturnsLines calls TearDown between cases to reuse the fixture.
 */
#include <fcntl.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "my_io_cache.h"
#include "my_sys.h"
#include "tests/support/io_cache_files.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::pattern_bytes;

class IoCachePositionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  void TearDown() override {
    if (m_cache.buffer != nullptr) end_io_cache(&m_cache);
    if (m_fd >= 0) my_close(m_fd, 0);
  }
  void open_reader(const std::string &content, size_t cachesize = 8192) {
    const std::string name = m_dir.file("pos");
    ASSERT_TRUE(test_support::write_file(name, content));
    m_fd = my_open(name.c_str(), O_RDWR, 0);
    ASSERT_GE(m_fd, 0);
    ASSERT_EQ(init_io_cache(&m_cache, m_fd, cachesize, READ_CACHE, 0, false, 0), 0);
  }
  test_support::Temp_dir m_dir;
  IO_CACHE m_cache;
  File m_fd = -1;
};

// my_b_gets copies at most max_length - 1 characters per call: with a limit of 4, "abcdefg\n"
// comes back as "abc", "def" and "g\n". It returns 0 at the end, and also for a final piece with
// no newline, as "ab" shows.
TEST_F(IoCachePositionTest, GetsReturnsLines) {
  struct Case {
    const char *what;
    std::string content;
    size_t max_length;
    std::vector<std::string> lines;  // "" stands for a result of 0
  } cases[] = {
      {"no newline before the end", "ab", 100, {""}},
      {"one line", "ab\n", 100, {"ab\n", ""}},
      {"two lines", "line1\nline2\n", 100, {"line1\n", "line2\n", ""}},
      {"cut at max_length - 1", "abcdefg\n", 4, {"abc", "def", "g\n", ""}},
      {"empty lines", "\n\n", 10, {"\n", "\n", ""}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    // Resetting m_fd stops a later TearDown from closing the old descriptor a second time.
    m_fd = -1;
    open_reader(c.content);
    for (const std::string &line : c.lines) {
      char to[128];
      EXPECT_EQ(my_b_gets(&m_cache, to, c.max_length), line.size());
      // An expected 0 leaves the target undefined, so only non-empty lines are compared.
      if (!line.empty()) {
        EXPECT_STREQ(to, line.c_str());
      }
    }
  }
}

// The 9001-byte line is longer than the 8192-byte buffer, so my_b_gets must carry on across a
// refill. The closing "tail" has no newline and yields 0.
TEST_F(IoCachePositionTest, GetsAcrossRefills) {
  std::string line(9000, 'q');
  line += '\n';
  open_reader("x\n" + line + "tail");
  std::string to(10000, '\0');
  EXPECT_EQ(my_b_gets(&m_cache, &to[0], to.size()), 2u);
  EXPECT_EQ(my_b_gets(&m_cache, &to[0], to.size()), line.size());
  EXPECT_EQ(std::string(to.c_str()), line);
  EXPECT_EQ(my_b_gets(&m_cache, &to[0], to.size()), 0u);
}

TEST_F(IoCachePositionTest, FillReadsTheNextBlock) {
  const std::string content = pattern_bytes(10000);
  open_reader(content);
  // The first fill takes a full buffer, and the second takes the remaining 1808 bytes starting at
  // file offset 8192. The third finds nothing and sets no error.
  EXPECT_EQ(my_b_fill(&m_cache), 8192u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(m_cache.read_pos), 8192),
            content.substr(0, 8192));
  EXPECT_EQ(my_b_fill(&m_cache), 10000u - 8192);
  EXPECT_EQ(m_cache.pos_in_file, 8192u);
  EXPECT_EQ(my_b_fill(&m_cache), 0u);
  EXPECT_EQ(m_cache.error, 0);
}

TEST_F(IoCachePositionTest, FillAfterSeekEndsOnUnitBoundary) {
  open_reader(pattern_bytes(20000));
  my_b_seek(&m_cache, 5000);
  // After seeking to 5000, the fill stops at a 4096 boundary: 5000 % 4096 = 904, so it reads 8192
  // - 904 = 7288 bytes, ending at 12288.
  EXPECT_EQ(my_b_fill(&m_cache), 8192u - (5000 % 4096));
  EXPECT_EQ(*m_cache.read_pos, test_support::pattern_byte(5000));
}

TEST_F(IoCachePositionTest, CopyToFile) {
  IO_CACHE cache;
  ASSERT_FALSE(open_cached_file(&cache, m_dir.path().c_str(), "cp", 8192, 0));
  const std::string content = pattern_bytes(30000);
  // 30000 bytes exceed the 8192-byte buffer, so part of the data has left the buffer before the
  // copy.
  ASSERT_EQ(my_b_write(&cache, reinterpret_cast<const uchar *>(content.data()), content.size()), 0);
  FILE *out = tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(my_b_copy_to_file(&cache, out));
  fflush(out);
  rewind(out);
  // One spare byte lets fread show that nothing beyond the content was copied.
  std::string copied(content.size() + 1, '\0');
  EXPECT_EQ(fread(&copied[0], 1, copied.size(), out), content.size());
  copied.resize(content.size());
  EXPECT_TRUE(copied == content);
  fclose(out);
  close_cached_file(&cache);
}

TEST_F(IoCachePositionTest, CopyToFileFromMemoryOnlyCache) {
  IO_CACHE cache;
  ASSERT_FALSE(open_cached_file(&cache, m_dir.path().c_str(), "cp", 8192, 0));
  ASSERT_EQ(my_b_printf(&cache, "short %d", 1), 7u);
  FILE *out = tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(my_b_copy_to_file(&cache, out));
  EXPECT_EQ(cache.file, -1) << "no file was needed";
  rewind(out);
  char got[16] = {0};
  EXPECT_EQ(fread(got, 1, sizeof(got), out), 7u);
  EXPECT_STREQ(got, "short 1");
  fclose(out);
  close_cached_file(&cache);
}

TEST_F(IoCachePositionTest, FileLength) {
  open_reader(pattern_bytes(12345));
  EXPECT_EQ(my_b_filelength(&m_cache), 12345u);
  // my_b_filelength leaves seek_not_done set, and the next read still starts at position 0.
  EXPECT_TRUE(m_cache.seek_not_done);
  uchar byte;
  ASSERT_EQ(my_b_read(&m_cache, &byte, 1), 0) << "reads still start right";
  EXPECT_EQ(byte, test_support::pattern_byte(0));

  IO_CACHE writer;
  // The writer shares the descriptor and starts at the old end. Its length includes the 3 bytes
  // just written: 12345 + 3.
  ASSERT_EQ(init_io_cache(&writer, m_fd, 8192, WRITE_CACHE, 12345, false, 0), 0);
  ASSERT_EQ(my_b_write(&writer, reinterpret_cast<const uchar *>("abc"), 3), 0);
  EXPECT_EQ(my_b_filelength(&writer), 12348u);
  end_io_cache(&writer);
}

}  // namespace
