#ifndef TESTS_MYSYS_RUNTIME_TEST_HELPERS_H
#define TESTS_MYSYS_RUNTIME_TEST_HELPERS_H

// Small helpers shared by the runtime's tests: capturing what the error
// hook receives, and starting the runtime.

#include <string>
#include <vector>

#include "my_error.h"
#include "my_sys.h"

namespace runtime_test {

struct Reported {
  uint nr;
  std::string text;
};

// While alive, every message passed to the error hook is recorded instead
// of printed.
class Error_capture {
 public:
  Error_capture() : m_saved(error_handler_hook) {
    messages().clear();
    error_handler_hook = record;
  }
  ~Error_capture() { error_handler_hook = m_saved; }
  Error_capture(const Error_capture &) = delete;
  Error_capture &operator=(const Error_capture &) = delete;

  const std::vector<Reported> &reported() const { return messages(); }
  void clear() { messages().clear(); }

 private:
  static std::vector<Reported> &messages() {
    static std::vector<Reported> all;
    return all;
  }
  static void record(uint nr, const char *str, myf) {
    messages().push_back({nr, str});
  }
  void (*m_saved)(uint, const char *, myf);
};

// The text my_strerror gives for an error number.
inline std::string error_text(int nr) {
  char buf[MYSYS_STRERROR_SIZE];
  return my_strerror(buf, sizeof(buf), nr);
}

}  // namespace runtime_test

#endif  // TESTS_MYSYS_RUNTIME_TEST_HELPERS_H
