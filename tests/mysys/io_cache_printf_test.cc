/*
 * Tests the my_b_printf dialect on a cache backed by a temporary file. It checks which
 * conversions, widths, precisions and flags are honoured, how unknown conversions are echoed, how
 * output longer than the buffer reaches the file, and what a failed write returns. Each table case
 * first rewinds the cache to an empty write buffer and then compares both the returned count and
 * the bytes left in the buffer.
 */
#include <fcntl.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "my_io_cache.h"
#include "my_sys.h"
#include "tests/support/io_cache_files.h"
#include "tests/support/temp_dir.h"

namespace {

class IoCachePrintfTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  void SetUp() override {
    ASSERT_FALSE(open_cached_file(&m_cache, m_dir.path().c_str(), "pf", 8192, 0));
  }
  void TearDown() override { close_cached_file(&m_cache); }

  // What was formatted so far, while it is still in the buffer.
  std::string buffered() const {
    // These are the bytes between write_buffer and write_pos. They reflect all output only while
    // it still fits in the buffer.
    return std::string(reinterpret_cast<const char *>(m_cache.write_buffer),
                       m_cache.write_pos - m_cache.write_buffer);
  }

  test_support::Temp_dir m_dir;
  IO_CACHE m_cache;
};

TEST_F(IoCachePrintfTest, Formats) {
  // There is no terminating NUL, so %b must stop at the length given by its precision.
  static const char six_bytes[] = {'a', 'b', 'c', 'd', 'e', 'f'};
  // Several cases write what the runtime's dialect takes and printf does
  // not (%b, unknown conversions, flags it ignores), so the compiler's
  // printf checks are off for the table.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wformat-overflow"
#endif
  // Each case wraps its call in a std::function so it can pass its own variadic arguments. The
  // table shows the zeros of %05d placed before the sign, %s ignoring width and precision, and %b
  // taking its length from the precision. Unknown conversions keep their % and width while the
  // letter is dropped, and digit runs too long for an int are clamped.
  struct Case {
    const char *what;
    std::function<size_t(IO_CACHE *)> print;
    std::string text;
  } cases[] = {
      {"empty", [](IO_CACHE *c) { return my_b_printf(c, "%s", ""); }, ""},
      {"literal", [](IO_CACHE *c) { return my_b_printf(c, "plain"); }, "plain"},
      {"width", [](IO_CACHE *c) { return my_b_printf(c, "%5d", 42); }, "   42"},
      {"zero pad before sign", [](IO_CACHE *c) { return my_b_printf(c, "%05d", -42); }, "00-42"},
      {"narrower than text", [](IO_CACHE *c) { return my_b_printf(c, "%2d", 12345); }, "12345"},
      {"int min", [](IO_CACHE *c) { return my_b_printf(c, "%d", INT_MIN); }, "-2147483648"},
      {"unsigned", [](IO_CACHE *c) { return my_b_printf(c, "%u", UINT_MAX); }, "4294967295"},
      {"unsigned width", [](IO_CACHE *c) { return my_b_printf(c, "%3u", 7u); }, "  7"},
      {"star width", [](IO_CACHE *c) { return my_b_printf(c, "%*d|", 4, 7); }, "   7|"},
      {"ignored flags", [](IO_CACHE *c) { return my_b_printf(c, "% #+d", 5); }, "5"},
      {"long never padded", [](IO_CACHE *c) { return my_b_printf(c, "%10ld", -5L); }, "-5"},
      {"long unsigned", [](IO_CACHE *c) { return my_b_printf(c, "%lu", ULONG_MAX); }, "18446744073709551615"},
      {"long long unsigned", [](IO_CACHE *c) { return my_b_printf(c, "%08llu", 1ULL << 63); }, "9223372036854775808"},
      {"size", [](IO_CACHE *c) { return my_b_printf(c, "%zu", static_cast<size_t>(12345)); }, "12345"},
      {"bytes by star", [](IO_CACHE *c) { return my_b_printf(c, "[%.*b]", 3, six_bytes); }, "[abc]"},
      {"bytes by digits", [](IO_CACHE *c) { return my_b_printf(c, "%.2b", six_bytes); }, "ab"},
      {"text ignores precision", [](IO_CACHE *c) { return my_b_printf(c, "%.2s", "hello"); }, "hello"},
      {"text ignores width", [](IO_CACHE *c) { return my_b_printf(c, "%10s", "hi"); }, "hi"},
      {"null text", [](IO_CACHE *c) { return my_b_printf(c, "%s", static_cast<const char *>(nullptr)); }, "(null)"},
      {"char", [](IO_CACHE *c) { return my_b_printf(c, "%c%c", 'x', 'y'); }, "xy"},
      {"percent", [](IO_CACHE *c) { return my_b_printf(c, "100%%"); }, "100%"},
      {"unknown dropped", [](IO_CACHE *c) { return my_b_printf(c, "a%qb"); }, "a%b"},
      {"unknown keeps width", [](IO_CACHE *c) { return my_b_printf(c, "a%5qb"); }, "a%5b"},
      {"l before other", [](IO_CACHE *c) { return my_b_printf(c, "%lx"); }, "%x"},
      {"percent at end", [](IO_CACHE *c) { return my_b_printf(c, "x%"); }, "x%"},
      {"mixed", [](IO_CACHE *c) { return my_b_printf(c, "#%d %s=%u;", 1, "pos", 4u); }, "#1 pos=4;"},
      // Digit runs longer than an int holds are taken as the largest int.
      {"huge width", [](IO_CACHE *c) { return my_b_printf(c, "%12345678901s", "hi"); }, "hi"},
      {"huge precision", [](IO_CACHE *c) { return my_b_printf(c, "%.99999999999s", "hi"); }, "hi"},
      {"huge width kept", [](IO_CACHE *c) { return my_b_printf(c, "a%99999999999qb"); }, "a%99999999999b"},
  };
#pragma GCC diagnostic pop
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Rewinding to position 0 in write mode empties the buffer, so buffered() sees only this
    // case's output.
    ASSERT_FALSE(reinit_io_cache(&m_cache, WRITE_CACHE, 0, false, true));
    // The returned count must equal the number of bytes written, including 0 for the empty case.
    EXPECT_EQ(c.print(&m_cache), c.text.size());
    EXPECT_EQ(buffered(), c.text);
  }
}

