/*
 * Copies each word into its own zero-terminated buffer and points a null-ended array at those
 * buffers, which argc() and argv() hand to a parser.
 */
#include "arg_vector.h"

namespace test_support {

Arg_vector::Arg_vector(const std::vector<std::string> &words) {
  for (const std::string &w : words) {
    m_storage.emplace_back(w.begin(), w.end());
    m_storage.back().push_back('\0');
  }
  for (std::vector<char> &s : m_storage) m_pointers.push_back(s.data());
  m_pointers.push_back(nullptr);
  m_argc = static_cast<int>(words.size());
  m_argv = m_pointers.data();
}

std::vector<std::string> Arg_vector::remaining() const {
  std::vector<std::string> out;
  // Reads through m_argc and m_argv, so it sees the words a parser left rather than the original
  // list.
  for (int i = 0; i < m_argc; i++) out.emplace_back(m_argv[i]);
  return out;
}

}  // namespace test_support
