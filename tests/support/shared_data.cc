/*
 * Builds paths to test data below the shared folder and the source tree, both named at build time.
 */
#include "tests/support/shared_data.h"

#include <sys/stat.h>

namespace test_support {

std::string shared_dir() {
  struct stat st;
  // A missing path and a plain file both count as absent, so callers get "".
  if (stat(TRIMWELL_SHARED_DIR, &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  return TRIMWELL_SHARED_DIR;
}

std::string shared_path(const std::string &relative) {
  std::string dir = shared_dir();
  return dir.empty() ? "" : dir + "/" + relative;
}

std::string source_path(const std::string &relative) {
  return std::string(TRIMWELL_SOURCE_DIR) + "/" + relative;
}

}  // namespace test_support
