/*
 * Tests the mysys allocation wrappers through the header each returned block carries. header()
 * steps back MY_MEMORY_HEADER_SIZE bytes from a user pointer, so the tests can read the recorded
 * size and magic value. The failure cases use sizes no system can give, and check that no flag
 * stays silent, that MF_REPORT captures one EE_OUTOFMEMORY report, and that MF_FATAL ends the
 * process with status 1. Further tests cover realloc sizing, the copy helpers, how my_multi_malloc
 * lays out its pieces, and how memset_s clamps its writes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "my_sys.h"
#include "mysql/psi/psi_memory.h"
#include "mysys_err.h"
#include "tests/mysys/runtime_test_helpers.h"

// The failure paths are tested with sizes no system can give; the address
// sanitizer must answer those with null, as the C library does, instead of
// stopping the test program.
extern "C" const char *__asan_default_options() {
  return "allocator_may_return_null=1";
}

namespace {

const my_memory_header *header(const void *p) {
  return reinterpret_cast<const my_memory_header *>(
      static_cast<const char *>(p) - MY_MEMORY_HEADER_SIZE);
}

TEST(MyMalloc, HeaderRecordsSizeAndBlockIsUsable) {
  char *p = static_cast<char *>(my_malloc(0, 100, MF_ZEROFILL));
  ASSERT_NE(p, nullptr);
  // Blocks must come back 16-byte aligned even with the header placed in front of them.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
  EXPECT_EQ(header(p)->m_size, 100u);
  EXPECT_EQ(header(p)->m_magic, 1234u);
  for (int i = 0; i < 100; i++) ASSERT_EQ(p[i], 0) << i;
  my_free(p);
  my_free(nullptr);
}

TEST(MyMalloc, ImpossibleSizeFailsAndReportsOnlyWhenAsked) {
  runtime_test::Error_capture errors;
  // The header pushes this size past the end of the address space: it must
  // fail rather than hand out a tiny block.
  EXPECT_EQ(my_malloc(0, SIZE_MAX - 8, 0), nullptr);
  EXPECT_TRUE(errors.reported().empty());
  // With MF_REPORT the same kind of failure sets my_errno to ENOMEM and sends exactly one message
  // through the error hook.
  EXPECT_EQ(my_malloc(0, SIZE_MAX / 2, MF_REPORT), nullptr);
  EXPECT_EQ(my_errno(), ENOMEM);
  ASSERT_EQ(errors.reported().size(), 1u);
  EXPECT_EQ(errors.reported()[0].nr, unsigned{EE_OUTOFMEMORY});
  EXPECT_EQ(errors.reported()[0].text.rfind("Out of memory (Needed ", 0), 0u);
}

TEST(MyMallocDeathTest, FatalFailureEndsProcessWithStatusOne) {
  EXPECT_EXIT(my_malloc(0, SIZE_MAX / 2, MF_FATAL),
              ::testing::ExitedWithCode(1), "Out of memory \\(Needed ");
}

TEST(MyMalloc, ReallocKeepsContentsAndSameSizeKeepsBlock) {
  // A null old pointer with size 0 still yields a real block, which must be freed like any other.
  void *fresh = my_realloc(0, nullptr, 0, 0);
  EXPECT_NE(fresh, nullptr);
  my_free(fresh);
  char *p = static_cast<char *>(my_malloc(0, 8, 0));
  memcpy(p, "abcdefgh", 8);
  // Asking for the size the block already has returns the same pointer.
  EXPECT_EQ(my_realloc(0, p, 8, 0), p);

  char *bigger = static_cast<char *>(my_realloc(0, p, 64, 0));
  ASSERT_NE(bigger, nullptr);
  EXPECT_EQ(std::string(bigger, 8), "abcdefgh");
  char *smaller = static_cast<char *>(my_realloc(0, bigger, 3, 0));
  ASSERT_NE(smaller, nullptr);
  EXPECT_EQ(std::string(smaller, 3), "abc");
  // Shrinking rewrites the recorded size to the new request, not the old 64.
  EXPECT_EQ(header(smaller)->m_size, 3u);

  // A failed growth leaves the old block as it was.
  EXPECT_EQ(my_realloc(0, smaller, SIZE_MAX / 2, 0), nullptr);
  EXPECT_EQ(std::string(smaller, 3), "abc");
  my_free(smaller);
}

TEST(MyMalloc, CopyingHelpers) {
  char *s = my_strdup(0, "hello", 0);
  EXPECT_STREQ(s, "hello");
  // The recorded size counts the terminating NUL, so "hello" gives 6.
  EXPECT_EQ(header(s)->m_size, 6u);
  char *n = my_strndup(0, "hello world", 5, 0);
  EXPECT_STREQ(n, "hello");
  char *e = my_strndup(0, "", 0, 0);
  EXPECT_STREQ(e, "");
  void *m = my_memdup(0, "a\0b", 3, 0);
  EXPECT_EQ(memcmp(m, "a\0b", 3), 0);
  my_claim(m, true);
  my_claim(nullptr, true);
  my_free(s);
  my_free(n);
  my_free(e);
  my_free(m);
}

TEST(MyMalloc, MultiMallocLaysOutRoundedPieces) {
  char *a, *b, *c;
  char *block = static_cast<char *>(my_multi_malloc(
      0, MF_ZEROFILL, &a, 3u, &b, 8u, &c, 17u, static_cast<char **>(nullptr)));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(a, block);
  EXPECT_EQ(b, block + 8);
  EXPECT_EQ(c, block + 16);
  // Each piece is rounded up to 8 bytes. a takes 3 rounded to 8, so b starts at 8. b takes 8, so c
  // starts at 16. c takes 17 rounded to 24, so the total is 8 + 8 + 24 = 40.
  EXPECT_EQ(header(block)->m_size, 40u);
  memset(c, 'x', 17);
  my_free(block);
}

TEST(MemsetS, WritesAtMostDestMax) {
  char buf[8];
  memset(buf, 'a', sizeof(buf));
  // The count of 6 exceeds the destination limit of 4, so only 4 bytes are written.
  memset_s(buf, 4, 'z', 6);
  EXPECT_EQ(std::string(buf, 8), "zzzzaaaa");
  // Here the count of 2 is below the limit of 8, so only 2 bytes change.
  memset_s(buf, 8, 0, 2);
  EXPECT_EQ(std::string(buf, 8), std::string("\0\0zzaaaa", 8));
}

}  // namespace
