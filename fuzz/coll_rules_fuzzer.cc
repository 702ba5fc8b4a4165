// Feeds arbitrary text to the tailoring rule parser and table builder as the
// rules of a utf8mb4 collation, then compares, hashes and sort-keys a few
// strings under whatever table came out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "m_ctype.h"
#include "m_ctype_uca.h"
#include "strings/ctype_uca_collations.h"
#include "tests/support/heap_charset_loader.h"

namespace {

using Run_loader = test_support::Heap_charset_loader;

const char *const kSamples[] = {
    "",         "a",  "ab",       "ch",         "CH",
    "\xC3\xA4", "ss", "\xC3\x9F", "a \xCC\x80", "\xE4\xB8\x80z"};

void exercise(const CHARSET_INFO *cs) {
  for (const char *a : kSamples) {
    uint64 n1 = 1, n2 = 4;
    size_t alen = strlen(a);
    cs->coll->hash_sort(cs, reinterpret_cast<const uchar *>(a), alen, &n1, &n2);
    uchar key[64];
    cs->coll->strnxfrm(cs, key, sizeof(key), 8,
                       reinterpret_cast<const uchar *>(a), alen,
                       MY_STRXFRM_PAD_TO_MAXLEN);
    for (const char *b : kSamples) {
      cs->coll->strnncollsp(cs, reinterpret_cast<const uchar *>(a), alen,
                            reinterpret_cast<const uchar *>(b), strlen(b));
      cs->coll->wildcmp(cs, a, a + alen, b, b + strlen(b), '\\', '_', '%');
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string rules(reinterpret_cast<const char *>(data), size);
  CHARSET_INFO cs = my_charset_utf8mb4_unicode_ci;
  cs.tailoring = rules.c_str();
  Run_loader loader;
  if (!cs.coll->init(&cs, &loader)) {
    exercise(&cs);
    cs.coll->uninit(&cs);
  }
  return 0;
}
