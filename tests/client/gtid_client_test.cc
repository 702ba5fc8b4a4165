#include "client/gtid_client.h"

#include <gtest/gtest.h>

#include "sql/checkable_rwlock.h"
#include "sql/gtid_set.h"
#include "sql/sid_map.h"

namespace {

// The four globals work together (the map under the process-wide lock, the
// sets over the map), start empty, and start afresh after a cleanup; a
// cleanup twice is harmless. Leaks show under AddressSanitizer.
TEST(GtidClientTest, GlobalsWorkTogetherAndStartAfreshAfterCleanup) {
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    ASSERT_FALSE(gtid_client_init());
    EXPECT_TRUE(gtid_set_excluded->is_empty());
    EXPECT_TRUE(gtid_set_included->is_empty());

    rpl_sid sid;
    sid.clear();
    global_sid_lock->rdlock();
    EXPECT_EQ(1, global_sid_map->add_sid(sid));
    global_sid_lock->unlock();

    gtid_client_cleanup();
    gtid_client_cleanup();
  }
}

}  // namespace
