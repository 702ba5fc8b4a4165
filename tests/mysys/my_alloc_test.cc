/*
 * Tests MEM_ROOT, an arena that serves pieces rounded up to 8 bytes from blocks it allocates. Each
 * new block is half again as large as the last, and a request larger than the block size gets its
 * own block of exactly that size. Clear frees everything and ClearForReuse keeps only the current
 * block. A capacity limit refuses a request or shrinks a block, or, with error reporting on,
 * allocates anyway and reports one error; system failures go to the error handler. Sizes are
 * traced through allocated_size and block_size.
 */
#include "my_alloc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "mysys_err.h"
#include "tests/mysys/runtime_test_helpers.h"

namespace {

TEST(MemRoot, BlocksGrowByHalf) {
  MEM_ROOT root(0, 512);
  EXPECT_EQ(root.allocated_size(), 0u);
  // 100 rounds up to 104, the next multiple of 8.
  char *first = static_cast<char *>(root.Alloc(100));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(root.allocated_size(), 512u);
  // Four 104-byte pieces fit in a 512-byte block; the fifth starts a new
  // one, which holds seven.
  for (int i = 0; i < 3; i++) root.Alloc(100);
  EXPECT_EQ(root.allocated_size(), 512u);
  root.Alloc(100);
  EXPECT_EQ(root.allocated_size(), 512u + 768u);
  // Six more pieces fill the 768-byte block with seven pieces, 728 bytes.
  for (int i = 0; i < 6; i++) root.Alloc(100);
  EXPECT_EQ(root.allocated_size(), 512u + 768u);
  root.Alloc(100);
  // The next piece needs a third block of 1152 = 768 * 1.5; block_size already reports 1728, the
  // size the next block would get.
  EXPECT_EQ(root.allocated_size(), 512u + 768u + 1152u);
  EXPECT_EQ(root.block_size(), 1728u);
}

TEST(MemRoot, LargeRequestGetsOwnBlockAndCurrentBlockStaysInUse) {
  MEM_ROOT root(0, 512);
  char *small = static_cast<char *>(root.Alloc(100));
  // 4000 exceeds the 512-byte block size, so it gets a block of exactly 4000 bytes.
  char *big = static_cast<char *>(root.Alloc(4000));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(root.allocated_size(), 512u + 4000u);
  memset(big, 'b', 4000);
  // The next small piece comes right after the first, from the same block.
  char *next = static_cast<char *>(root.Alloc(8));
  EXPECT_EQ(next, small + 104);
  EXPECT_EQ(root.allocated_size(), 512u + 4000u);
}

TEST(MemRoot, LargeRequestOnEmptyArenaLeavesNoFreeSpace) {
  MEM_ROOT root(0, 64);
  ASSERT_NE(root.Alloc(100), nullptr);
  // With no current block, 100 rounded to 104 is larger than the 64-byte block size and gets a
  // block of exactly 104 bytes.
  EXPECT_EQ(root.allocated_size(), 104u);
  ASSERT_NE(root.Alloc(8), nullptr);
  // The exact block has no room left, so the small piece needed a new block.
  EXPECT_GT(root.allocated_size(), 104u);
}

TEST(MemRoot, PiecesAreAlignedAndZeroLengthWorks) {
  MEM_ROOT root(0, 256);
  char *a = static_cast<char *>(root.Alloc(1));
  // A zero-length piece takes no space, so the next piece starts at the same address; the 1-byte
  // piece still used 8 bytes.
  char *b = static_cast<char *>(root.Alloc(0));
  char *c = static_cast<char *>(root.Alloc(3));
  EXPECT_EQ(b, a + 8);
  EXPECT_EQ(c, b);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 8, 0u);
}

TEST(MemRoot, ClearRestoresConstructionSize) {
  MEM_ROOT root(0, 512);
  // Clear on a root that has nothing allocated is allowed.
  root.Clear();
  EXPECT_EQ(root.allocated_size(), 0u);
  for (int i = 0; i < 20; i++) root.Alloc(100);
  EXPECT_GT(root.block_size(), 512u);
  root.Clear();
  EXPECT_EQ(root.allocated_size(), 0u);
  // Clear also undoes the growth, so the next block is 512 bytes again.
  EXPECT_EQ(root.block_size(), 512u);
  root.Alloc(8);
  EXPECT_EQ(root.allocated_size(), 512u);
}

TEST(MemRoot, ClearForReuseKeepsOnlyCurrentBlock) {
  MEM_ROOT root(0, 512);
  for (int i = 0; i < 6; i++) root.Alloc(100);  // second block is current
  root.Alloc(4000);                             // behind the current one
  // Four pieces fill the first block and two sit in the 768-byte second block, which is current.
  ASSERT_EQ(root.allocated_size(), 512u + 768u + 4000u);
  size_t block_size = root.block_size();
  root.ClearForReuse();
  // Only the 768-byte current block survives: the first block and the 4000-byte block are freed,
  // and the grown block_size is kept.
  EXPECT_EQ(root.allocated_size(), 768u);
  EXPECT_EQ(root.block_size(), block_size);
  // The kept block is empty again: seven pieces fit without a new block.
  for (int i = 0; i < 7; i++) ASSERT_NE(root.Alloc(100), nullptr);
  EXPECT_EQ(root.allocated_size(), 768u);
  root.Claim(true);
}

