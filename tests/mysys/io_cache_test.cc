/*
 * Checks the IO_CACHE layer against real descriptors in a temporary directory, using worked sizes.
 * Each test opens files through the fixture and sets up a cache with init_io_cache. It then drives
 * the cache with my_b_read, my_b_write, seeks and reinit_io_cache. It compares the counters and
 * pointers in the IO_CACHE struct, and the bytes on disk, with the traced numbers. The fixture
 * owns one cache and every descriptor opened through open_file, and TearDown ends the cache before
 * closing the files, so data still buffered is written while the descriptor is open. In the traced
 * cases, buffer sizes come in 8192-byte units and write windows end on 4096-byte boundaries.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "my_io_cache.h"
#include "my_sys.h"
#include "tests/support/io_cache_files.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::descriptor_content;
using test_support::pattern_bytes;

// Expected end_of_file when the cache does not know the file size: for every non-read cache, and
// for a read cache created with flag bit 128.
constexpr my_off_t ALL_ONES = ~static_cast<my_off_t>(0);

class IoCacheTest : public ::testing::Test {
 protected:
  // my_init runs once for the whole suite, before any test calls into mysys.
  static void SetUpTestSuite() { my_init(); }

  // A test that ends m_cache itself leaves buffer null, as GetByteAndCallbacks checks, so the
  // cache is not ended twice; the cache is ended before the descriptors close because ending it
  // may still write to them.
  void TearDown() override {
    if (m_cache.buffer != nullptr) end_io_cache(&m_cache);
    for (File fd : m_files) my_close(fd, 0);
  }

  // A file holding content, opened with flags.
  File open_file(const std::string &content, int flags = O_RDWR) {
    // Names run f0, f1 and so on by how many files this test has opened, so each call gets a fresh
    // file in the test's own directory.
    const std::string name = m_dir.file("f" + std::to_string(m_files.size()));
    EXPECT_TRUE(test_support::write_file(name, content));
    File fd = my_open(name.c_str(), flags, MF_REPORT);
    EXPECT_GE(fd, 0);
    // Recorded so that TearDown closes it; tests leave closing these descriptors to the fixture.
    m_files.push_back(fd);
    return fd;
  }

  // Sizes out to count zero bytes and reads straight into its storage; these tests expect
  // my_b_read to return 0 for a full read and 1 for a short one, with the short count left in
  // cache->error.
  static int read_bytes(IO_CACHE *cache, std::string *out, size_t count) {
    out->assign(count, '\0');
    return my_b_read(cache, reinterpret_cast<uchar *>(&(*out)[0]), count);
  }
  // Passes my_b_write's result through unchanged; tests treat 0 as success and any other value as
  // failure.
  static int write_bytes(IO_CACHE *cache, const std::string &bytes) {
    return my_b_write(cache, reinterpret_cast<const uchar *>(bytes.data()),
                      bytes.size());
  }

  test_support::Temp_dir m_dir;
  std::vector<File> m_files;
  IO_CACHE m_cache;
};

// Each case checks the buffer size init_io_cache picks from the requested size, the bytes left
// past offset, the type and async; for example 10000 becomes 16384, 5000 and 1 become 8192, and
// with async 20000 becomes 32768 and 100 becomes 16384.
TEST_F(IoCacheTest, BufferSizes) {
  struct Case {
    const char *what;
    size_t file_size;
    size_t cachesize;
    cache_type type;
    my_off_t offset;
    bool async;
    myf flags;
    size_t buffer_length;
  } cases[] = {
      // 65528 limited to 100 + 8191, rounded up to a multiple of 8192.
      {"default, small file", 100, 0, READ_CACHE, 0, false, 0, 16384},
      {"default, large file", 200000, 0, READ_CACHE, 0, false, 0, 65536},
      {"nothing left to read", 100, 0, READ_CACHE, 100, false, 0, 8192},
      {"empty file", 0, 0, READ_CACHE, 0, false, 0, 8192},
      {"size not checked", 100, 0, READ_CACHE, 0, false, 128, 65536},
      {"write default", 100, 0, WRITE_CACHE, 0, false, 0, 65536},
      {"write rounded", 0, 10000, WRITE_CACHE, 0, false, 0, 16384},
      {"write exact", 0, 8192, WRITE_CACHE, 0, false, 0, 8192},
      {"write tiny", 0, 1, WRITE_CACHE, 0, false, 0, 8192},
      {"async rounded", 0, 20000, WRITE_CACHE, 0, true, 0, 32768},
      {"async minimum", 0, 100, WRITE_CACHE, 0, true, 0, 16384},
      {"read request", 200000, 5000, READ_CACHE, 0, false, 0, 8192},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    File fd = open_file(std::string(c.file_size, 'x'));
    IO_CACHE cache;
    ASSERT_EQ(init_io_cache(&cache, fd, c.cachesize, c.type, c.offset,
                            c.async, c.flags),
              0);
    EXPECT_EQ(cache.buffer_length, c.buffer_length);
    // read_length equals buffer_length in every case here.
    EXPECT_EQ(cache.read_length, c.buffer_length);
    // Only a read cache takes the file size as end_of_file, and flag bit 128 stops even that,
    // leaving the unknown-size value.
    const my_off_t end = c.type == READ_CACHE && !(c.flags & 128)
                             ? static_cast<my_off_t>(c.file_size)
                             : ALL_ONES;
    EXPECT_EQ(cache.end_of_file, end);
    // The cache starts at the given offset; at offset 100 of a 100-byte file no bytes remain, and
    // the minimum 8192 is used.
    EXPECT_EQ(my_b_tell(&cache), c.offset);
    end_io_cache(&cache);
  }
}

// SEQ_READ_APPEND allocates twice the buffer length: the read half first, then the append half
// starting at buffer + 8192, which is also where reading of appended bytes begins.
TEST_F(IoCacheTest, SeqReadAppendHasTwoHalves) {
  File fd = open_file("");
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, SEQ_READ_APPEND, 0, false, 0), 0);
  EXPECT_EQ(m_cache.buffer_length, 8192u);
  EXPECT_EQ(m_cache.write_buffer, m_cache.buffer + 8192);
  EXPECT_EQ(m_cache.write_end, m_cache.buffer + 2 * 8192);
  EXPECT_EQ(m_cache.append_read_pos, m_cache.write_buffer);
}

TEST_F(IoCacheTest, NoDefaultSizeFails) {
  File fd = open_file("abc");
  // A cachesize of 0 falls back to my_default_record_cache_size; with that also 0, init_io_cache
  // returns 1, and the global is put back so that later tests get the real default.
  const ulong saved = my_default_record_cache_size;
  my_default_record_cache_size = 0;
  IO_CACHE cache;
  EXPECT_EQ(init_io_cache(&cache, fd, 0, READ_CACHE, 0, false, 0), 1);
  my_default_record_cache_size = saved;
}

// At offset 100 the first window is cut to 8192 - 100 = 8092 bytes, so that its flush ends exactly
// at file offset 8192 and later flushes stay aligned; seek_not_done is set because the descriptor
// must first be moved to 100.
TEST_F(IoCacheTest, FirstWriteWindowEndsOnUnitBoundary) {
  File fd = open_file(std::string(100, 'p'));
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, WRITE_CACHE, 100, false, 0), 0);
  EXPECT_TRUE(m_cache.seek_not_done);
  EXPECT_EQ(m_cache.write_end - m_cache.write_buffer, 8092);

  // The first 8092 bytes fill the first window, the next 8192 fill a whole window, and the last
  // byte stays buffered until end_io_cache: 16285 bytes in all, so my_b_tell reaches 100 + 16285 =
  // 16385.
  const std::string data = pattern_bytes(8092 + 8192 + 1, 100);
  // Exactly the window: still buffered.
  ASSERT_EQ(write_bytes(&m_cache, data.substr(0, 8092)), 0);
  EXPECT_EQ(m_cache.disk_writes, 0u);
  // One byte more: the window goes out and ends at file offset 8192.
  ASSERT_EQ(write_bytes(&m_cache, data.substr(8092, 1)), 0);
  EXPECT_EQ(m_cache.disk_writes, 1u);
  EXPECT_EQ(descriptor_content(fd).size(), 8192u);
  EXPECT_EQ(m_cache.pos_in_file, 8192u);
  // Later windows are whole buffers.
  EXPECT_EQ(m_cache.write_end - m_cache.write_buffer, 8192);
  // One byte is already buffered, so 8191 of these 8192 bytes complete the window, which goes out
  // up to offset 16384; the last byte stays in the buffer.
  ASSERT_EQ(write_bytes(&m_cache, data.substr(8093)), 0);
  EXPECT_EQ(m_cache.disk_writes, 2u);
  EXPECT_EQ(descriptor_content(fd).size(), 16384u);
  EXPECT_EQ(my_b_tell(&m_cache), 100u + data.size());

  EXPECT_EQ(end_io_cache(&m_cache), 0);
  EXPECT_EQ(descriptor_content(fd), std::string(100, 'p') + data);
}

TEST_F(IoCacheTest, LargeReadGoesDirectInWholeUnits) {
  const std::string content = pattern_bytes(40000);
  File fd = open_file(content);
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, READ_CACHE, 0, false, 0), 0);
  std::string got;
  ASSERT_EQ(read_bytes(&m_cache, &got, 20000), 0);
  EXPECT_EQ(got, content.substr(0, 20000));
  // 16384 bytes went straight to the caller; the buffer was refilled from
  // there.
  EXPECT_EQ(m_cache.pos_in_file, 16384u);
  EXPECT_EQ(m_cache.read_end - m_cache.buffer, 8192);
  // 3616 of the 8192 refilled bytes have been handed out.
  EXPECT_EQ(m_cache.read_pos - m_cache.buffer, 20000 - 16384);
  EXPECT_EQ(my_b_tell(&m_cache), 20000u);

  // The second read takes the 4576 bytes left in the buffer and then the rest up to the end of the
  // 40000-byte file, so it is exact rather than short.
  ASSERT_EQ(read_bytes(&m_cache, &got, 20000), 0);
  EXPECT_EQ(got, content.substr(20000));
}

TEST_F(IoCacheTest, DirectReadFromUnalignedOffsetEndsOnBoundary) {
  const std::string content = pattern_bytes(30000);
  File fd = open_file(content);
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, READ_CACHE, 100, false, 0), 0);
  std::string got;
  // From offset 100, the direct part stops at the boundary: bytes 100 to 8191 (8092 of them) go
  // straight out, the buffer is refilled from 8192, and the other 1908 bytes come from it.
  ASSERT_EQ(read_bytes(&m_cache, &got, 10000), 0);
  EXPECT_EQ(got, content.substr(100, 10000));
  EXPECT_EQ(m_cache.pos_in_file, 8192u);
  EXPECT_EQ(my_b_tell(&m_cache), 10100u);

  // A small first read refills only up to the next boundary.
  IO_CACHE cache;
  ASSERT_EQ(init_io_cache(&cache, fd, 8192, READ_CACHE, 100, false, 0), 0);
  ASSERT_EQ(read_bytes(&cache, &got, 10), 0);
  EXPECT_EQ(got, content.substr(100, 10));
  // 8092 = 8192 - 100: the refill stops at file offset 8192.
  EXPECT_EQ(cache.read_end - cache.buffer, 8092);
  end_io_cache(&cache);
}

TEST_F(IoCacheTest, LargeWriteGoesDirectInWholeUnits) {
  File fd = open_file("");
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, WRITE_CACHE, 0, false, 0), 0);
  const std::string data = pattern_bytes(20100);
  ASSERT_EQ(write_bytes(&m_cache, data.substr(0, 100)), 0);
  // 8092 of these bytes complete the first buffer and the last 3716 (20100 - 16384) stay buffered;
  // disk_writes counts only the buffer flush.
  ASSERT_EQ(write_bytes(&m_cache, data.substr(100)), 0);
  // One full buffer flushed, 8192 bytes written directly, the rest buffered.
  EXPECT_EQ(m_cache.disk_writes, 1u);
  EXPECT_EQ(m_cache.pos_in_file, 16384u);
  EXPECT_EQ(m_cache.write_pos - m_cache.write_buffer, 20100 - 16384);
  EXPECT_EQ(descriptor_content(fd), data.substr(0, 16384));
  EXPECT_EQ(flush_io_cache(&m_cache), 0);
  EXPECT_EQ(descriptor_content(fd), data);
}

// On a short read, my_b_read returns 1 and cache->error holds how many bytes it delivered,
// including bytes taken from the buffer: reading 40 of a 100-byte file and then asking for 100
// delivers 60. At the end it delivers 0, and the position always moves to the end of the file.
TEST_F(IoCacheTest, ShortReadReportsBytesDelivered) {
  struct Case {
    const char *what;
    size_t file_size;
    size_t first_read;
    size_t second_read;
    int error;
  } cases[] = {
      {"refill short", 100, 0, 150, 100},
      {"direct short", 5000, 0, 10000, 5000},
      {"buffered part counts", 100, 40, 100, 60},
      {"at the end", 100, 100, 1, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string content = pattern_bytes(c.file_size);
    File fd = open_file(content);
    IO_CACHE cache;
    ASSERT_EQ(init_io_cache(&cache, fd, 8192, READ_CACHE, 0, false, 0), 0);
    std::string got;
    // A first_read of 0 makes the short read the first one, on an empty buffer.
    if (c.first_read) {
      ASSERT_EQ(read_bytes(&cache, &got, c.first_read), 0);
    }
    EXPECT_EQ(read_bytes(&cache, &got, c.second_read), 1);
    EXPECT_EQ(cache.error, c.error);
    // Only the delivered prefix of got is defined, so only that much is compared.
    EXPECT_EQ(got.substr(0, c.error), content.substr(c.first_read, c.error));
    // What was delivered is consumed.
    EXPECT_EQ(my_b_tell(&cache), c.file_size);
    end_io_cache(&cache);
  }
}

// A failed system read or write sets error to -1 rather than a byte count, and my_errno holds
// EBADF from the descriptor.
TEST_F(IoCacheTest, FailedTransfersSetErrorMinusOne) {
  // Reading through a descriptor that only writes.
  File write_only = open_file(pattern_bytes(100), O_WRONLY);
  IO_CACHE reader;
  ASSERT_EQ(init_io_cache(&reader, write_only, 8192, READ_CACHE, 0, false, 0), 0);
  std::string got;
  EXPECT_EQ(read_bytes(&reader, &got, 10), 1);
  EXPECT_EQ(reader.error, -1);
  EXPECT_EQ(my_errno(), EBADF);
  end_io_cache(&reader);

  // Writing through a descriptor that only reads.
  File read_only = open_file("", O_RDONLY);
  IO_CACHE writer;
  ASSERT_EQ(init_io_cache(&writer, read_only, 8192, WRITE_CACHE, 0, false, 0), 0);
  // 9000 bytes exceed the 8192-byte buffer, so this write must reach the descriptor and fail
  // there.
  EXPECT_NE(write_bytes(&writer, pattern_bytes(9000)), 0);
  EXPECT_EQ(writer.error, -1);
  EXPECT_EQ(my_errno(), EBADF);
  end_io_cache(&writer);
}

// A read cache has end_of_file 100, and my_b_write on it fails with EFBIG and error -1, leaving
// the file as it was.
TEST_F(IoCacheTest, WritePastKnownEndIsRefused) {
  File fd = open_file(pattern_bytes(100));
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, READ_CACHE, 0, false, 0), 0);
  EXPECT_NE(write_bytes(&m_cache, "abc"), 0);
  EXPECT_EQ(m_cache.error, -1);
  EXPECT_EQ(my_errno(), EFBIG);
  EXPECT_EQ(descriptor_content(fd), pattern_bytes(100));
}

// READ_FIFO leaves seek_not_done clear, since a pipe has no position; with the write end closed,
// reading past the five bytes is short with error 0, meaning no bytes.
TEST_F(IoCacheTest, FifoReadsWithoutSeeking) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "hello", 5), 5);
  close(fds[1]);
  ASSERT_EQ(init_io_cache(&m_cache, fds[0], 8192, READ_FIFO, 0, false, 0), 0);
  EXPECT_FALSE(m_cache.seek_not_done);
  std::string got;
  ASSERT_EQ(read_bytes(&m_cache, &got, 5), 0);
  EXPECT_EQ(got, "hello");
  EXPECT_EQ(read_bytes(&m_cache, &got, 1), 1);
  EXPECT_EQ(m_cache.error, 0);
  end_io_cache(&m_cache);
  close(fds[0]);
}

TEST_F(IoCacheTest, SeekInsideReadBufferStaysInMemory) {
  const std::string content = pattern_bytes(30000);
  File fd = open_file(content);
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, READ_CACHE, 0, false, 0), 0);
  std::string got;
  ASSERT_EQ(read_bytes(&m_cache, &got, 10), 0);

  // Change the file behind the cache: data served from the buffer shows the
  // old bytes, proving the file was not read again.
  ASSERT_EQ(pwrite(fd, std::string(30000, 'z').data(), 30000, 0), 30000);
  // 5000 lies inside the 8192 bytes loaded by the first read, so the seek moves within the buffer
  // and leaves seek_not_done clear.
  my_b_seek(&m_cache, 5000);
  EXPECT_FALSE(m_cache.seek_not_done);
  EXPECT_EQ(my_b_tell(&m_cache), 5000u);
  ASSERT_EQ(read_bytes(&m_cache, &got, 4), 0);
  EXPECT_EQ(got, content.substr(5000, 4));
  // Seeking back to 0 is also inside the buffer and still shows the old bytes.
  my_b_seek(&m_cache, 0);
  ASSERT_EQ(read_bytes(&m_cache, &got, 3), 0);
  EXPECT_EQ(got, content.substr(0, 3));

  // Outside the buffer: the next read goes to the file.
  my_b_seek(&m_cache, 20000);
  EXPECT_TRUE(m_cache.seek_not_done);
  EXPECT_EQ(my_b_tell(&m_cache), 20000u);
  ASSERT_EQ(read_bytes(&m_cache, &got, 4), 0);
  EXPECT_EQ(got, "zzzz");
}

TEST_F(IoCacheTest, SeekInWriteCacheKeepsBufferedData) {
  File fd = open_file("");
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, WRITE_CACHE, 0, false, 0), 0);
  const std::string data = pattern_bytes(100);
  ASSERT_EQ(write_bytes(&m_cache, data), 0);
  my_b_seek(&m_cache, 100);  // where it already is
  // A seek to the current write position does not flush.
  EXPECT_EQ(m_cache.disk_writes, 0u);

  // Patch two bytes in the middle; what follows them must survive.
  my_b_seek(&m_cache, 50);
  EXPECT_EQ(my_b_tell(&m_cache), 50u);
  // Overwrites bytes 50 and 51 in the buffer.
  ASSERT_EQ(write_bytes(&m_cache, "XY"), 0);
  // Returning to 100 makes "end" follow all 100 original bytes, as the expected string shows.
  my_b_seek(&m_cache, 100);
  ASSERT_EQ(write_bytes(&m_cache, "end"), 0);
  ASSERT_EQ(flush_io_cache(&m_cache), 0);
  std::string expected = data;
  expected.replace(50, 2, "XY");
  expected += "end";
  EXPECT_EQ(descriptor_content(fd), expected);

  // A seek outside the window starts a new window ending on a boundary.
  my_b_seek(&m_cache, 10000);
  // The window is 8192 - (10000 % 4096) = 8192 - 1808 = 6384 bytes, so it ends at 16384, a
  // multiple of 4096.
  EXPECT_EQ(m_cache.write_end - m_cache.write_buffer, 8192 - (10000 % 4096));
}

TEST_F(IoCacheTest, WriteThenReadBackThroughReinit) {
  File fd = open_file("");
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, WRITE_CACHE, 0, false, 0), 0);
  const std::string data = pattern_bytes(30000);
  ASSERT_EQ(write_bytes(&m_cache, data), 0);
  // Switching to READ_CACHE at 0 writes out the 30000 buffered bytes and sets end_of_file to
  // 30000; switching back to WRITE_CACHE at 30000 later lets end_io_cache append "tail".
  ASSERT_FALSE(reinit_io_cache(&m_cache, READ_CACHE, 0, false, false));
  EXPECT_EQ(m_cache.end_of_file, 30000u);
  std::string got;
  ASSERT_EQ(read_bytes(&m_cache, &got, 30000), 0);
  EXPECT_EQ(got, data);
  EXPECT_EQ(read_bytes(&m_cache, &got, 1), 1);

  // And back to writing at the end.
  ASSERT_FALSE(reinit_io_cache(&m_cache, WRITE_CACHE, 30000, false, false));
  ASSERT_EQ(write_bytes(&m_cache, "tail"), 0);
  EXPECT_EQ(end_io_cache(&m_cache), 0);
  EXPECT_EQ(descriptor_content(fd), data + "tail");
}

TEST_F(IoCacheTest, ReinitToReadInsideBufferUsesUnflushedData) {
  File fd = open_file("");
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, WRITE_CACHE, 0, false, 0), 0);
  ASSERT_EQ(write_bytes(&m_cache, "hello world"), 0);
  // Position 6 falls inside the 11 unflushed bytes, so the read cache is served from them, and a
  // read past byte 11 comes up short.
  ASSERT_FALSE(reinit_io_cache(&m_cache, READ_CACHE, 6, false, false));
  EXPECT_EQ(descriptor_content(fd), "") << "nothing was flushed";
  std::string got;
  ASSERT_EQ(read_bytes(&m_cache, &got, 5), 0);
  EXPECT_EQ(got, "world");
  EXPECT_EQ(read_bytes(&m_cache, &got, 1), 1);
}

TEST_F(IoCacheTest, ReinitWithClearCacheDropsBufferedData) {
  File fd = open_file("");
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, WRITE_CACHE, 0, false, 0), 0);
  ASSERT_EQ(write_bytes(&m_cache, "dropped"), 0);
  // With clear_cache true, the buffered "dropped" is discarded, and the new window at 4106 is cut
  // to 8192 - 10 so that it ends at 12288; after "kept" the file is 4106 + 4 = 4110 bytes long.
  ASSERT_FALSE(reinit_io_cache(&m_cache, WRITE_CACHE, 4096 + 10, false, true));
  EXPECT_EQ(m_cache.write_end - m_cache.write_buffer, 8192 - 10);
  ASSERT_EQ(write_bytes(&m_cache, "kept"), 0);
  ASSERT_EQ(flush_io_cache(&m_cache), 0);
  const std::string content = descriptor_content(fd);
  ASSERT_EQ(content.size(), 4096u + 14);
  EXPECT_EQ(content.substr(4106), "kept");
}

TEST_F(IoCacheTest, GetByteAndCallbacks) {
  File fd = open_file("ab");
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, READ_CACHE, 0, false, 0), 0);
  // Static counters let the captureless lambdas convert to the plain function pointers the hooks
  // take.
  static int pre_reads, post_reads, pre_closes;
  pre_reads = post_reads = pre_closes = 0;
  m_cache.pre_read = [](IO_CACHE *) { pre_reads++; };
  m_cache.post_read = [](IO_CACHE *) { post_reads++; };
  m_cache.pre_close = [](IO_CACHE *) { pre_closes++; };
  EXPECT_EQ(my_b_get(&m_cache), 'a');
  EXPECT_EQ(my_b_get(&m_cache), 'b');
  EXPECT_EQ(my_b_get(&m_cache), my_b_EOF);
  EXPECT_EQ(pre_reads, 2);  // the second byte came from the buffer
  // pre_read and post_read each run once per refill attempt: once for 'a' and once for the attempt
  // that found the end of the file.
  EXPECT_EQ(post_reads, 2);
  end_io_cache(&m_cache);
  // end_io_cache calls pre_close once, then clears the hook and frees the buffer.
  EXPECT_EQ(pre_closes, 1);
  EXPECT_EQ(m_cache.pre_close, nullptr);
  EXPECT_EQ(m_cache.buffer, nullptr);
}

TEST_F(IoCacheTest, BlockWriteAtAbsolutePositions) {
  File fd = open_file("");
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, WRITE_CACHE, 0, false, 0), 0);
  std::string expected = pattern_bytes(10000);
  ASSERT_EQ(write_bytes(&m_cache, expected), 0);
  // Of the 10000 bytes, 8192 are on disk and 1808 in the buffer, so pos_in_file 8192 splits the
  // positions below.
  ASSERT_EQ(m_cache.pos_in_file, 8192u);

  // Patches expected in step with each write, so the final comparison covers all three writes.
  auto block_write = [&](const std::string &bytes, my_off_t pos) {
    expected.replace(pos, bytes.size(), bytes);
    return my_block_write(&m_cache,
                          reinterpret_cast<const uchar *>(bytes.data()),
                          bytes.size(), pos);
  };
  EXPECT_EQ(block_write("AAAA", 10), 0);                      // on disk
  // Bytes 8180 to 8191 land in the file and 8192 to 8199 in the buffer.
  EXPECT_EQ(block_write(std::string(20, 'B'), 8180), 0);      // both
  EXPECT_EQ(block_write("CC", 9000), 0);                      // buffered
  EXPECT_EQ(flush_io_cache(&m_cache), 0);
  EXPECT_EQ(descriptor_content(fd), expected);
}

TEST_F(IoCacheTest, SeqReadAppendReadsFileThenAppendBuffer) {
  const std::string start = pattern_bytes(5000);
  File fd = open_file(start);
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, SEQ_READ_APPEND, 0, false, 0), 0);
  const std::string appended = pattern_bytes(3000, 5000);
  ASSERT_EQ(my_b_append(&m_cache, reinterpret_cast<const uchar *>(appended.data()),
                        appended.size()),
            0);
  std::string got;
  // Crosses from the file into the append buffer.
  ASSERT_EQ(read_bytes(&m_cache, &got, 6000), 0);
  // 6000 bytes are all 5000 file bytes plus the first 1000 appended ones.
  EXPECT_EQ(got, start + appended.substr(0, 1000));
  ASSERT_EQ(read_bytes(&m_cache, &got, 2000), 0);
  EXPECT_EQ(got, appended.substr(1000));
  // Once both the file and the append half are used up, the read is short with error 0.
  EXPECT_EQ(read_bytes(&m_cache, &got, 1), 1);
  EXPECT_EQ(m_cache.error, 0);

  // More appended after the readers caught up; big enough to flush and to
  // be written partly direct.
  const std::string more = pattern_bytes(30000, 8000);
  ASSERT_EQ(my_b_safe_write(&m_cache, reinterpret_cast<const uchar *>(more.data()),
                            more.size()),
            0);
  ASSERT_EQ(read_bytes(&m_cache, &got, 30000), 0);
  EXPECT_EQ(got, more);
  EXPECT_EQ(end_io_cache(&m_cache), 0);
  // end_io_cache resets type to TYPE_NOT_SET, and the file holds all 38000 bytes in order.
  EXPECT_EQ(m_cache.type, TYPE_NOT_SET);
  EXPECT_EQ(descriptor_content(fd), start + appended + more);
}

// On a SEQ_READ_APPEND cache my_b_write takes the append path, so 20000 bytes, more than the
// 8192-byte append half, can still be read back whole.
TEST_F(IoCacheTest, SeqReadAppendWriteGoesThroughAppend) {
  File fd = open_file("");
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, SEQ_READ_APPEND, 0, false, 0), 0);
  const std::string data = pattern_bytes(20000);
  ASSERT_EQ(write_bytes(&m_cache, data), 0);
  std::string got;
  ASSERT_EQ(read_bytes(&m_cache, &got, 20000), 0);
  EXPECT_EQ(got, data);
}

TEST_F(IoCacheTest, TemporaryFileIsCreatedOnFirstFlush) {
  IO_CACHE cache;
  // open_cached_file returns false on success and opens no descriptor yet; file stays -1 while
  // writes fit in the 8192-byte buffer.
  ASSERT_FALSE(open_cached_file(&cache, m_dir.path().c_str(), "ioc", 8192, 0));
  EXPECT_EQ(cache.file, -1);
  ASSERT_EQ(write_bytes(&cache, "small"), 0);
  EXPECT_EQ(cache.file, -1) << "small output stays in memory";

  const std::string data = pattern_bytes(20000);
  ASSERT_EQ(write_bytes(&cache, data), 0);
  // 5 + 20000 bytes overflow the buffer, so the flush creates the file in m_dir.
  ASSERT_GE(cache.file, 0);
  ASSERT_FALSE(reinit_io_cache(&cache, READ_CACHE, 0, false, false));
  std::string got;
  ASSERT_EQ(read_bytes(&cache, &got, 20005), 0);
  EXPECT_EQ(got, "small" + data);
  // close_cached_file releases the buffer and the directory string, leaving both null.
  close_cached_file(&cache);
  EXPECT_EQ(cache.buffer, nullptr);
  EXPECT_EQ(cache.dir, nullptr);
}

// The directory does not exist, so creating the file at the first flush fails, and the write
// returns nonzero with error -1.
TEST_F(IoCacheTest, TemporaryFileCreationFailureFailsTheFlush) {
  IO_CACHE cache;
  const std::string missing = m_dir.file("missing/dir");
  ASSERT_FALSE(open_cached_file(&cache, missing.c_str(), "ioc", 8192, 0));
  EXPECT_NE(write_bytes(&cache, pattern_bytes(9000)), 0);
  EXPECT_EQ(cache.error, -1);
  close_cached_file(&cache);
}

TEST_F(IoCacheTest, SyncAfterFlush) {
  File fd = open_file("");
  // disk_sync and disk_sync_delay are set before init_io_cache and must survive it; the flush
  // still succeeds with them set and counts one disk write.
  m_cache.disk_sync = true;
  m_cache.disk_sync_delay = 1;
  ASSERT_EQ(init_io_cache(&m_cache, fd, 8192, WRITE_CACHE, 0, false, 0), 0);
  ASSERT_EQ(write_bytes(&m_cache, "synced"), 0);
  EXPECT_EQ(flush_io_cache(&m_cache), 0);
  EXPECT_EQ(m_cache.disk_writes, 1u);
  EXPECT_EQ(descriptor_content(fd), "synced");
}

}  // namespace
