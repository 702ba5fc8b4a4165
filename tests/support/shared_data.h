#ifndef TESTS_SUPPORT_SHARED_DATA_H
#define TESTS_SUPPORT_SHARED_DATA_H

#include <string>

#include <gtest/gtest.h>

namespace test_support {

// The folder of real data beside the repository (../shared), or "" when it
// is not there.
std::string shared_dir();

// Full path of a file below ../shared, or "" when ../shared is absent.
std::string shared_path(const std::string &relative);

// The top of the source tree, for data the repository ships itself.
std::string source_path(const std::string &relative);

}  // namespace test_support

// Skips the running test with a message when ../shared is not present.
#define SKIP_WITHOUT_SHARED()                                              \
  do {                                                                     \
    if (test_support::shared_dir().empty())                                \
      GTEST_SKIP() << "../shared is not present beside the repository; "   \
                      "skipping a test that reads real data";              \
  } while (0)

#endif  // TESTS_SUPPORT_SHARED_DATA_H
