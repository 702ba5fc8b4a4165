#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "my_sys.h"
#include "sql/basic_istream.h"
#include "tests/support/child_run.h"
#include "tests/support/temp_dir.h"

namespace {

// Standard input is replaced in a child, where the stream reads and skips
// and reports what it saw on standard output.
TEST(Stdin_istream_test, ReadsAndSkipsStandardInput) {
  test_support::Temp_dir dir;
  std::string path = dir.file("input");
  std::string data;
  for (int i = 0; i < 30000; i++) data.push_back((char)('a' + i % 26));
  ASSERT_TRUE(test_support::write_file(path, data));

  test_support::Child_result r = test_support::run_in_child([&path]() {
    my_init();
    int fd = open(path.c_str(), O_RDONLY);
    dup2(fd, 0);
    Stdin_istream in;
    std::string errmsg;
    if (in.open(&errmsg)) {
      printf("open failed: %s\n", errmsg.c_str());
      return;
    }
    unsigned char buffer[4];
    ssize_t n = in.read(buffer, 4);
    printf("%zd %.4s ", n, (const char *)buffer);
    // Beyond the first buffer-full: the skip refills.
    bool failed = in.skip(20000);
    n = in.read(buffer, 2);
    printf("%d %zd %.2s ", (int)failed, n, (const char *)buffer);
    // Past the end of input: not an error.
    failed = in.skip(100000);
    printf("%d\n", (int)failed);
    in.close();
  });
  ASSERT_TRUE(r.exited);
  // Offset 20004 holds 'a' + 20004 % 26 = 'a' + 10 = 'k'.
  EXPECT_EQ("4 abcd 0 2 kl 0\n", r.out);
}

}  // namespace
