#include "client/gtid_client.h"

#include <gtest/gtest.h>

#include "sql/checkable_rwlock.h"
#include "sql/gtid_set.h"
#include "sql/sid_map.h"

namespace {

TEST(GtidClientTest, CreatesAndFreesTheFourGlobals) {
  ASSERT_FALSE(gtid_client_init());
  ASSERT_NE(nullptr, global_sid_lock);
  ASSERT_NE(nullptr, global_sid_map);
  ASSERT_NE(nullptr, gtid_set_excluded);
  ASSERT_NE(nullptr, gtid_set_included);
  EXPECT_EQ(global_sid_lock, global_sid_map->get_sid_lock());
  EXPECT_EQ(global_sid_map, gtid_set_excluded->get_sid_map());
  EXPECT_EQ(global_sid_map, gtid_set_included->get_sid_map());
  EXPECT_TRUE(gtid_set_excluded->is_empty());
  EXPECT_TRUE(gtid_set_included->is_empty());

  // The map follows the lock protocol with the process-wide lock.
  global_sid_lock->rdlock();
  rpl_sid sid;
  sid.clear();
  EXPECT_EQ(1, global_sid_map->add_sid(sid));
  global_sid_lock->unlock();

  gtid_client_cleanup();
  EXPECT_EQ(nullptr, global_sid_lock);
  EXPECT_EQ(nullptr, global_sid_map);
  EXPECT_EQ(nullptr, gtid_set_excluded);
  EXPECT_EQ(nullptr, gtid_set_included);
  // A second cleanup finds nothing to free.
  gtid_client_cleanup();
}

}  // namespace
