/*
 * Tests MY_BITMAP, a bit set kept in 32-bit words. Bits past n_bits in the last word are masked by
 * last_word_mask, so counts, searches and whole-set checks ignore whatever those bits hold. The
 * Bitmap helper gives each test a bitmap over its own zeroed words. Tests set bits, run one
 * operation and compare the list of set bits. Sizes that end mid-word, such as 10, 33 and 70, make
 * the operations cross word boundaries.
 */
#include "my_bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bitmap over its own buffer, with every word (and the unused bits of the
// last one) filled with garbage first where a test wants to see them
// ignored.
class Bitmap {
 public:
  // One word more than the ceiling of n_bits / 32, so even a 0-bit map has a word behind it; the
  // vector starts zeroed, and bitmap_init returns false on success.
  explicit Bitmap(uint n_bits) : words_((n_bits + 31) / 32 + 1) {
    EXPECT_FALSE(bitmap_init(&map_, words_.data(), n_bits));
  }
  MY_BITMAP *get() { return &map_; }
  void set(std::initializer_list<uint> bits) {
    for (uint bit : bits) bitmap_set_bit(&map_, bit);
  }
  // Asks bitmap_is_set for each index below n_bits, so bits beyond the size never show up.
  std::vector<uint> bits() const {
    std::vector<uint> result;
    for (uint i = 0; i < map_.n_bits; i++)
      if (bitmap_is_set(&map_, i)) result.push_back(i);
    return result;
  }

 private:
  std::vector<my_bitmap_map> words_;
  MY_BITMAP map_;
};

TEST(MyBitmap, LastWordMask) {
  struct {
    uint n_bits;
    my_bitmap_map mask;
  } cases[] = {{10, 0xFFFFFC00}, {32, 0}, {33, 0xFFFFFFFE}, {1, 0xFFFFFFFE},
               {8, 0xFFFFFF00},  {0, 0},  {64, 0},          {63, 0x80000000}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n_bits);
    Bitmap b(c.n_bits);
    EXPECT_EQ(b.get()->last_word_mask, c.mask);
    // Index of the last word: the ceiling of n_bits / 32, minus 1, so 1 for 33 and for 63, and 0
    // for an empty map.
    uint words = c.n_bits == 0 ? 0 : (c.n_bits + 31) / 32 - 1;
    EXPECT_EQ(b.get()->last_word_ptr, b.get()->bitmap + words);
    EXPECT_TRUE(bitmap_is_valid(b.get()));
  }
}

TEST(MyBitmap, BitsBeyondTheSizeAreIgnored) {
  Bitmap b(10);
  MY_BITMAP *map = b.get();
  EXPECT_TRUE(bitmap_is_clear_all(map));
  map->bitmap[0] = 0xFFFFFC00;  // only the unused bits
  EXPECT_TRUE(bitmap_is_clear_all(map));
  EXPECT_EQ(bitmap_bits_set(map), 0U);
  EXPECT_EQ(bitmap_get_first_set(map), MY_BIT_NONE);

  bitmap_set_prefix(map, 10);
  map->bitmap[0] &= 0x3FF;  // the unused bits clear: still all set
  EXPECT_TRUE(bitmap_is_set_all(map));
  // bitmap_get_first finds the first clear bit and bitmap_set_next sets it; with all ten bits set,
  // both return MY_BIT_NONE.
  EXPECT_EQ(bitmap_get_first(map), MY_BIT_NONE);
  EXPECT_EQ(bitmap_set_next(map), MY_BIT_NONE);
  EXPECT_EQ(bitmap_bits_set(map), 10U);
}

TEST(MyBitmap, SetClearAndTest) {
  Bitmap b(70);
  MY_BITMAP *map = b.get();
  // test_and_set returns the bit's previous value and sets it.
  EXPECT_FALSE(bitmap_test_and_set(map, 69));
  EXPECT_TRUE(bitmap_test_and_set(map, 69));
  // Bits 31, 32 and 33 straddle the boundary between the first two words.
  b.set({0, 31, 32, 33});
  EXPECT_EQ(b.bits(), (std::vector<uint>{0, 31, 32, 33, 69}));
  bitmap_clear_bit(map, 32);
  EXPECT_EQ(b.bits(), (std::vector<uint>{0, 31, 33, 69}));
  EXPECT_EQ(bitmap_bits_set(map), 4U);
  bitmap_set_all(map);
  EXPECT_TRUE(bitmap_is_set_all(map));
  EXPECT_EQ(bitmap_bits_set(map), 70U);
  bitmap_clear_all(map);
  EXPECT_TRUE(bitmap_is_clear_all(map));
}

