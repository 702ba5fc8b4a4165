/*
 * Gives a test a fresh scratch directory that is removed whole on destruction, plus binary
 * whole-file write and read helpers.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

Temp_dir::Temp_dir() {
  const char *base = getenv("TMPDIR");
  // mkdtemp fills the XXXXXX in place, so templ becomes the created path; an unset or empty TMPDIR
  // falls back to /tmp.
  std::string templ = std::string(base && *base ? base : "/tmp") + "/trimwell-test-XXXXXX";
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = templ;
}

Temp_dir::~Temp_dir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(m_path, ec);
}

bool write_file(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace test_support
