// Bit sets over 32-bit words.

#include "my_bitmap.h"

#include <algorithm>

#include "my_sys.h"

const uchar _my_bits_nbits[256] = {
    0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 1, 2, 2, 3, 2, 3, 3, 4,
    2, 3, 3, 4, 3, 4, 4, 5, 1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5,
    2, 3, 3, 4, 3, 4, 4, 5, 3, 4, 4, 5, 4, 5, 5, 6, 1, 2, 2, 3, 2, 3, 3, 4,
    2, 3, 3, 4, 3, 4, 4, 5, 2, 3, 3, 4, 3, 4, 4, 5, 3, 4, 4, 5, 4, 5, 5, 6,
    2, 3, 3, 4, 3, 4, 4, 5, 3, 4, 4, 5, 4, 5, 5, 6, 3, 4, 4, 5, 4, 5, 5, 6,
    4, 5, 5, 6, 5, 6, 6, 7, 1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5,
    2, 3, 3, 4, 3, 4, 4, 5, 3, 4, 4, 5, 4, 5, 5, 6, 2, 3, 3, 4, 3, 4, 4, 5,
    3, 4, 4, 5, 4, 5, 5, 6, 3, 4, 4, 5, 4, 5, 5, 6, 4, 5, 5, 6, 5, 6, 6, 7,
    2, 3, 3, 4, 3, 4, 4, 5, 3, 4, 4, 5, 4, 5, 5, 6, 3, 4, 4, 5, 4, 5, 5, 6,
    4, 5, 5, 6, 5, 6, 6, 7, 3, 4, 4, 5, 4, 5, 5, 6, 4, 5, 5, 6, 5, 6, 6, 7,
    4, 5, 5, 6, 5, 6, 6, 7, 5, 6, 6, 7, 6, 7, 7, 8,
};

namespace {

// Mask of the bits beyond n_bits in the last word.
my_bitmap_map last_word_mask_for(uint n_bits) {
  // How many bits of the last word are in use; a multiple of 32 fills the whole last word, so it
  // needs no mask. For n_bits 40, used is 8, and the mask is ~0xFF, which covers the top 24 bits
  // of the last word.
  uint used = n_bits % 32;
  return used == 0 ? 0 : ~((static_cast<my_bitmap_map>(1) << used) - 1);
}

// The word at index i with the bits beyond the size cleared.
my_bitmap_map word_in_use(const MY_BITMAP *map, uint i) {
  const my_bitmap_map *word = map->bitmap + i;
  // Only the last word can hold bits past n_bits. Masking them on every read lets the set
  // operations below leave those bits in any state without changing a result.
  return word == map->last_word_ptr ? (*word & ~map->last_word_mask) : *word;
}

// Lowest set bit of the words from `first` on, or MY_BIT_NONE.
uint first_set_from(const MY_BITMAP *map, uint first_word,
                    my_bitmap_map first_word_value) {
  // The caller passes the starting word's value already masked, with lower bits cleared for
  // get_next, so the loop reads only the words after it. For example, if word 1 holds 0x10, the
  // result is 1*32 + 4 = 36.
  uint words = no_words_in_map(map);
  my_bitmap_map value = first_word_value;
  for (uint i = first_word; i < words;) {
    // __builtin_ctz is undefined on zero, so the test for zero must come first.
    if (value != 0) return i * 32 + static_cast<uint>(__builtin_ctz(value));
    if (++i < words) value = word_in_use(map, i);
  }
  return MY_BIT_NONE;
}

}  // namespace

// Must run again whenever bitmap or n_bits changes, because word_in_use and the whole-set checks
// compare addresses against last_word_ptr. With zero bits, the pointer falls on word 0.
void create_last_word_mask(MY_BITMAP *map) {
  map->last_word_mask = last_word_mask_for(map->n_bits);
  uint words = no_words_in_map(map);
  map->last_word_ptr = map->bitmap + (words == 0 ? 0 : words - 1);
}

