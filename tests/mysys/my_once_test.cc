#include <gtest/gtest.h>

#include <cstring>

#include "m_ctype.h"
#include "my_sys.h"

namespace {

// The chain is process-wide: every test starts and ends with it empty. The
// collation registry keeps tailored tables and loaded records in it, so it
// is shut down first, as my_end does, when other tests of the process used it.
class MyOnceTest : public ::testing::Test {
 protected:
  void SetUp() override { release_once_memory(); }
  void TearDown() override { release_once_memory(); }

 private:
  static void release_once_memory() {
    charset_uninit();
    my_once_free();
  }
};

TEST_F(MyOnceTest, SmallRequestTakesNormalChunk) {
  char *p = static_cast<char *>(my_once_alloc(10, 0));
  ASSERT_NE(my_once_root_block, nullptr);
  EXPECT_EQ(my_once_root_block->size, 4088u);
  EXPECT_EQ(p, reinterpret_cast<char *>(my_once_root_block) + 16);
  EXPECT_EQ(my_once_root_block->left, 4088u - 16u - 16u);

  // The next piece follows the first (10 rounded up to 16).
  char *q = static_cast<char *>(my_once_alloc(8, 0));
  EXPECT_EQ(q, p + 16);
}

TEST_F(MyOnceTest, LargeRequestTakesExactChunkAtEndOfChain) {
  my_once_alloc(10, 0);
  char *big = static_cast<char *>(my_once_alloc(5000, MF_ZEROFILL));
  ASSERT_NE(my_once_root_block->next, nullptr);
  USED_MEM *second = my_once_root_block->next;
  EXPECT_EQ(second->size, 5016u);
  EXPECT_EQ(second->left, 0u);
  EXPECT_EQ(big, reinterpret_cast<char *>(second) + 16);
  for (int i = 0; i < 5000; i++) ASSERT_EQ(big[i], 0);

  // Small requests still go to the first chunk with room.
  char *small = static_cast<char *>(my_once_alloc(8, 0));
  EXPECT_EQ(small, reinterpret_cast<char *>(my_once_root_block) + 32);
}

TEST_F(MyOnceTest, ChunkAfterMuchFreeSpaceIsExactSize) {
  my_once_alloc(8, 0);  // a 4088-byte chunk with 4064 bytes left
  // 4064 * 4 is not below 4088, so an oversized request gets exactly its
  // size even though it is small.
  my_once_alloc(4072, 0);
  ASSERT_NE(my_once_root_block->next, nullptr);
  EXPECT_EQ(my_once_root_block->next->size, 4088u);
  my_once_alloc(4080, 0);
  EXPECT_EQ(my_once_root_block->next->next->size, 4096u);
}

TEST_F(MyOnceTest, CopiesAndFree) {
  char *s = my_once_strdup("charset", 0);
  EXPECT_STREQ(s, "charset");
  const char data[] = {1, 0, 2};
  void *m = my_once_memdup(data, 3, 0);
  EXPECT_EQ(memcmp(m, data, 3), 0);
  my_once_free();
  EXPECT_EQ(my_once_root_block, nullptr);
  my_once_free();
}

}  // namespace
