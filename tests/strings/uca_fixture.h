#ifndef TESTS_STRINGS_UCA_FIXTURE_H
#define TESTS_STRINGS_UCA_FIXTURE_H

// Private copies of UCA collation records, each initialised with its own
// loader, and short helpers that compare,
// hash and sort-key UTF-8 text under them.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "m_ctype.h"
#include "m_ctype_uca.h"
#include "tests/support/heap_charset_loader.h"
#include "tests/support/ctype_text.h"

namespace uca_test {

using Loader = test_support::Heap_charset_loader;
using test_support::sign;
using test_support::u;

// A copy of a compiled record with its own tailoring, initialised; the
// copy is released (uninit) when the object goes.
class Collation {
 public:
  // rules null: the record's own text.
  explicit Collation(const CHARSET_INFO &record, const char *rules = nullptr);
  ~Collation();
  Collation(const Collation &) = delete;
  Collation &operator=(const Collation &) = delete;

  bool ok() const { return ok_; }
  const Loader &loader() const { return loader_; }
  const CHARSET_INFO *cs() const { return &cs_; }
  CHARSET_INFO *mutable_cs() { return &cs_; }

  int cmp(const std::string &a, const std::string &b) const;
  int cmpsp(const std::string &a, const std::string &b) const;
  // nweights 0: as many as s has UTF-8 characters.
  std::string key(const std::string &s, size_t room = 64, uint nweights = 0,
                  uint flags = 0) const;
  uint64 hash(const std::string &s) const;
  int like(const std::string &s, const std::string &pattern) const;

 private:
  CHARSET_INFO cs_;
  Loader loader_;
  bool ok_;
};

// Hex of bytes ("0E33 0209").
inline std::string hex_words(const std::string &bytes);

// ---- definitions ----

inline Collation::Collation(const CHARSET_INFO &record, const char *rules)
    : cs_(record) {
  if (rules != nullptr) cs_.tailoring = rules;
  ok_ = !cs_.coll->init(&cs_, &loader_);
}

inline Collation::~Collation() {
  if (cs_.coll->uninit) cs_.coll->uninit(&cs_);
}

inline int Collation::cmp(const std::string &a, const std::string &b) const {
  return sign(
      cs_.coll->strnncoll(&cs_, u(a), a.size(), u(b), b.size(), false));
}

inline int Collation::cmpsp(const std::string &a, const std::string &b) const {
  return sign(cs_.coll->strnncollsp(&cs_, u(a), a.size(), u(b), b.size()));
}

inline std::string Collation::key(const std::string &s, size_t room,
                                  uint nweights, uint flags) const {
  if (nweights == 0) {
    for (char c : s) nweights += (static_cast<uchar>(c) & 0xC0) != 0x80;
  }
  std::string out(room, '\0');
  size_t n = cs_.coll->strnxfrm(&cs_, reinterpret_cast<uchar *>(&out[0]), room,
                                nweights, u(s), s.size(), flags);
  out.resize(n);
  return out;
}

inline uint64 Collation::hash(const std::string &s) const {
  uint64 n1 = 1, n2 = 4;
  cs_.coll->hash_sort(&cs_, u(s), s.size(), &n1, &n2);
  return n1;
}

inline int Collation::like(const std::string &s,
                           const std::string &pattern) const {
  return cs_.coll->wildcmp(&cs_, s.data(), s.data() + s.size(), pattern.data(),
                           pattern.data() + pattern.size(), '\\', '_', '%');
}

inline std::string hex_words(const std::string &bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i && i % 2 == 0) out += ' ';
    char buf[3];
    snprintf(buf, sizeof(buf), "%02X", static_cast<uchar>(bytes[i]));
    out += buf;
  }
  return out;
}

}  // namespace uca_test

#endif  // TESTS_STRINGS_UCA_FIXTURE_H
