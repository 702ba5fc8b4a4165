/*
 * Skips without shared data; otherwise expects the fixtures README path to resolve.
 */
#include <gtest/gtest.h>

#include "tests/support/shared_data.h"

TEST(SharedData, SkipsCleanlyOrFindsFixtures) {
  SKIP_WITHOUT_SHARED();
  EXPECT_FALSE(test_support::shared_path("fixtures/README.md").empty());
}
