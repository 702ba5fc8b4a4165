#include "sql/sid_map.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sql/checkable_rwlock.h"

namespace {

rpl_sid make_sid(const char *text) {
  rpl_sid sid;
  EXPECT_EQ(0, sid.parse(text, strlen(text)));
  return sid;
}

const char kA[] = "00000000-0000-0000-0000-0000000000aa";
const char kB[] = "ff000000-0000-0000-0000-000000000000";
const char kC[] = "80000000-0000-0000-0000-000000000000";

TEST(SidMapTest, NumbersInOrderOfFirstAddition) {
  Sid_map map(nullptr);
  EXPECT_EQ(0, map.get_max_sidno());
  EXPECT_EQ(0, map.sid_to_sidno(make_sid(kA)));

  EXPECT_EQ(1, map.add_sid(make_sid(kB)));
  EXPECT_EQ(2, map.add_sid(make_sid(kA)));
  EXPECT_EQ(1, map.add_sid(make_sid(kB)));  // already there: not grown
  EXPECT_EQ(2, map.get_max_sidno());

  EXPECT_TRUE(map.sidno_to_sid(1).equals(make_sid(kB)));
  EXPECT_TRUE(map.sidno_to_sid(2).equals(make_sid(kA)));
  EXPECT_EQ(2, map.sid_to_sidno(make_sid(kA)));
  // Sorted by unsigned uuid bytes: A (00...) before B (ff...).
  EXPECT_EQ(2, map.get_sorted_sidno(0));
  EXPECT_EQ(1, map.get_sorted_sidno(1));
}

TEST(SidMapTest, SortedIndexStaysOrderedBeyondTheInlineEntries) {
  // 20 uuids whose first byte descends with every addition: each new one
  // has to travel to the front of the sorted index.
  Sid_map map(nullptr);
  for (int i = 0; i < 20; i++) {
    rpl_sid sid;
    sid.clear();
    sid.bytes[0] = (unsigned char)(200 - i * 10);
    ASSERT_EQ(i + 1, map.add_sid(sid));
  }
  ASSERT_EQ(20, map.get_max_sidno());
  for (int n = 0; n < 20; n++) EXPECT_EQ(20 - n, map.get_sorted_sidno(n));
  for (int sidno = 1; sidno <= 20; sidno++)
    EXPECT_EQ(sidno, map.sid_to_sidno(map.sidno_to_sid(sidno)));
}

TEST(SidMapTest, CopyKeepsNumbersAndClearForgets) {
  Sid_map map(nullptr);
  map.add_sid(make_sid(kC));
  map.add_sid(make_sid(kA));
  map.add_sid(make_sid(kB));
  Sid_map copy(nullptr);
  ASSERT_EQ(RETURN_STATUS_OK, map.copy(&copy));
  ASSERT_EQ(3, copy.get_max_sidno());
  for (rpl_sidno sidno = 1; sidno <= 3; sidno++) {
    EXPECT_TRUE(copy.sidno_to_sid(sidno).equals(map.sidno_to_sid(sidno)));
    EXPECT_EQ(map.get_sorted_sidno(sidno - 1), copy.get_sorted_sidno(sidno - 1));
  }
  map.clear();
  EXPECT_EQ(0, map.get_max_sidno());
  EXPECT_EQ(0, map.sid_to_sidno(make_sid(kA)));
  EXPECT_EQ(1, map.add_sid(make_sid(kA)));
}

TEST(SidMapTest, AddingUnderASharedHoldKeepsTheHoldShared) {
  Checkable_rwlock lock;
  Sid_map map(&lock);
  EXPECT_EQ(&lock, map.get_sid_lock());
  lock.rdlock();
  EXPECT_EQ(1, map.add_sid(make_sid(kA)));
  // Back to shared: another reader gets in, a writer does not.
  EXPECT_FALSE(lock.is_wrlock());
  EXPECT_EQ(0, lock.tryrdlock());
  lock.unlock();
  EXPECT_NE(0, lock.trywrlock());
  lock.unlock();

  // An exclusive holder is not upgraded again and stays exclusive.
  lock.wrlock();
  EXPECT_EQ(2, map.add_sid(make_sid(kB)));
  EXPECT_TRUE(lock.is_wrlock());
  lock.unlock();
  EXPECT_FALSE(lock.is_wrlock());
}

}  // namespace
