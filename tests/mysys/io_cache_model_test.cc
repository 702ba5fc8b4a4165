#include <fcntl.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "my_io_cache.h"
#include "my_sys.h"
#include "tests/support/io_cache_files.h"
#include "tests/support/temp_dir.h"

// Caches driven by a random mix of transfers, seeks and position queries,
// checked step by step against a plain model of the file: the binary-log
// reader and writer rely on exactly these calls, in every mix of sizes that
// buffer refills, flushes, direct transfers and the end of the file produce.

namespace {

using test_support::pattern_bytes;

struct Model_case {
  size_t file_size;
  size_t cache_size;  // 0: the default size
  my_off_t start;     // where the cache starts reading
};

// The bytes of content from pos on, at most count of them.
std::string slice(const std::string &content, my_off_t pos, size_t count) {
  if (pos >= content.size()) return std::string();
  return content.substr(static_cast<size_t>(pos), count);
}

class IoCacheModel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  void TearDown() override { close_all(); }
  void close_all() {
    if (m_cache.buffer != nullptr) end_io_cache(&m_cache);
    m_cache = IO_CACHE();
    if (m_fd >= 0) my_close(m_fd, 0);
    m_fd = -1;
  }
  void run_model(const Model_case &c);

  test_support::Temp_dir m_dir;
  IO_CACHE m_cache;
  File m_fd = -1;
};

void IoCacheModel::run_model(const Model_case &c) {
  const std::string path = m_dir.file("model" + std::to_string(c.file_size));
  const std::string content = pattern_bytes(c.file_size);
  ASSERT_TRUE(test_support::write_file(path, content));
  m_fd = my_open(path.c_str(), O_RDONLY, MF_REPORT);
  ASSERT_GE(m_fd, 0);

  IO_CACHE &cache = m_cache;
  ASSERT_EQ(init_io_cache(&cache, m_fd, c.cache_size, READ_CACHE, c.start, false,
                          MF_REPORT),
            0);
  std::mt19937 rng(static_cast<unsigned>(c.file_size + c.cache_size));
  my_off_t pos = c.start;
  std::string got;
  for (int step = 0; step < 600; step++) {
    SCOPED_TRACE("step " + std::to_string(step) + " at " + std::to_string(pos));
    ASSERT_EQ(my_b_tell(&cache), pos);
    const unsigned op = rng() % 10;
    if (op < 6) {
      // Mostly event-sized reads, sometimes reads across several buffers.
      const size_t count =
          rng() % 4 == 0 ? rng() % 40000 : static_cast<size_t>(rng() % 300);
      got.assign(count, '\0');
      const int res =
          my_b_read(&cache, reinterpret_cast<uchar *>(&got[0]), count);
      const size_t available =
          pos < content.size() ? content.size() - static_cast<size_t>(pos) : 0;
      if (count <= available) {
        ASSERT_EQ(res, 0) << "reading " << count;
        ASSERT_EQ(got, slice(content, pos, count));
        pos += count;
      } else {
        ASSERT_EQ(res, 1) << "reading " << count << " of " << available;
        ASSERT_EQ(cache.error, static_cast<int>(available));
        ASSERT_EQ(got.substr(0, available), slice(content, pos, available));
        // After a short read the caller sets the position it wants.
        pos = rng() % (content.size() + 1);
        my_b_seek(&cache, pos);
      }
    } else if (op < 8) {
      // Seeks stay mostly near the current position, as a reader's do.
      if (rng() % 2 == 0) {
        const my_off_t back = rng() % 10000;
        pos = back > pos ? 0 : pos - back;
        pos += rng() % 10000;
      } else {
        pos = rng() % (content.size() + 100);
      }
      my_b_seek(&cache, pos);
    } else {
      const int byte = my_b_get(&cache);
      if (pos < content.size()) {
        ASSERT_EQ(byte, static_cast<uchar>(content[static_cast<size_t>(pos)]));
        pos++;
      } else {
        ASSERT_EQ(byte, my_b_EOF);
        my_b_seek(&cache, pos);
      }
    }
  }
}

TEST_F(IoCacheModel, AgreesWithTheFile) {
  const Model_case cases[] = {
      {0, 8192, 0},         {100, 0, 0},          {8191, 8192, 0},
      {8192, 8192, 0},      {50000, 8192, 0},     {50000, 8192, 4},
      {50000, 0, 1000},     {131072, 16384, 0},   {70001, 8192, 70001},
  };
  for (const Model_case &c : cases) {
    SCOPED_TRACE("file " + std::to_string(c.file_size) + ", cache " +
                 std::to_string(c.cache_size) + ", start " +
                 std::to_string(c.start));
    ASSERT_NO_FATAL_FAILURE(run_model(c));
    close_all();
  }
}

// The same for a write cache opened at an offset of an existing file, as the
// cut-and-append of a binary log opens one: random writes and seeks, then
// the file must hold exactly what a plain byte array would.
TEST_F(IoCacheModel, WriteCacheAgreesWithAByteArray) {
  const struct {
    size_t file_size;
    size_t cache_size;
    my_off_t start;
  } cases[] = {{0, 8192, 0}, {1000, 8192, 123}, {20000, 0, 20000},
               {70000, 16384, 4095}};
  for (const auto &c : cases) {
    SCOPED_TRACE("file " + std::to_string(c.file_size) + ", start " +
                 std::to_string(c.start));
    const std::string path = m_dir.file("w" + std::to_string(c.file_size));
    std::string expected = pattern_bytes(c.file_size);
    ASSERT_TRUE(test_support::write_file(path, expected));
    m_fd = my_open(path.c_str(), O_RDWR, MF_REPORT);
    ASSERT_GE(m_fd, 0);
    ASSERT_EQ(init_io_cache(&m_cache, m_fd, c.cache_size, WRITE_CACHE, c.start,
                            false, MF_REPORT),
              0);
    std::mt19937 rng(static_cast<unsigned>(c.file_size + c.start));
    my_off_t pos = c.start;
    for (int step = 0; step < 300; step++) {
      ASSERT_EQ(my_b_tell(&m_cache), pos) << "step " << step;
      if (rng() % 8 == 0) {
        // Within what the file will hold, so that no hole is left.
        pos = rng() % (expected.size() + 1);
        my_b_seek(&m_cache, pos);
        continue;
      }
      const size_t count =
          rng() % 5 == 0 ? rng() % 30000 : static_cast<size_t>(rng() % 200);
      const std::string bytes = pattern_bytes(count, step * 131 + 7);
      ASSERT_EQ(my_b_write(&m_cache,
                           reinterpret_cast<const uchar *>(bytes.data()),
                           bytes.size()),
                0);
      if (expected.size() < pos + count) expected.resize(pos + count);
      expected.replace(static_cast<size_t>(pos), count, bytes);
      pos += count;
    }
    ASSERT_EQ(end_io_cache(&m_cache), 0);
    m_cache = IO_CACHE();
    EXPECT_TRUE(test_support::descriptor_content(m_fd) == expected)
        << "file differs from the model";
    close_all();
  }
}

}  // namespace