TEST(MyBitmap, Prefix) {
  Bitmap b(10);
  MY_BITMAP *map = b.get();
  bitmap_set_prefix(map, 12);  // clamped to the size
  EXPECT_EQ(b.bits(), (std::vector<uint>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(bitmap_is_prefix(map, 10));
  // A shorter prefix also clears the bits after it.
  bitmap_set_prefix(map, 3);
  EXPECT_EQ(b.bits(), (std::vector<uint>{0, 1, 2}));
  // is_prefix holds only when exactly bits 0 to n-1 are set, so 2 and 4 fail, and a stray bit 5
  // then breaks 3.
  EXPECT_TRUE(bitmap_is_prefix(map, 3));
  EXPECT_FALSE(bitmap_is_prefix(map, 2));
  EXPECT_FALSE(bitmap_is_prefix(map, 4));
  bitmap_set_bit(map, 5);
  EXPECT_FALSE(bitmap_is_prefix(map, 3));

  Bitmap wide(70);
  bitmap_set_prefix(wide.get(), 40);
  EXPECT_TRUE(bitmap_is_prefix(wide.get(), 40));
  EXPECT_EQ(bitmap_bits_set(wide.get()), 40U);
  // Forty bits reach into the second word; a 32-bit prefix would leave bits 32 to 39 out.
  EXPECT_FALSE(bitmap_is_prefix(wide.get(), 32));
  bitmap_set_prefix(wide.get(), 0);
  EXPECT_TRUE(bitmap_is_prefix(wide.get(), 0));
  EXPECT_TRUE(bitmap_is_clear_all(wide.get()));
}

TEST(MyBitmap, Searches) {
  Bitmap b(100);
  MY_BITMAP *map = b.get();
  b.set({3, 40, 64, 99});
  EXPECT_EQ(bitmap_get_first_set(map), 3U);
  // get_next_set looks strictly after the given bit, so from 3 it finds 40, not 3.
  EXPECT_EQ(bitmap_get_next_set(map, 3), 40U);
  EXPECT_EQ(bitmap_get_next_set(map, 39), 40U);
  EXPECT_EQ(bitmap_get_next_set(map, 40), 64U);
  EXPECT_EQ(bitmap_get_next_set(map, 64), 99U);
  EXPECT_EQ(bitmap_get_next_set(map, 99), MY_BIT_NONE);  // n_bits - 1
  EXPECT_EQ(bitmap_get_next_set(map, 150), MY_BIT_NONE);
  // bitmap_get_first returns the first clear bit.
  EXPECT_EQ(bitmap_get_first(map), 0U);
  bitmap_set_prefix(map, 50);
  // set_prefix(50) also clears 64 and 99, so bits 0 to 49 are set and 50 is the first clear one.
  EXPECT_EQ(bitmap_get_first(map), 50U);
  EXPECT_EQ(bitmap_set_next(map), 50U);
  EXPECT_TRUE(bitmap_is_set(map, 50));

  std::vector<uint> seen;
  for (uint i = bitmap_get_first_set(map); i != MY_BIT_NONE;
       i = bitmap_get_next_set(map, i))
    seen.push_back(i);
  // Bits 0 to 50, since set_next set bit 50.
  EXPECT_EQ(seen.size(), 51U);
}

TEST(MyBitmap, SetOperations) {
  Bitmap a(40), b(40);
  a.set({1, 2, 35});
  b.set({2, 3, 35, 39});
  EXPECT_TRUE(bitmap_is_overlapping(a.get(), b.get()));
  EXPECT_FALSE(bitmap_is_subset(a.get(), b.get()));

  Bitmap u(40);
  bitmap_copy(u.get(), a.get());
  bitmap_union(u.get(), b.get());
  EXPECT_EQ(u.bits(), (std::vector<uint>{1, 2, 3, 35, 39}));
  EXPECT_TRUE(bitmap_is_subset(a.get(), u.get()));

  Bitmap x(40);
  bitmap_copy(x.get(), a.get());
  bitmap_xor(x.get(), b.get());
  EXPECT_EQ(x.bits(), (std::vector<uint>{1, 3, 39}));

  Bitmap s(40);
  bitmap_copy(s.get(), a.get());
  bitmap_subtract(s.get(), b.get());
  EXPECT_EQ(s.bits(), (std::vector<uint>{1}));

  Bitmap i(40);
  bitmap_copy(i.get(), a.get());
  bitmap_intersect(i.get(), b.get());
  EXPECT_EQ(i.bits(), (std::vector<uint>{2, 35}));

  // Inverts within the 40 bits: 40 - 2 = 38 set.
  bitmap_invert(i.get());
  EXPECT_EQ(bitmap_bits_set(i.get()), 38U);

  Bitmap none(40);
  EXPECT_FALSE(bitmap_is_overlapping(a.get(), none.get()));
  // The empty map is a subset of a and does not overlap it.
  EXPECT_TRUE(bitmap_is_subset(none.get(), a.get()));
}

TEST(MyBitmap, IntersectWithSmallerBitmap) {
  Bitmap to(70), from(10);
  bitmap_set_all(to.get());
  bitmap_set_all(from.get());  // the unused bits of from's word are set too
  bitmap_intersect(to.get(), from.get());
  // from's bits beyond its size and to's words beyond from's are cleared.
  EXPECT_EQ(bitmap_bits_set(to.get()), 10U);
  EXPECT_TRUE(bitmap_is_prefix(to.get(), 10));
}

TEST(MyBitmap, SetAbove) {
  Bitmap b(20);
  // The second argument counts bytes, so start 1 means bit 8.
  bitmap_set_above(b.get(), 1, true);
  EXPECT_EQ(bitmap_bits_set(b.get()), 12U);  // bits 8..19
  EXPECT_EQ(bitmap_get_first_set(b.get()), 8U);
  // Clearing from byte 2, that is bit 16, leaves bits 8 to 15.
  bitmap_set_above(b.get(), 2, false);
  EXPECT_EQ(b.bits(), (std::vector<uint>{8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(MyBitmap, NCopy) {
  Bitmap src(5), dst(40);
  bitmap_set_all(src.get());
  dst.set({2, 5, 7, 39});
  // Five bits into forty: the other bits of dst keep their values.
  EXPECT_EQ(bitmap_n_copy(dst.get(), src.get(), 100), 5U);
  EXPECT_EQ(dst.bits(), (std::vector<uint>{0, 1, 2, 3, 4, 5, 7, 39}));

  Bitmap big(40), small(12);
  big.set({0, 11, 12, 30});
  EXPECT_EQ(bitmap_n_copy(small.get(), big.get(), 40), 12U);
  // Bits 12 and 30 of big fall outside the 12 copied bits.
  EXPECT_EQ(small.bits(), (std::vector<uint>{0, 11}));

  Bitmap partial(40);
  partial.set({20});
  EXPECT_EQ(bitmap_n_copy(partial.get(), big.get(), 13), 13U);
  // Bits 0 to 12 come from big, giving 0, 11 and 12; bit 20 lies beyond them and keeps its value.
  EXPECT_EQ(partial.bits(), (std::vector<uint>{0, 11, 12, 20}));
}

TEST(MyBitmap, CountsAllOnesOf33Bits) {
  // 33 bits take two words with one real bit in the second, so the count must leave out that
  // word's 31 masked bits.
  Bitmap b(33);
  bitmap_set_all(b.get());
  EXPECT_EQ(bitmap_bits_set(b.get()), 33U);
}

TEST(MyBitmap, AllocatesAndFrees) {
  MY_BITMAP map;
  // With a null buffer, bitmap_init allocates and clears its own words, which bitmap_free
  // releases.
  ASSERT_FALSE(bitmap_init(&map, nullptr, 100));
  EXPECT_TRUE(bitmap_is_clear_all(&map));
  bitmap_set_bit(&map, 99);
  EXPECT_EQ(bitmap_get_first_set(&map), 99U);
  bitmap_free(&map);
  EXPECT_EQ(map.bitmap, nullptr);
  bitmap_free(&map);  // a second free is harmless

  // Rows events of tables without columns build bitmaps of no bits; the
  // word kept behind them is read by the whole-set checks.
  for (int round = 0; round < 4; round++) {
    ASSERT_FALSE(bitmap_init(&map, nullptr, 0));
    EXPECT_EQ(bitmap_get_first_set(&map), MY_BIT_NONE);
    EXPECT_TRUE(bitmap_is_clear_all(&map));
    // A bitmap of no bits is not reported as all set.
    EXPECT_FALSE(bitmap_is_set_all(&map));
    EXPECT_EQ(bitmap_bits_set(&map), 0U);
    // Leaves garbage in the freed block for the next round's allocation.
    map.bitmap[0] = 0xA5A5A5A5;
    bitmap_free(&map);
  }
}

}  // namespace