// Returns true on failure and false on success. A caller-supplied buf is used as given, with no
// size check.
bool bitmap_init(MY_BITMAP *map, my_bitmap_map *buf, uint n_bits) {
  if (!buf) {
    // One word at least, so that the last-word pointer of an empty bitmap
    // points at memory.
    size_t size = sizeof(my_bitmap_map) * std::max((n_bits + 31) / 32, 1U);
    // Zero-filled: the word of an empty bitmap is outside what
    // bitmap_clear_all clears, but the whole-set checks read it.
    buf = static_cast<my_bitmap_map *>(
        my_malloc(key_memory_MY_BITMAP_bitmap, size, MF_REPORT | MF_ZEROFILL));
    if (!buf) return true;
  }
  map->bitmap = buf;
  map->n_bits = n_bits;
  create_last_word_mask(map);
  // Cleared even when the buffer was just zero-filled, because a caller's buffer may hold
  // anything.
  bitmap_clear_all(map);
  return false;
}

void bitmap_free(MY_BITMAP *map) {
  // Nulling the pointer makes a repeated call do nothing and makes bitmap_is_valid report false.
  if (map->bitmap) {
    my_free(map->bitmap);
    map->bitmap = nullptr;
  }
}

bool bitmap_test_and_set(MY_BITMAP *map, uint bitmap_bit) {
  // The state is read before the set so the caller learns whether the bit was already taken.
  bool was_set = bitmap_is_set(map, bitmap_bit);
  bitmap_set_bit(map, bitmap_bit);
  return was_set;
}

// Works byte by byte and clamps to n_bits. For a prefix of 13, one byte becomes 0xFF, the next
// becomes (1<<5)-1 = 0x1F, and the remaining bytes up to no_bytes_in_map become zero.
void bitmap_set_prefix(MY_BITMAP *map, uint prefix_size) {
  prefix_size = std::min(prefix_size, map->n_bits);
  uchar *bytes = reinterpret_cast<uchar *>(map->bitmap);
  uint full_bytes = prefix_size / 8;
  memset(bytes, 0xFF, full_bytes);
  uint used = full_bytes;
  if (prefix_size % 8) bytes[used++] = (uchar)((1 << (prefix_size % 8)) - 1);
  uint map_bytes = no_bytes_in_map(map);
  if (used < map_bytes) memset(bytes + used, 0, map_bytes - used);
}

bool bitmap_is_prefix(const MY_BITMAP *map, uint prefix_size) {
  if (prefix_size > map->n_bits) return false;
  uint words = no_words_in_map(map);
  for (uint i = 0; i < words; i++) {
    my_bitmap_map expected;
    // Each word's expected pattern depends on where the prefix ends. For prefix 40, word 0 is all
    // ones, word 1 is (1<<8)-1 = 0xFF, and later words are zero. A prefix ending exactly on a word
    // boundary takes the all-ones or zero branch, so the shift below never reaches 32.
    if (prefix_size >= (i + 1) * 32)
      expected = ~static_cast<my_bitmap_map>(0);
    else if (prefix_size <= i * 32)
      expected = 0;
    else
      expected = (static_cast<my_bitmap_map>(1) << (prefix_size % 32)) - 1;
    // The actual value is read through word_in_use, which drops bits past n_bits, so the expected
    // value must drop them as well.
    if (map->bitmap + i == map->last_word_ptr) expected &= ~map->last_word_mask;
    if (word_in_use(map, i) != expected) return false;
  }
  return true;
}

bool bitmap_is_set_all(const MY_BITMAP *map) {
  for (my_bitmap_map *p = map->bitmap; p < map->last_word_ptr; p++)
    if (*p != ~static_cast<my_bitmap_map>(0)) return false;
  // OR-ing in the mask makes the bits past n_bits count as set, so only bits in range decide the
  // result.
  return (*map->last_word_ptr | map->last_word_mask) ==
         ~static_cast<my_bitmap_map>(0);
}