TEST(MemRoot, CapacityLimitFailsOrShrinksLastBlock) {
  MEM_ROOT root(0, 512);
  root.set_max_capacity(1000);
  ASSERT_NE(root.Alloc(400), nullptr);
  EXPECT_EQ(root.allocated_size(), 512u);
  // 768 wanted, 488 left: a 200-byte request still fits in what is left.
  ASSERT_NE(root.Alloc(200), nullptr);
  // The second block is cut from 768 bytes to the 488 left under the limit, bringing the total to
  // exactly 1000.
  EXPECT_EQ(root.allocated_size(), 1000u);
  // Nothing left at all.
  EXPECT_EQ(root.Alloc(400), nullptr);
  EXPECT_EQ(root.allocated_size(), 1000u);
}

TEST(MemRoot, CapacityLimitWithReportAllocatesAnyway) {
  runtime_test::Error_capture errors;
  MEM_ROOT root(0, 512);
  root.set_max_capacity(600);
  // With error reporting on, going past the limit still allocates the normal next block and
  // reports EE_CAPACITY_EXCEEDED.
  root.set_error_for_capacity_exceeded(true);
  ASSERT_NE(root.Alloc(500), nullptr);
  EXPECT_TRUE(errors.reported().empty());
  // 504 of the 512 bytes are used, so the second piece needs the 768-byte block, taking the total
  // to 1280, past 600.
  ASSERT_NE(root.Alloc(500), nullptr);
  EXPECT_EQ(root.allocated_size(), 512u + 768u);
  ASSERT_EQ(errors.reported().size(), 1u);
  EXPECT_EQ(errors.reported()[0].nr, unsigned{EE_CAPACITY_EXCEEDED});
  EXPECT_EQ(errors.reported()[0].text,
            "Memory capacity exceeded (capacity 600 bytes)");
}

// Global, so that a plain function with no arguments can count the handler calls.
int handler_calls = 0;
void count_handler_call() { handler_calls++; }

TEST(MemRoot, SystemFailureCallsErrorHandler) {
  runtime_test::Error_capture errors;
  MEM_ROOT root(0, 512);
  root.set_error_handler(count_handler_call);
  handler_calls = 0;
  EXPECT_EQ(root.Alloc(SIZE_MAX / 2), nullptr);
  // Rounding SIZE_MAX - 3 up to a multiple of 8 would go past SIZE_MAX, and this request fails as
  // well.
  EXPECT_EQ(root.Alloc(SIZE_MAX - 3), nullptr);
  EXPECT_EQ(handler_calls, 2);
  // Neither failure leaves a block behind, and the root still serves small pieces afterwards.
  EXPECT_EQ(root.allocated_size(), 0u);
  ASSERT_NE(root.Alloc(8), nullptr);
}

TEST(MemRoot, MoveHandsOverBlocks) {
  MEM_ROOT a(0, 256);
  char *s = strdup_root(&a, "kept");
  // Moving hands the block to b and leaves a empty; s still points into that block.
  MEM_ROOT b(std::move(a));
  EXPECT_EQ(a.allocated_size(), 0u);
  EXPECT_EQ(b.allocated_size(), 256u);
  EXPECT_STREQ(s, "kept");
  MEM_ROOT c(0, 128);
  c.Alloc(8);
  // Move assignment replaces c's own 128-byte block with b's 256-byte block.
  c = std::move(b);
  EXPECT_EQ(c.allocated_size(), 256u);
  EXPECT_STREQ(s, "kept");
}

TEST(MemRoot, StringHelpers) {
  MEM_ROOT root(0, 256);
  // strmake_root copies at most 3 characters and terminates them.
  EXPECT_STREQ(strmake_root(&root, "abcdef", 3), "abc");
  EXPECT_STREQ(strdup_root(&root, "xyz"), "xyz");
  EXPECT_EQ(safe_strdup_root(&root, nullptr), nullptr);
  EXPECT_STREQ(safe_strdup_root(&root, "q"), "q");
  const char data[] = {'a', '\0', 'b'};
  // memdup_root copies the embedded zero byte too.
  EXPECT_EQ(memcmp(memdup_root(&root, data, 3), data, 3), 0);

  char *p1, *p2;
  // One allocation carved into pieces given as pointer and size pairs, ended by a null pointer;
  // the 5-byte piece is padded to 8, so p2 starts at start + 8.
  char *start = static_cast<char *>(
      multi_alloc_root(&root, &p1, 5u, &p2, 9u, static_cast<char **>(nullptr)));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(p1, start);
  EXPECT_EQ(p2, start + 8);
}

}  // namespace
