/*
 * Checks the stored form of DECIMAL(precision, scale) columns. decimal2bin writes a value as
 * big-endian groups of nine digits, and bin2decimal reads the groups back. decimal_bin_size and
 * decimal_size give the byte and word counts. A byte builder that works straight from digit
 * strings is the reference. A sweep over every precision and scale checks writing, reading,
 * rewriting, and that memcmp order matches decimal_cmp. Fixed cases pin exact bytes and return
 * codes, refused groups and types, results cut to fewer words, and the size formula.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "decimal.h"
#include "decimal_value.h"

namespace {

using decimal_test::Decimal_value;

typedef std::vector<unsigned char> Bytes;

// The column bytes built straight from the digits, as a second opinion on
// decimal2bin: groups of nine from the point, big-endian, inverted when
// negative, top bit flipped.
Bytes expected_bytes(bool negative, const std::string &int_digits,
                     const std::string &frac_digits) {
  // Bytes taken by a group of n digits, indexed by n from 0 to 9; a full nine-digit group takes
  // four.
  static const int dig2bytes[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
  Bytes out;
  // Appends value as size big-endian bytes, each inverted for a negative, so a negative's groups
  // sort below a positive's once the top bit is flipped.
  auto put = [&](unsigned long value, int size) {
    for (int i = size - 1; i >= 0; i--) {
      unsigned char byte = static_cast<unsigned char>(value >> (8 * i));
      out.push_back(negative ? static_cast<unsigned char>(~byte) : byte);
    }
  };
  // Integer digits group leftwards from the point, so the count modulo nine forms the short
  // leading group: for "123.45" the lead is 3 digits, 123 in two bytes 0x00 0x7B.
  int lead = int_digits.size() % 9;
  if (lead) put(std::stoul(int_digits.substr(0, lead)), dig2bytes[lead]);
  for (size_t i = lead; i < int_digits.size(); i += 9)
    put(std::stoul(int_digits.substr(i, 9)), 4);
  // Fraction digits group rightwards from the point, so the short group comes last: "45" becomes
  // the single byte 0x2D.
  size_t i = 0;
  for (; i + 9 <= frac_digits.size(); i += 9)
    put(std::stoul(frac_digits.substr(i, 9)), 4);
  if (i < frac_digits.size())
    put(std::stoul(frac_digits.substr(i)), dig2bytes[frac_digits.size() - i]);
  // Flipping the top bit of the first byte sets it for positives and clears it for inverted
  // negatives: 123.45 gives 0x80 0x7B 0x2D and -123.45 gives 0x7F 0x84 0xD2.
  out[0] ^= 0x80;
  return out;
}

// Formats d in fixed DECIMAL(precision, scale) form; len goes in as the buffer size and comes back
// as the text length, which bounds the returned string.
std::string fixed_text(const decimal_t *d, int precision, int scale) {
  char text[100];
  int len = sizeof(text);
  EXPECT_EQ(decimal2string(d, text, &len, precision, scale), E_DEC_OK);
  return std::string(text, len);
}

std::string random_digits(std::mt19937_64 &rng, int n) {
  // Runs of zeros and nines reach the group edges that plain random digits
  // rarely do.
  std::string s;
  // One style in four favours zeros and one favours nines, each replacing about two digits in
  // three; the other two styles give plain random digits.
  const int style = static_cast<int>(rng() % 4);
  for (int i = 0; i < n; i++) {
    char c = static_cast<char>('0' + rng() % 10);
    if (style == 1 && rng() % 3) c = '0';
    if (style == 2 && rng() % 3) c = '9';
    s += c;
  }
  return s;
}

// Every DECIMAL(precision, scale) of the column type: values written with
// decimal2bin match the bytes built from their digits, read back with
// bin2decimal to the same text, and keep their order as unsigned bytes.
TEST(DecimalBinary, RoundTripsEveryPrecisionAndScale) {
  // A fixed seed gives the same generated values on every run, so a failure repeats.
  std::mt19937_64 rng(20261214);
  int checked = 0;
  for (int precision = 1; precision <= 65; precision++) {
    for (int scale = 0; scale <= std::min(precision, DECIMAL_MAX_SCALE);
         scale++) {
      const int intg = precision - scale;
      // The declared size must equal the reference byte count for digits of the full widths, here
      // all ones.
      ASSERT_EQ(decimal_bin_size(precision, scale),
                static_cast<int>(
                    expected_bytes(false, std::string(intg, '1'),
                                   std::string(scale, '1'))
                        .size()));
      // Zero, the type's largest magnitude and its smallest nonzero fraction; with scale 0 the
      // third is zero again.
      std::vector<std::pair<std::string, std::string>> digits = {
          {std::string(intg, '0'), std::string(scale, '0')},
          {std::string(intg, '9'), std::string(scale, '9')},
          {std::string(intg, '0'),
           std::string(scale > 0 ? scale - 1 : 0, '0') + (scale ? "1" : "")},
      };
      for (int i = 0; i < 12; i++)
        digits.push_back({random_digits(rng, intg), random_digits(rng, scale)});

      std::vector<std::pair<Bytes, std::string>> written;
      for (const auto &[int_digits, frac_digits] : digits) {
        for (bool negative : {false, true}) {
          // With no integer digits the text still needs a leading 0, and with scale 0 it has no
          // point, so DECIMAL(3,3) gives texts such as "-0.001".
          std::string text = (negative ? "-" : "") +
                             (intg ? int_digits : std::string("0")) +
                             (scale ? "." + frac_digits : "");
          Decimal_value d(text.c_str());
          ASSERT_EQ(d.code(), E_DEC_OK) << text;
          // Negative zero is written with the positive sign, so the reference bytes are inverted
          // only for a nonzero negative.
          const bool zero = decimal_is_zero(d.get());
          Bytes bytes(decimal_bin_size(precision, scale));
          ASSERT_EQ(decimal2bin(d.get(), bytes.data(), precision, scale),
                    E_DEC_OK)
              << text;
          ASSERT_EQ(bytes, expected_bytes(negative && !zero, int_digits,
                                          frac_digits))
              << text << " as DECIMAL(" << precision << "," << scale << ")";

          // Both readings must give the same value; with keep_prec set, intg must also equal the
          // type's integer digit count, even for values with fewer significant digits.
          for (bool keep_prec : {false, true}) {
            Decimal_value back;
            ASSERT_EQ(bin2decimal(bytes.data(), back.get(), precision, scale,
                                  keep_prec),
                      E_DEC_OK)
                << text;
            // Fixed text at the column's precision and scale compares digits and scale, not only
            // the numeric value.
            ASSERT_EQ(fixed_text(back.get(), precision, scale),
                      fixed_text(d.get(), precision, scale))
                << text << " as DECIMAL(" << precision << "," << scale << ")";
            ASSERT_EQ(decimal_cmp(back.get(), d.get()), 0) << text;
            // And the text of what was read gives the same bytes again.
            Decimal_value reparsed(back.str().c_str());
            // Parsing the text that was read and writing it again must reproduce the same bytes.
            Bytes again(bytes.size());
            ASSERT_EQ(decimal2bin(reparsed.get(), again.data(), precision,
                                  scale),
                      E_DEC_OK);
            ASSERT_EQ(again, bytes) << text;
            if (keep_prec) {
              ASSERT_EQ(back->intg, intg) << text;
            }
          }
          written.push_back({bytes, text});
          checked++;
        }
      }
      // Unsigned byte order is value order.
      for (size_t i = 0; i < written.size(); i++) {
        for (size_t j = i + 1; j < written.size(); j++) {
          Decimal_value a(written[i].second.c_str());
          Decimal_value b(written[j].second.c_str());
          // The sign of memcmp is folded to -1, 0 or 1 to match decimal_cmp; the pairs include
          // both signs of zero, which must compare equal both ways.
          int by_bytes = memcmp(written[i].first.data(), written[j].first.data(),
                                written[i].first.size());
          by_bytes = by_bytes < 0 ? -1 : by_bytes > 0 ? 1 : 0;
          ASSERT_EQ(by_bytes, decimal_cmp(a.get(), b.get()))
              << written[i].second << " vs " << written[j].second;
        }
      }
    }
  }
  // Guards against the loops quietly covering far fewer values than intended.
  EXPECT_GT(checked, 40000);
}

TEST(DecimalBinary, WritesTheDocumentedBytes) {
  const struct {
    const char *value;
    int precision;
    int scale;
    Bytes bytes;
    int code;
  } cases[] = {
      {"123.45", 5, 2, {0x80, 0x7B, 0x2D}, E_DEC_OK},
      {"-123.45", 5, 2, {0x7F, 0x84, 0xD2}, E_DEC_OK},
      {"1.234", 5, 2, {0x80, 0x01, 0x17}, E_DEC_TRUNCATED},
      // Integer digits lost: the lowest ones remain.
      {"1234.5", 5, 2, {0x80, 0xEA, 0x32}, E_DEC_OVERFLOW},
      // Both lost: the truncation is what is reported.
      {"1234.567", 5, 2, {0x80, 0xEA, 0x38}, E_DEC_TRUNCATED},
      {"-0.00", 5, 2, {0x80, 0x00, 0x00}, E_DEC_OK},
      // What is left once cut is zero, and zero is written positive.
      {"-0.001", 5, 2, {0x80, 0x00, 0x00}, E_DEC_TRUNCATED},
      {"-1000.00", 5, 2, {0x80, 0x00, 0x00}, E_DEC_OVERFLOW},
      {"-0.009", 5, 2, {0x80, 0x00, 0x00}, E_DEC_TRUNCATED},
      {"-0.019", 5, 2, {0x7F, 0xFF, 0xFE}, E_DEC_TRUNCATED},
      {"0000000000000000000012.5", 4, 1, {0x80, 0x0C, 0x05}, E_DEC_OK},
      {"1", 1, 1, {0x80}, E_DEC_OVERFLOW},
  };
  for (const auto &c : cases) {
    Decimal_value d(c.value);
    Bytes bytes(decimal_bin_size(c.precision, c.scale));
    ASSERT_EQ(bytes.size(), c.bytes.size()) << c.value;
    EXPECT_EQ(decimal2bin(d.get(), bytes.data(), c.precision, c.scale), c.code)
        << c.value;
    EXPECT_EQ(bytes, c.bytes) << c.value;
  }
}

// A group whose digits exceed its width must give E_DEC_BAD_NUM and a positive zero. For the
// negative case, 00 00 00 00 becomes 0x80000000 after the top-bit flip, and inverting that for a
// negative gives 0x7FFFFFFF, above nine digits.
TEST(DecimalBinary, RefusesGroupsOutOfRange) {
  const struct {
    const char *name;
    int precision;
    int scale;
    Bytes bytes;
  } cases[] = {
      // Three leading digits in two bytes may not reach 1000.
      {"leading group 1000", 5, 2, {0x83, 0xE8, 0x00}},
      {"fraction tail 100", 5, 2, {0x80, 0x00, 0x64}},
      {"whole group 10^9", 9, 0, {0xBB, 0x9A, 0xCA, 0x00}},
      {"negative whole group", 9, 0, {0x00, 0x00, 0x00, 0x00}},
      {"fraction group all ones", 10, 9, {0x80, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto &c : cases) {
    Decimal_value d;
    EXPECT_EQ(bin2decimal(c.bytes.data(), d.get(), c.precision, c.scale),
              E_DEC_BAD_NUM)
        << c.name;
    EXPECT_EQ(d.str(), "0") << c.name;
    EXPECT_FALSE(d->sign) << c.name;
  }
}

// A scale above the precision, a zero precision and a negative scale are all refused, and both
// size functions return 0 for DECIMAL(3,4).
TEST(DecimalBinary, RefusesImpossibleTypes) {
  Decimal_value d("1.5");
  uchar bytes[8] = {0x80, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(decimal2bin(d.get(), bytes, 2, 3), E_DEC_BAD_NUM);
  EXPECT_EQ(decimal2bin(d.get(), bytes, 0, 0), E_DEC_BAD_NUM);
  EXPECT_EQ(bin2decimal(bytes, d.get(), 5, -1), E_DEC_BAD_NUM);
  EXPECT_EQ(decimal_bin_size(3, 4), 0);
  EXPECT_EQ(decimal_size(3, 4), 0);
}

// DECIMAL(30,20) needs five words in all.
TEST(DecimalBinary, CutsToTheTargetWords) {
  // DECIMAL(30,20): 10 integer digits (2 words), 20 fraction digits (3).
  Decimal_value d("1234567890.12345678901234567890");
  Bytes bytes(decimal_bin_size(30, 20));
  ASSERT_EQ(decimal2bin(d.get(), bytes.data(), 30, 20), E_DEC_OK);

  Decimal_value four(4);
  // With four words and keep_prec, both integer words stay and the fraction keeps two of its three
  // words, 18 digits, which is reported as truncation; index 4 must be untouched.
  EXPECT_EQ(bin2decimal(bytes.data(), four.get(), 30, 20, true),
            E_DEC_TRUNCATED);
  EXPECT_EQ(four.str(), "1234567890.123456789012345678");
  EXPECT_EQ(four.words()[4], 0x5A5A5A5A);

  Decimal_value one(1);
  // With one word only the lowest integer group, 234567890, remains, reported as overflow, and
  // nothing is written past that word.
  EXPECT_EQ(bin2decimal(bytes.data(), one.get(), 30, 20), E_DEC_OVERFLOW);
  EXPECT_EQ(one.str(), "234567890");
  EXPECT_EQ(one.words()[1], 0x5A5A5A5A);
}

// Bytes are four per full nine-digit group plus the partial-group bytes, and words round up per
// side: for DECIMAL(65,30), 35 integer digits take 16 bytes and 30 fraction digits 14, 30 in all,
// while each side needs four words, 8 in all.
TEST(DecimalBinary, SizesFollowTheGroups) {
  const struct {
    int precision, scale, bytes, words;
  } cases[] = {
      {1, 0, 1, 1},   {5, 2, 3, 2},    {9, 0, 4, 1},    {10, 0, 5, 2},
      {18, 9, 8, 2},  {65, 30, 30, 8}, {65, 0, 29, 8},  {30, 30, 14, 4},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(decimal_bin_size(c.precision, c.scale), c.bytes)
        << c.precision << "," << c.scale;
    EXPECT_EQ(decimal_size(c.precision, c.scale), c.words)
        << c.precision << "," << c.scale;
  }
}

}  // namespace
