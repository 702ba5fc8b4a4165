// Compares two arbitrary byte strings (the input split at its first byte's
// position) under several UCA 9.0.0 collations: ill-formed and truncated
// UTF-8 must never crash, and comparison, sort keys and hashes must agree.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "m_ctype.h"

namespace {

// Each name must be one the registry knows, since an unknown one aborts the run below.
const char *const kCollations[] = {
    "utf8mb4_0900_ai_ci",  "utf8mb4_0900_as_cs",       "utf8mb4_0900_as_ci",
    "utf8mb4_hu_0900_ai_ci", "utf8mb4_ja_0900_as_cs_ks", "utf8mb4_zh_0900_as_cs",
    "utf8mb4_da_0900_as_cs", "utf8mb4_vi_0900_as_cs",  "utf8mb4_ru_0900_as_cs",
};

int sign(int v) { return (v > 0) - (v < 0); }

// Orders a and b by their sort keys, compared as unsigned byte strings; the fuzzer requires this
// to match the sign of strnncollsp.
int key_order(const CHARSET_INFO *cs, const uint8_t *a, size_t alen,
              const uint8_t *b, size_t blen) {
  std::vector<uchar> ka(cs->coll->strnxfrmlen(cs, alen));
  std::vector<uchar> kb(cs->coll->strnxfrmlen(cs, blen));
  const size_t la = cs->coll->strnxfrm(cs, ka.data(), ka.size(), 0, a, alen, 0);
  const size_t lb = cs->coll->strnxfrm(cs, kb.data(), kb.size(), 0, b, blen, 0);
  // Trimmed to the bytes strnxfrm wrote, so unused buffer space stays out of the comparison.
  ka.resize(la);
  kb.resize(lb);
  return ka < kb ? -1 : ka > kb ? 1 : 0;
}

uint64 hash(const CHARSET_INFO *cs, const uint8_t *s, size_t len) {
  uint64 nr1 = 0, nr2 = 0;
  // Only nr1 is returned and compared.
  cs->coll->hash_sort(cs, s, len, &nr1, &nr2);
  return nr1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  // With size 10 and first byte 7, a is bytes 1-6 and b bytes 7-9; a split of 0 leaves a empty and
  // gives b everything after byte 0.
  const size_t split = data[0] % size;
  const uint8_t *a = data + 1;
  const size_t alen = split > 0 ? split - 1 : 0;
  const uint8_t *b = data + 1 + alen;
  const size_t blen = size - 1 - alen;
  for (const char *name : kCollations) {
    const CHARSET_INFO *cs = get_charset_by_name(name, 0);
    if (cs == nullptr) abort();
    const int order = sign(cs->coll->strnncollsp(cs, a, alen, b, blen));
    // Swapping the operands must flip the sign.
    if (order != -sign(cs->coll->strnncollsp(cs, b, blen, a, alen))) abort();
    if (order != key_order(cs, a, alen, b, blen)) abort();
    // Strings that compare equal must hash alike; unequal ones may still collide.
    if (order == 0 && hash(cs, a, alen) != hash(cs, b, blen)) abort();
  }
  return 0;
}
