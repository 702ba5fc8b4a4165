/*
 * Tests IO_CACHE_SHARE, in which several threads read one stream, each through its own copy of an
 * IO_CACHE joined to the share, in one test fed by a separate write cache. The copies are made
 * after init_io_cache_share so that they carry its setup. Each thread reads until a short read and
 * then calls remove_io_thread. Before ending the cache used to set up the share, the test clears
 * its share pointer.
 */
#include <fcntl.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "my_io_cache.h"
#include "my_sys.h"
#include "tests/support/io_cache_files.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::pattern_bytes;

class IoCacheShareTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  test_support::Temp_dir m_dir;
};

// Reads the whole stream through one thread's copy of the shared cache, in
// pieces of the given size, then leaves the share.
void read_all(IO_CACHE *cache, size_t piece, std::string *out) {
  // Full pieces are appended whole. On a short read, error holds the number of bytes actually
  // obtained, so only that prefix is kept, while a negative error appends nothing.
  std::string chunk(piece, '\0');
  for (;;) {
    if (my_b_read(cache, reinterpret_cast<uchar *>(&chunk[0]), piece) == 0) {
      out->append(chunk);
      continue;
    }
    if (cache->error > 0) out->append(chunk.substr(0, cache->error));
    break;
  }
  remove_io_thread(cache);
}

TEST_F(IoCacheShareTest, ThreadsReadTheFileTogether) {
  const std::string content = pattern_bytes(100000);
  const std::string name = m_dir.file("shared");
  ASSERT_TRUE(test_support::write_file(name, content));
  File fd = my_open(name.c_str(), O_RDONLY, 0);
  ASSERT_GE(fd, 0);

  IO_CACHE main_cache;
  ASSERT_EQ(init_io_cache(&main_cache, fd, 8192, READ_CACHE, 0, false, 0), 0);
  IO_CACHE_SHARE share;
  const int threads = 3;
  // The count is the number of threads that will read through the share.
  init_io_cache_share(&main_cache, &share, nullptr, threads);

  // Each thread gets its own copy of the initialised cache, taken after the share was set up.
  std::vector<IO_CACHE> caches(threads, main_cache);
  std::vector<std::string> results(threads);
  std::vector<std::thread> workers;
  // 17 does not divide 100000: 5882 full pieces leave 6 bytes, which arrive through the short-read
  // path.
  const size_t pieces[threads] = {1000, 4096, 17};
  for (int i = 0; i < threads; i++)
    workers.emplace_back(read_all, &caches[i], pieces[i], &results[i]);
  for (std::thread &worker : workers) worker.join();

  for (int i = 0; i < threads; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].size(), content.size());
    EXPECT_TRUE(results[i] == content);
  }
  main_cache.share = nullptr;
  end_io_cache(&main_cache);
  my_close(fd, 0);
}

TEST_F(IoCacheShareTest, WriterFeedsReaders) {
  const std::string name = m_dir.file("fed");
  ASSERT_TRUE(test_support::write_file(name, ""));
  File write_fd = my_open(name.c_str(), O_RDWR, 0);
  File read_fd = my_open(name.c_str(), O_RDONLY, 0);
  ASSERT_GE(write_fd, 0);
  ASSERT_GE(read_fd, 0);

  IO_CACHE writer;
  ASSERT_EQ(init_io_cache(&writer, write_fd, 8192, WRITE_CACHE, 0, false, 0), 0);
  IO_CACHE reader;
  ASSERT_EQ(init_io_cache(&reader, read_fd, 8192, READ_CACHE, 0, false, 128), 0);
  IO_CACHE_SHARE share;
  const int readers = 2;
  // The count includes the writer as well as the two readers.
  init_io_cache_share(&reader, &share, &writer, readers + 1);

  std::vector<IO_CACHE> caches(readers, reader);
  std::vector<std::string> results(readers);
  std::vector<std::thread> workers;
  for (int i = 0; i < readers; i++)
    workers.emplace_back(read_all, &caches[i], 700, &results[i]);

  const std::string content = pattern_bytes(50000);
  // Ten writes of 5000 bytes each, every one smaller than the 8192-byte buffer.
  for (size_t done = 0; done < content.size(); done += 5000)
    ASSERT_EQ(my_b_write(&writer, reinterpret_cast<const uchar *>(content.data() + done), 5000), 0);
  // The writer leaves the share only after its last write and before the readers are joined.
  remove_io_thread(&writer);
  for (std::thread &worker : workers) worker.join();

  for (int i = 0; i < readers; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].size(), content.size());
    EXPECT_TRUE(results[i] == content);
  }
  end_io_cache(&writer);
  reader.share = nullptr;
  end_io_cache(&reader);
  my_close(write_fd, 0);
  my_close(read_fd, 0);
}

}  // namespace
