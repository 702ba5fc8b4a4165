#ifndef TESTS_SUPPORT_HEAP_CHARSET_LOADER_H
#define TESTS_SUPPORT_HEAP_CHARSET_LOADER_H

// A collation loader for tests, fuzz targets and benchmarks: memory from
// the heap, its "once" blocks owned by the loader and released with it, so
// a collation initialised through it must not outlive it.

#include <cstdlib>
#include <memory>
#include <vector>

#include "m_ctype.h"

namespace test_support {

class Heap_charset_loader : public MY_CHARSET_LOADER {
 public:
  void *once_alloc(size_t size) override {
    blocks_.emplace_back(new char[size ? size : 1]);
    return blocks_.back().get();
  }
  void *mem_malloc(size_t size) override { return malloc(size); }
  void *mem_realloc(void *p, size_t size) override { return realloc(p, size); }
  void mem_free(void *p) override { free(p); }
  int add_collation(CHARSET_INFO *) override { return 0; }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_HEAP_CHARSET_LOADER_H
