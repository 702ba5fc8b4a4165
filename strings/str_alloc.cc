// Allocation hooks of the string layer.

#include <cstdlib>

#include "m_string.h"

void *my_str_malloc_default(size_t size) {
  void *ret = malloc(size);
  if (!ret) exit(1);
  return ret;
}

void *(*my_str_malloc)(size_t) = &my_str_malloc_default;
void *(*my_str_realloc)(void *, size_t) = &realloc;
void (*my_str_free)(void *) = &free;