bool bitmap_is_clear_all(const MY_BITMAP *map) {
  for (my_bitmap_map *p = map->bitmap; p < map->last_word_ptr; p++)
    if (*p != 0) return false;
  return (*map->last_word_ptr & ~map->last_word_mask) == 0;
}

// Walks map1's word count and masks only map1's tail; map2 is read at the same indexes. For
// example, map1 word 0b0110 against map2 word 0b0100 leaves 0b0010, so map1 is not a subset.
bool bitmap_is_subset(const MY_BITMAP *map1, const MY_BITMAP *map2) {
  uint words = no_words_in_map(map1);
  for (uint i = 0; i < words; i++)
    if ((word_in_use(map1, i) & ~map2->bitmap[i]) != 0) return false;
  return true;
}

bool bitmap_is_overlapping(const MY_BITMAP *map1, const MY_BITMAP *map2) {
  uint words = no_words_in_map(map1);
  for (uint i = 0; i < words; i++)
    if ((word_in_use(map1, i) & map2->bitmap[i]) != 0) return true;
  return false;
}

bool bitmap_is_valid(const MY_BITMAP *map) {
  // A mask that disagrees with last_word_mask_for(n_bits) shows n_bits was changed without calling
  // create_last_word_mask.
  return map->bitmap != nullptr &&
         map->last_word_mask == last_word_mask_for(map->n_bits);
}

void bitmap_intersect(MY_BITMAP *to, const MY_BITMAP *from) {
  uint to_words = no_words_in_map(to);
  uint from_words = no_words_in_map(from);
  uint common = std::min(to_words, from_words);
  for (uint i = 0; i < common; i++) to->bitmap[i] &= from->bitmap[i];
  // from's bits beyond its size are not part of it: they must not survive
  // in a larger to.
  if (to_words >= from_words && from_words > 0)
    to->bitmap[from_words - 1] &= ~from->last_word_mask;
  // Words of to beyond from's size meet nothing in from, so they are cleared. For a 3-word to and
  // a 1-word from of 8 bits: word 0 is ANDed with from's word and then with 0xFF, and words 1 and
  // 2 become zero.
  for (uint i = common; i < to_words; i++) to->bitmap[i] = 0;
}

void bitmap_set_above(MY_BITMAP *map, uint from_byte, bool use_bit) {
  uchar *bytes = reinterpret_cast<uchar *>(map->bitmap);
  uint map_bytes = no_bytes_in_map(map);
  // A from_byte at or past the map's size changes nothing. Filled bytes may set bits past n_bits,
  // which readers mask out.
  if (from_byte < map_bytes)
    memset(bytes + from_byte, use_bit ? 0xFF : 0, map_bytes - from_byte);
}

void bitmap_subtract(MY_BITMAP *map, const MY_BITMAP *map2) {
  // This and the next four operations walk map's word count and read map2 at the same indexes.
  // They may change bits past n_bits in the last word, which word_in_use and the whole-set checks
  // ignore.
  uint words = no_words_in_map(map);
  for (uint i = 0; i < words; i++) map->bitmap[i] &= ~map2->bitmap[i];
}

void bitmap_union(MY_BITMAP *map, const MY_BITMAP *map2) {
  uint words = no_words_in_map(map);
  for (uint i = 0; i < words; i++) map->bitmap[i] |= map2->bitmap[i];
}

void bitmap_xor(MY_BITMAP *map, const MY_BITMAP *map2) {
  uint words = no_words_in_map(map);
  for (uint i = 0; i < words; i++) map->bitmap[i] ^= map2->bitmap[i];
}

void bitmap_invert(MY_BITMAP *map) {
  uint words = no_words_in_map(map);
  for (uint i = 0; i < words; i++) map->bitmap[i] = ~map->bitmap[i];
}

