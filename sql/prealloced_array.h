#ifndef SQL_PREALLOCED_ARRAY_H
#define SQL_PREALLOCED_ARRAY_H

// A growable array of trivially copyable elements whose first Prealloc
// elements live inside the object, so the common case of a few entries costs
// no allocation. Beyond that it moves to a heap array of 16 elements that
// doubles when full. Growth failure is a return value, never an exception.

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "my_sys.h"

template <typename Element, size_t Prealloc>
class Prealloced_array {
  static_assert(std::is_trivially_copyable<Element>::value,
                "elements are moved with memcpy");

 public:
  explicit Prealloced_array(PSI_memory_key key)
      : m_key(key), m_data(m_inline), m_size(0), m_capacity(Prealloc) {}
  Prealloced_array(const Prealloced_array &) = delete;
  Prealloced_array &operator=(const Prealloced_array &) = delete;
  ~Prealloced_array() {
    if (m_data != m_inline) my_free(m_data);
  }

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  Element &operator[](size_t i) { return m_data[i]; }
  const Element &operator[](size_t i) const { return m_data[i]; }
  Element &back() { return m_data[m_size - 1]; }

  // True when the array could not grow; it is then unchanged.
  bool reserve(size_t capacity) {
    if (capacity <= m_capacity) return false;
    size_t new_capacity = m_capacity < 16 ? 16 : m_capacity;
    while (new_capacity < capacity) new_capacity *= 2;
    Element *grown = static_cast<Element *>(
        my_malloc(m_key, new_capacity * sizeof(Element), MF_REPORT));
    if (grown == nullptr) return true;
    if (m_size > 0) memcpy(grown, m_data, m_size * sizeof(Element));
    if (m_data != m_inline) my_free(m_data);
    m_data = grown;
    m_capacity = new_capacity;
    return false;
  }
  bool push_back(const Element &element) {
    if (m_size == m_capacity && reserve(m_capacity + 1)) return true;
    m_data[m_size++] = element;
    return false;
  }
  void pop_back() { m_size--; }
  // Grows to `size` elements, new ones set to `value`; true on failure.
  bool resize(size_t size, const Element &value) {
    if (reserve(size)) return true;
    for (size_t i = m_size; i < size; i++) m_data[i] = value;
    m_size = size;
    return false;
  }
  // Drops elements, keeping the memory.
  void shrink(size_t size) {
    if (size < m_size) m_size = size;
  }
  void clear() { m_size = 0; }

 private:
  PSI_memory_key m_key;
  Element *m_data;
  size_t m_size;
  size_t m_capacity;
  Element m_inline[Prealloc];
};

#endif  // SQL_PREALLOCED_ARRAY_H
