#include <cstring>

#include "my_path.h"

bool array_append_string_unique(const char *text, const char **array,
                                size_t size) {
  if (size == 0) return true;
  const char **const last = array + size - 1;  // room for the null entry
  const char **p = array;
  while (*p != nullptr && strcmp(*p, text) != 0) ++p;
  if (p >= last) return true;

  if (*p == nullptr) {
    // New text: it takes the terminator's place, so a new terminator is
    // written rather than trusting what lies beyond the old one.
    *p = text;
    p[1] = nullptr;
    return false;
  }
  while (p[1] != nullptr) {
    *p = p[1];
    ++p;
  }
  *p = text;
  return false;
}
