#ifndef TESTS_SUPPORT_ERROR_CAPTURE_H
#define TESTS_SUPPORT_ERROR_CAPTURE_H

// Catches what the runtime's error hook receives. Only test programs that
// link the mysys library may use it.

#include <string>
#include <vector>

#include "my_error.h"
#include "my_inttypes.h"

namespace test_support {

struct Reported {
  uint nr;
  std::string text;
  myf flags;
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
  // The error numbers alone, in the order they came.
  std::vector<unsigned> numbers() const {
    std::vector<unsigned> nrs;
    for (const Reported &r : messages()) nrs.push_back(r.nr);
    return nrs;
  }
  void clear() { messages().clear(); }

 private:
  static std::vector<Reported> &messages() {
    static std::vector<Reported> all;
    return all;
  }
  static void record(uint nr, const char *str, myf flags) {
    messages().push_back({nr, str, flags});
  }
  void (*m_saved)(uint, const char *, myf);
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_ERROR_CAPTURE_H
