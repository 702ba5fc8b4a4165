#include <fcntl.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "my_io_cache.h"
#include "my_sys.h"
#include "tests/support/io_cache_files.h"
#include "tests/support/temp_dir.h"

// A read cache driven by a random mix of reads, seeks, byte reads and
// position queries, checked step by step against the file itself: the
// binary-log reader relies on exactly these calls, in every mix of sizes
// that buffer refills, direct transfers and the end of the file produce.

namespace {

using test_support::pattern_bytes;

struct Model_case {
  size_t file_size;
  size_t cache_size;  // 0: the default size
  my_off_t start;     // where the cache starts reading
};

class IoCacheReadModel : public ::testing::TestWithParam<Model_case> {
 protected:
  static void SetUpTestSuite() { my_init(); }
};

TEST_P(IoCacheReadModel, AgreesWithTheFile) {
  const Model_case c = GetParam();
  test_support::Temp_dir dir;
  const std::string path = dir.file("model");
  const std::string content = pattern_bytes(c.file_size);
  ASSERT_TRUE(test_support::write_file(path, content));
  File fd = my_open(path.c_str(), O_RDONLY, MF_REPORT);
  ASSERT_GE(fd, 0);

  IO_CACHE cache;
  ASSERT_EQ(init_io_cache(&cache, fd, c.cache_size, READ_CACHE, c.start, false,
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
        ASSERT_EQ(got, content.substr(static_cast<size_t>(pos), count));
        pos += count;
      } else {
        ASSERT_EQ(res, 1) << "reading " << count << " of " << available;
        ASSERT_EQ(cache.error, static_cast<int>(available));
        ASSERT_EQ(got.substr(0, available),
                  content.substr(static_cast<size_t>(pos), available));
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
  EXPECT_EQ(end_io_cache(&cache), 0);
  my_close(fd, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, IoCacheReadModel,
    ::testing::Values(Model_case{0, 8192, 0}, Model_case{100, 0, 0},
                      Model_case{8191, 8192, 0}, Model_case{8192, 8192, 0},
                      Model_case{50000, 8192, 0}, Model_case{50000, 8192, 4},
                      Model_case{50000, 0, 1000}, Model_case{131072, 16384, 0},
                      Model_case{70001, 8192, 70001}));

}  // namespace
