#ifndef TESTS_SUPPORT_ARG_VECTOR_H
#define TESTS_SUPPORT_ARG_VECTOR_H

#include <string>
#include <vector>

namespace test_support {

// A writable, null-terminated argument vector built from words, as main()
// receives one. The words stay alive (and in place) as long as the object,
// since an option parser keeps pointers into them.
class Arg_vector {
 public:
  explicit Arg_vector(const std::vector<std::string> &words);
  Arg_vector(const Arg_vector &) = delete;
  Arg_vector &operator=(const Arg_vector &) = delete;

  int *argc() { return &m_argc; }
  char ***argv() { return &m_argv; }
  // The words left in the vector (after a parser has run).
  std::vector<std::string> remaining() const;

 private:
  std::vector<std::vector<char>> m_storage;
  std::vector<char *> m_pointers;
  int m_argc;
  char **m_argv;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_ARG_VECTOR_H
