#ifndef MY_BITMAP_H
#define MY_BITMAP_H

// A fixed-size set of bits over 32-bit words. Bits beyond n_bits in the
// last word are ignored by every test and count.

#include <cstring>

#include "my_inttypes.h"

typedef uint32 my_bitmap_map;

// The answer of the searches when no bit qualifies.
#define MY_BIT_NONE (~(uint)0)

struct MY_BITMAP {
  my_bitmap_map *bitmap{nullptr};
  uint n_bits{0};
  // In the last word: 1 for every bit at or above n_bits.
  my_bitmap_map last_word_mask{0};
  my_bitmap_map *last_word_ptr{nullptr};
};

extern const uchar _my_bits_nbits[256];

// Uses buf, or allocates the words when buf is null (true when that
// fails); clears all bits.
bool bitmap_init(MY_BITMAP *map, my_bitmap_map *buf, uint n_bits);
// Frees words that bitmap_init allocated; a caller that supplied its own
// buffer keeps it and must not call this.
void bitmap_free(MY_BITMAP *map);
void create_last_word_mask(MY_BITMAP *map);
bool bitmap_test_and_set(MY_BITMAP *map, uint bitmap_bit);
void bitmap_set_prefix(MY_BITMAP *map, uint prefix_size);
bool bitmap_is_prefix(const MY_BITMAP *map, uint prefix_size);
bool bitmap_is_set_all(const MY_BITMAP *map);
bool bitmap_is_clear_all(const MY_BITMAP *map);
bool bitmap_is_subset(const MY_BITMAP *map1, const MY_BITMAP *map2);
bool bitmap_is_overlapping(const MY_BITMAP *map1, const MY_BITMAP *map2);
bool bitmap_is_valid(const MY_BITMAP *map);
void bitmap_intersect(MY_BITMAP *to, const MY_BITMAP *from);
void bitmap_set_above(MY_BITMAP *map, uint from_byte, bool use_bit);
void bitmap_subtract(MY_BITMAP *map, const MY_BITMAP *map2);
void bitmap_union(MY_BITMAP *map, const MY_BITMAP *map2);
void bitmap_xor(MY_BITMAP *map, const MY_BITMAP *map2);
void bitmap_invert(MY_BITMAP *map);
void bitmap_copy(MY_BITMAP *map, const MY_BITMAP *map2);
uint bitmap_bits_set(const MY_BITMAP *map);
uint bitmap_get_first_set(const MY_BITMAP *map);
uint bitmap_get_next_set(const MY_BITMAP *map, uint bitmap_bit);
uint bitmap_get_first(const MY_BITMAP *map);
uint bitmap_set_next(MY_BITMAP *map);
uint bitmap_n_copy(MY_BITMAP *dst, const MY_BITMAP *src, uint max_bits);

static inline uint no_words_in_map(const MY_BITMAP *map) {
  return (map->n_bits + 31) / 32;
}
static inline uint no_bytes_in_map(const MY_BITMAP *map) {
  return (map->n_bits + 7) / 8;
}

static inline void bitmap_set_bit(MY_BITMAP *map, uint bit) {
  reinterpret_cast<uchar *>(map->bitmap)[bit / 8] |= (uchar)(1 << (bit & 7));
}
static inline void bitmap_clear_bit(MY_BITMAP *map, uint bit) {
  reinterpret_cast<uchar *>(map->bitmap)[bit / 8] &= (uchar) ~(1 << (bit & 7));
}
static inline bool bitmap_is_set(const MY_BITMAP *map, uint bit) {
  return reinterpret_cast<const uchar *>(map->bitmap)[bit / 8] &
         (1 << (bit & 7));
}
static inline void bitmap_clear_all(MY_BITMAP *map) {
  memset(map->bitmap, 0, 4 * no_words_in_map(map));
}
static inline void bitmap_set_all(MY_BITMAP *map) {
  memset(map->bitmap, 0xFF, 4 * no_words_in_map(map));
}

#endif  // MY_BITMAP_H
