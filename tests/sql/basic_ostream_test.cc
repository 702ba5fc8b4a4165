/*
 * Tests two output streams, each method returning false on success. IO_CACHE_ostream opens a file
 * without truncating it, and the file's contents are read back after seeks, truncation, flush,
 * sync and close. Compressed_ostream passes every write to the compressor it is given, and the
 * compressor's answer decides whether the write reports failure. A test compressor records its
 * input and returns a fixed answer, so each row of a table can pair one answer with the write
 * result it should give.
 */
#include "sql/basic_ostream.h"

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "my_sys.h"
#include "tests/support/temp_dir.h"

namespace {

class Basic_ostream_test : public testing::Test {
 protected:
  // mysys has to be initialised once before any test opens a file through IO_CACHE.
  static void SetUpTestSuite() { my_init(); }

  // Casts the string's bytes to the unsigned type write() takes and returns write()'s result,
  // which is true on failure.
  static bool write(IO_CACHE_ostream *out, const std::string &bytes) {
    return out->write(reinterpret_cast<const unsigned char *>(bytes.data()),
                      bytes.size());
  }

  // Each test gets its own Temp_dir, and file() names a path inside it.
  test_support::Temp_dir m_dir;
};

TEST_F(Basic_ostream_test, OpenCreatesAndNeverTruncates) {
  std::string path = m_dir.file("new");
  {
    IO_CACHE_ostream out;
    ASSERT_FALSE(out.open(0, path.c_str(), MF_REPORT));
    ASSERT_FALSE(write(&out, "hello"));
    EXPECT_FALSE(out.close());
  }
  EXPECT_EQ("hello", test_support::read_file(path));

  std::string existing = m_dir.file("existing");
  ASSERT_TRUE(test_support::write_file(existing, std::string(100, 'a')));
  IO_CACHE_ostream out;
  ASSERT_FALSE(out.open(0, existing.c_str(), MF_REPORT));
  // The file keeps its 100 bytes on open, so after seek(60) the 3 written bytes overwrite
  // positions 60 to 62 and the last 37 bytes stay: 60 + 3 + 37 = 100.
  ASSERT_FALSE(out.seek(60));
  ASSERT_FALSE(write(&out, "xyz"));
  EXPECT_FALSE(out.close());
  EXPECT_EQ(std::string(60, 'a') + "xyz" + std::string(37, 'a'),
            test_support::read_file(existing));
}

TEST_F(Basic_ostream_test, TruncateThenWriteLandsAtTheCut) {
  std::string path = m_dir.file("log");
  ASSERT_TRUE(test_support::write_file(path, std::string(100, 'a')));
  IO_CACHE_ostream out;
  ASSERT_FALSE(out.open(0, path.c_str(), MF_REPORT));
  // truncate(40) also moves the write position to the cut, so "tail" is appended at offset 40 and
  // the file ends at 44 bytes.
  ASSERT_FALSE(out.truncate(40));
  ASSERT_FALSE(write(&out, "tail"));
  ASSERT_FALSE(out.flush());
  EXPECT_FALSE(out.sync());
  EXPECT_FALSE(out.close());
  EXPECT_EQ(std::string(40, 'a') + "tail", test_support::read_file(path));
}

TEST_F(Basic_ostream_test, CloseWithoutOpenAndFailedOpen) {
  IO_CACHE_ostream never;
  // close() on a stream that was never opened still reports success.
  EXPECT_FALSE(never.close());

  IO_CACHE_ostream out;
  // MF_REPORT makes the failed open print to stderr, so the output is captured and thrown away to
  // keep the test log quiet.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(out.open(0, m_dir.file("no/such/dir").c_str(), MF_REPORT));
  testing::internal::GetCapturedStderr();
  // A failed open leaves nothing to close, and close() again returns false.
  EXPECT_FALSE(out.close());
}


// A compressor that records what it was given and answers as told.
class Test_compressor : public binary_log::transaction::compression::Compressor {
 public:
  Test_compressor(std::size_t size, bool error) : m_size(size), m_error(error) {}
  std::tuple<std::size_t, bool> compress(const unsigned char *buffer,
                                         std::size_t length) override {
    // Each buffer is appended, so the test can check that one write hands over the whole input in
    // order.
    m_taken.append(reinterpret_cast<const char *>(buffer), length);
    return {m_size, m_error};
  }
  std::string m_taken;

 private:
  std::size_t m_size;
  bool m_error;
};

// Without a compressor every write fails, even one of zero bytes.
TEST(Compressed_ostream_test, WriteWithoutACompressorFails) {
  Compressed_ostream out;
  EXPECT_EQ(nullptr, out.get_compressor());
  const unsigned char byte = 'x';
  EXPECT_TRUE(out.write(&byte, 1));
  EXPECT_TRUE(out.write(&byte, 0));
}

// One table row: the compressor's answer and whether write() must report failure.
struct Compressor_answer {
  std::size_t size;
  bool error;
  bool write_fails;
};

TEST(Compressed_ostream_test, CompressorAnswerDecides) {
  // Only the low 32 bits of the size, taken as signed, seem to count. For example, 0x100000001
  // leaves 1 and fails, and 0x100000000 leaves 0 and succeeds. A set error flag fails whatever the
  // size.
  const std::vector<Compressor_answer> answers = {
      {0, false, false},
      {0, true, true},
      {1, false, true},
      {0x7fffffff, false, true},
      // Taken as signed 32 bits: negative, or only high bits, is no failure.
      {0x80000000, false, false},
      {0xffffffff, false, false},
      {0x100000000ULL, false, false},
      {0x100000001ULL, false, true},
      {0xffffffff, true, true},
  };
  for (const Compressor_answer &a : answers) {
    SCOPED_TRACE(std::to_string(a.size) + (a.error ? " error" : ""));
    Test_compressor compressor(a.size, a.error);
    // out is declared after compressor, so it is destroyed first and never holds a dangling
    // compressor pointer.
    Compressed_ostream out;
    out.set_compressor(&compressor);
    EXPECT_EQ(&compressor, out.get_compressor());
    const std::string bytes = "event bytes";
    EXPECT_EQ(a.write_fails,
              out.write(reinterpret_cast<const unsigned char *>(bytes.data()),
                        bytes.size()));
    // The compressor receives the full input whatever answer it returns.
    EXPECT_EQ(bytes, compressor.m_taken);
  }
}

}  // namespace
