#ifndef TESTS_MYSYS_RUNTIME_TEST_HELPERS_H
#define TESTS_MYSYS_RUNTIME_TEST_HELPERS_H

// Small helpers shared by the runtime's tests: capturing what the error
// hook receives (tests/support/error_capture.h), and a small file opened
// through the runtime.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "my_error.h"
#include "my_sys.h"
#include "tests/support/error_capture.h"
#include "tests/support/temp_dir.h"

namespace runtime_test {

using test_support::Error_capture;
using test_support::Reported;

// The text my_strerror gives for an error number.
inline std::string error_text(int nr) {
  char buf[MYSYS_STRERROR_SIZE];
  return my_strerror(buf, sizeof(buf), nr);
}

// Fixture base: before each test a file named `name` holding `contents` is
// written in a fresh directory and opened with my_open(flags); it is closed
// afterwards.
class Small_file_test : public ::testing::Test {
 protected:
  Small_file_test(std::string name, std::string contents, int flags)
      : m_name(std::move(name)), m_contents(std::move(contents)),
        m_flags(flags) {}
  void SetUp() override {
    m_path = m_dir.file(m_name);
    ASSERT_TRUE(test_support::write_file(m_path, m_contents));
    m_fd = my_open(m_path.c_str(), m_flags, 0);
    ASSERT_GE(m_fd, 0);
  }
  void TearDown() override {
    if (m_fd >= 0) my_close(m_fd, 0);
  }

  test_support::Temp_dir m_dir;
  std::string m_path;
  File m_fd = -1;

 private:
  std::string m_name;
  std::string m_contents;
  int m_flags;
};

}  // namespace runtime_test

#endif  // TESTS_MYSYS_RUNTIME_TEST_HELPERS_H