void bitmap_copy(MY_BITMAP *map, const MY_BITMAP *map2) {
  uint words = no_words_in_map(map);
  for (uint i = 0; i < words; i++) map->bitmap[i] = map2->bitmap[i];
}

uint bitmap_bits_set(const MY_BITMAP *map) {
  uint count = 0;
  uint words = no_words_in_map(map);
  for (uint i = 0; i < words; i++) {
    // Each masked word is split into its four bytes, and the table entry for each byte is added to
    // the count.
    my_bitmap_map word = word_in_use(map, i);
    for (int b = 0; b < 4; b++)
      count += _my_bits_nbits[(word >> (8 * b)) & 0xFF];
  }
  return count;
}

uint bitmap_get_first_set(const MY_BITMAP *map) {
  // A bitmap with no words has no set bit, and word 0 must not be read.
  if (no_words_in_map(map) == 0) return MY_BIT_NONE;
  return first_set_from(map, 0, word_in_use(map, 0));
}

uint bitmap_get_next_set(const MY_BITMAP *map, uint bitmap_bit) {
  uint start = bitmap_bit + 1;
  // Starting past the last bit means there is nothing left to find.
  if (bitmap_bit == MY_BIT_NONE || start >= map->n_bits) return MY_BIT_NONE;
  // For bitmap_bit 35: start is 36, the scan begins at word 1, and the mask clears that word's low
  // 4 bits. start % 32 is at most 31, so the shift stays in range.
  uint word_index = start / 32;
  my_bitmap_map first = word_in_use(map, word_index);
  // Bits below the start do not count.
  first &= ~((static_cast<my_bitmap_map>(1) << (start % 32)) - 1);
  return first_set_from(map, word_index, first);
}

uint bitmap_get_first(const MY_BITMAP *map) {
  uint words = no_words_in_map(map);
  for (uint i = 0; i < words; i++) {
    my_bitmap_map word = map->bitmap[i];
    // Bits past n_bits are made to look set so they are never returned as free.
    if (map->bitmap + i == map->last_word_ptr) word |= map->last_word_mask;
    // The lowest zero bit is the ctz of the inverted word. A word of 0x7 gives 3.
    if (word != ~static_cast<my_bitmap_map>(0))
      return i * 32 + static_cast<uint>(__builtin_ctz(~word));
  }
  return MY_BIT_NONE;
}

uint bitmap_set_next(MY_BITMAP *map) {
  // Claims the lowest clear bit, or returns MY_BIT_NONE and changes nothing when every bit is set.
  uint bit = bitmap_get_first(map);
  if (bit != MY_BIT_NONE) bitmap_set_bit(map, bit);
  return bit;
}

uint bitmap_n_copy(MY_BITMAP *dst, const MY_BITMAP *src, uint max_bits) {
  // Copies at most max_bits and never more than src holds.
  uint bits = std::min(max_bits, src->n_bits);
  // When fewer bits than dst holds are copied, whole bytes are copied and the partial byte is
  // merged. dst bytes past that point keep their contents, and the result is the count copied. For
  // 10 bits: 1 byte is copied, low is (1<<2)-1 = 3, and byte 1 takes src's bits 0..1 while keeping
  // dst's bits 2..7.
  if (bits < dst->n_bits) {
    uchar *to = reinterpret_cast<uchar *>(dst->bitmap);
    const uchar *from = reinterpret_cast<const uchar *>(src->bitmap);
    uint full_bytes = bits / 8;
    memcpy(to, from, full_bytes);
    if (bits % 8) {
      uchar low = (uchar)((1 << (bits % 8)) - 1);
      to[full_bytes] =
          (uchar)((to[full_bytes] & ~low) | (from[full_bytes] & low));
    }
    return bits;
  }
  // Otherwise all of dst's words are taken from src, and the result is dst's full size.
  uint words = no_words_in_map(dst);
  for (uint i = 0; i < words; i++) dst->bitmap[i] = src->bitmap[i];
  return dst->n_bits;
}
