#ifndef TESTS_SUPPORT_CHILD_RUN_H
#define TESTS_SUPPORT_CHILD_RUN_H

#include <functional>
#include <string>

namespace test_support {

// What a function run in a child process did.
struct Child_result {
  bool exited = false;  // ended through exit (not a signal)
  int status = -1;      // its exit status
  std::string out;      // what it wrote on standard output
  std::string err;      // what it wrote on standard error
};

// Runs fn in a forked child with standard output and error going to files,
// for code that ends the process (exit) or prints. A fn that returns ends
// the child with status 0.
Child_result run_in_child(const std::function<void()> &fn);

}  // namespace test_support

#endif  // TESTS_SUPPORT_CHILD_RUN_H
