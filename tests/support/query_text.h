#ifndef TESTS_SUPPORT_QUERY_TEXT_H
#define TESTS_SUPPORT_QUERY_TEXT_H

#include <string>

namespace test_support {

// The statement text of a Query event body (no common header, no
// checksum): after the 13-byte post-header come the status variables, the
// database name and its terminating zero. "" when the body is too short.
std::string query_text(const std::string &body);

}  // namespace test_support

#endif  // TESTS_SUPPORT_QUERY_TEXT_H
