/*
 * Skips a Query body's post-header, status variables and zero-ended database name, then returns
 * the text; with "test" and no status variables, the text starts at 13 + 0 + 4 + 1 = 18.
 */
#include "tests/support/query_text.h"

#include <cstddef>

namespace test_support {

std::string query_text(const std::string &body) {
  if (body.size() < 13) return "";
  const size_t db_length = static_cast<unsigned char>(body[8]);
  const size_t status_length = static_cast<unsigned char>(body[11]) |
                               static_cast<unsigned char>(body[12]) << 8;
  const size_t start = 13 + status_length + db_length + 1;
  return start <= body.size() ? body.substr(start) : "";
}

}  // namespace test_support