// 20000 characters exceed the 8192-byte buffer, so the output passes through the file. NUL bytes
// are replaced because they would end the %s argument early.
TEST_F(IoCachePrintfTest, LongOutputGoesThroughTheFile) {
  const std::string long_text = test_support::pattern_bytes(20000);
  std::string printable = long_text;
  for (char &c : printable)
    if (c == '\0' || c == '%') c = '.';
  // The count covers the text plus "<", ">" and "7", which is 20003.
  EXPECT_EQ(my_b_printf(&m_cache, "<%s>%d", printable.c_str(), 7),
            printable.size() + 3);
  // Switching to reading from position 0 brings back both what was flushed and what was still
  // buffered.
  ASSERT_FALSE(reinit_io_cache(&m_cache, READ_CACHE, 0, false, false));
  std::string got(printable.size() + 3, '\0');
  ASSERT_EQ(my_b_read(&m_cache, reinterpret_cast<uchar *>(&got[0]), got.size()), 0);
  EXPECT_EQ(got, "<" + printable + ">7");
}

// The descriptor is read-only, so the flush that 9000 bytes force past the 8192-byte buffer must
// fail.
TEST_F(IoCachePrintfTest, FailedWriteGivesAllOnes) {
  const std::string name = m_dir.file("ro");
  ASSERT_TRUE(test_support::write_file(name, ""));
  File fd = my_open(name.c_str(), O_RDONLY, 0);
  ASSERT_GE(fd, 0);
  IO_CACHE cache;
  ASSERT_EQ(init_io_cache(&cache, fd, 8192, WRITE_CACHE, 0, false, 0), 0);
  const std::string text(9000, 'a');
  // On failure my_b_printf returns size_t with all bits set. The second call shows this also holds
  // when literal text surrounds the failing argument.
  EXPECT_EQ(my_b_printf(&cache, "%s", text.c_str()), static_cast<size_t>(-1));
  EXPECT_EQ(my_b_printf(&cache, "x%sy", text.c_str()), static_cast<size_t>(-1));
  end_io_cache(&cache);
  my_close(fd, 0);
}

}  // namespace
