// Properties every registered collation keeps over random text of its own
// set (multi-byte characters included): sort keys order strings as the
// comparison does, strings that compare equal hash equal, and the range of
// a prefix pattern holds every string that starts with the prefix. The
// known departures, each asked for by the collation's definition or noted
// as a limit, are listed below with their reasons.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_ctype.h"
#include "tests/strings/collation_text.h"
#include "tests/support/ctype_text.h"

namespace {

using test_support::compare;
using test_support::sign;
using test_support::u;

using collation_text::encode;

std::string name_of(const CHARSET_INFO *cs) { return cs->m_coll_name; }

std::vector<CHARSET_INFO *> registered_collations() {
  std::vector<CHARSET_INFO *> result;
  for (uint id = 1; id < MY_ALL_CHARSETS_SIZE; id++) {
    CHARSET_INFO *cs = get_charset(id, 0);
    if (cs) result.push_back(cs);
  }
  return result;
}

// Text of one collation's set: a string is a sequence of characters, each
// kept with its bytes so that exceptions can look at characters.
struct Text {
  std::string bytes;
  std::vector<my_wc_t> chars;
};

class Alphabet {
 public:
  Alphabet(const CHARSET_INFO *cs, std::mt19937 &rng) {
    // Characters that matter to some collation: case pairs, contraction
    // and expansion letters, spaces and controls, accents, Thai vowels and
    // tone marks, kana, hanzi, hangul (two whose euckr trail bytes are "A"
    // and "a"), long expansions, full-width forms and supplementary
    // characters.
    const my_wc_t chosen[] = {
        'a',    'A',     'b',     'c',     'C',    'h',    'H',    's',
        'S',    'z',     'e',     'E',     'l',    'L',    'y',    ' ',
        '\t',   '0',     '9',     '.',     0xA0,   0xC4,   0xE4,   0xDF,
        0xE9,   0xC9,    0xC5,    0xE6,    0xF6,   0xFC,   0xFF,   0x10D,
        0x10C,  0x159,   0x131,   0x130,   0x153,  0x1E9E, 0x3B1,  0x391,
        0x430,  0x410,   0x5D0,   0x627,   0xE01,  0xE02,  0xE40,  0xE48,
        0xE4C,  0x3042,  0x30A2,  0xFF71,  0x4E00, 0x4E01, 0x554A, 0x9F99,
        0xAC00, 0xAC02,  0xAC35,  0xFDFA,  0xFDFB, 0xFF21, 0xFF41, 0xFFFD,
        0xFFFF, 0x1F600, 0x20000, 0x10FFFF};
    for (my_wc_t wc : chosen) add(cs, wc);
    m_letters = std::min<size_t>(m_chars.size(), 16);
    // And random characters of the set.
    const size_t wanted = m_chars.size() + 24;
    for (int tries = 0; tries < 400 && m_chars.size() < wanted; tries++)
      add(cs, collation_text::random_code_point(rng));
  }

  // A random string of up to max_chars characters, half of them from the
  // first letters chosen (where contractions and case pairs meet).
  Text random_text(std::mt19937 &rng, size_t max_chars) const {
    Text t;
    size_t n = rng() % (max_chars + 1);
    for (size_t i = 0; i < n; i++) append(&t, random_index(rng));
    return t;
  }

  size_t random_index(std::mt19937 &rng) const {
    return rng() % (rng() % 2 ? m_letters : m_chars.size());
  }

  void append(Text *t, size_t index) const {
    t->bytes += m_bytes[index];
    t->chars.push_back(m_chars[index]);
  }
  void append(Text *t, const Text &tail) const {
    t->bytes += tail.bytes;
    t->chars.insert(t->chars.end(), tail.chars.begin(), tail.chars.end());
  }

 private:
  void add(const CHARSET_INFO *cs, my_wc_t wc) {
    // The pattern characters stay out of the text: prefixes are literal.
    if (wc == '%' || wc == '_' || wc == '\\') return;
    if (std::find(m_chars.begin(), m_chars.end(), wc) != m_chars.end()) return;
    std::string b = encode(cs, wc);
    if (b.empty()) return;
    m_chars.push_back(wc);
    m_bytes.push_back(b);
  }

  std::vector<my_wc_t> m_chars;
  std::vector<std::string> m_bytes;
  size_t m_letters = 0;
};

std::string sort_key(const CHARSET_INFO *cs, const std::string &s,
                     size_t max_chars, uint flags) {
  size_t dstlen = cs->coll->strnxfrmlen(cs, max_chars * cs->mbmaxlen);
  std::string key(dstlen, '\0');
  size_t used = cs->coll->strnxfrm(cs, reinterpret_cast<uchar *>(&key[0]),
                                   dstlen, static_cast<uint>(max_chars),
                                   u(s), s.size(), flags);
  key.resize(used);
  return key;
}

std::pair<uint64, uint64> hash_of(const CHARSET_INFO *cs,
                                  const std::string &s) {
  uint64 nr1 = 1, nr2 = 4;
  cs->coll->hash_sort(cs, u(s), s.size(), &nr1, &nr2);
  return {nr1, nr2};
}

// The bytes in hexadecimal, between brackets.
std::string shown(const std::string &s) {
  std::string out = "[";
  char buf[4];
  for (unsigned char c : s) {
    snprintf(buf, sizeof(buf), out.size() > 1 ? " %02X" : "%02X", c);
    out += buf;
  }
  return out + "]";
}

enum class Property { key_order, equal_hash, like_range };

bool any_char(const Text &t, size_t from,
              const std::function<bool(my_wc_t)> &test) {
  return std::any_of(t.chars.begin() + std::min(from, t.chars.size()),
                     t.chars.end(), test);
}

// In the collation of that name, either text holds a character that
// passes the test.
bool either_holds(const CHARSET_INFO *cs, const char *name, const Text &a,
                  const Text &b, const std::function<bool(my_wc_t)> &test) {
  return name_of(cs) == name && (any_char(a, 0, test) || any_char(b, 0, test));
}

// One departure from a property: which collations, and on which texts (for
// LIKE ranges: a is the prefix, b the string).
struct Exception {
  const char *what;
  Property property;
  std::function<bool(const CHARSET_INFO *cs, const Text &a, const Text &b)>
      applies;
};

const Exception exceptions[] = {
    // big5_chinese_ci keys group characters by stroke count while the
    // comparison orders their codes.
    {"big5 stroke keys", Property::key_order,
     [](const CHARSET_INFO *cs, const Text &a, const Text &b) {
       return either_holds(cs, "big5_chinese_ci", a, b,
                           [](my_wc_t wc) { return wc >= 0x80; });
     }},
    // euckr_korean_ci compares byte by byte through sort_order, which folds
    // the ASCII-letter trail bytes of two-byte characters; its keys copy
    // two-byte characters unchanged.
    {"euckr trail-byte folding", Property::key_order,
     [](const CHARSET_INFO *cs, const Text &a, const Text &b) {
       return either_holds(cs, "euckr_korean_ci", a, b, [cs](my_wc_t wc) {
         std::string c = encode(cs, wc);
         return c.size() == 2 && isalpha(static_cast<uchar>(c[1]));
       });
     }},
    // gb18030_chinese_ci weighs a character without a weight of its own by
    // its upper-case form, which can be an ASCII letter (U+0131 as "I"): its
    // key is that letter's, while the comparison puts every multi-byte
    // character after every single byte.
    {"gb18030 characters weighed as ASCII", Property::key_order,
     [](const CHARSET_INFO *cs, const Text &a, const Text &b) {
       return either_holds(cs, "gb18030_chinese_ci", a, b, [cs](my_wc_t wc) {
         std::string c = encode(cs, wc);
         return c.size() > 1 && sort_key(cs, c, 1, 0).size() == 1;
       });
     }},
    // tis620_thai_ci moves tone marks and diacritics to the end of the
    // string and a leading vowel after its consonant before comparing, so
    // a prefix holding a mark or ending in a leading vowel does not bound.
    {"tis620 tone marks and leading vowels", Property::like_range,
     [](const CHARSET_INFO *cs, const Text &prefix, const Text &) {
       auto mark = [](my_wc_t wc) {
         return wc == 0xE31 || (wc >= 0xE34 && wc <= 0xE3A) ||
                (wc >= 0xE47 && wc <= 0xE4E);
       };
       bool leading_vowel_last = !prefix.chars.empty() &&
                                 prefix.chars.back() >= 0xE40 &&
                                 prefix.chars.back() <= 0xE44;
       return name_of(cs) == "tis620_thai_ci" &&
              (leading_vowel_last || any_char(prefix, 0, mark));
     }},
    // The maximum is padded with max_sort_char, which some characters
    // outweigh: supplementary characters where it is U+FFFF (they weigh as
    // U+FFFD in the 4.0.0 collations, by code point in the binary ones), and
    // U+FFFD, the heaviest primary of the 9.0.0 table, where it is U+10FFFF.
    {"characters above max_sort_char", Property::like_range,
     [](const CHARSET_INFO *cs, const Text &prefix, const Text &s) {
       if (!(cs->state & MY_CS_UNICODE)) return false;
       const std::string max = encode(cs, cs->max_sort_char);
       bool uca900 = name_of(cs).find("_0900_") != std::string::npos;
       return any_char(s, prefix.chars.size(), [&](my_wc_t wc) {
         bool candidate = uca900 ? wc == 0xFFFD : wc > cs->max_sort_char;
         return candidate && compare(cs, encode(cs, wc), max) > 0;
       });
     }},
    // A binary PAD SPACE collation ends the minimum at the prefix, and
    // padding sorts the prefix above the prefix followed by a character
    // below the space.
    {"binary minimum ends at the prefix", Property::like_range,
     [](const CHARSET_INFO *cs, const Text &prefix, const Text &s) {
       return (cs->state & MY_CS_BINSORT) && cs->pad_attribute == PAD_SPACE &&
              any_char(s, prefix.chars.size(),
                       [](my_wc_t wc) { return wc < 0x20; });
     }},
};

const char *exception_for(Property property, const CHARSET_INFO *cs,
                          const Text &a, const Text &b) {
  for (const Exception &e : exceptions)
    if (e.property == property && e.applies(cs, a, b)) return e.what;
  return nullptr;
}

const size_t kMaxChars = 6;

class CollationProperties : public testing::Test {
 protected:
  static void SetUpTestSuite() { collations = registered_collations(); }
  static std::vector<CHARSET_INFO *> collations;
};

std::vector<CHARSET_INFO *> CollationProperties::collations;

TEST_F(CollationProperties, EveryRegisteredCollationIsCovered) {
  EXPECT_EQ(collations.size(), 286u);
}

// Strings sorted by key: neighbours must compare in that order (equal
// exactly when their keys are equal), and equal ones must hash equal.
TEST_F(CollationProperties, KeysOrderAsComparisonAndEqualStringsHashEqual) {
  std::mt19937 rng(20);
  for (const CHARSET_INFO *cs : collations) {
    SCOPED_TRACE(name_of(cs));
    Alphabet alphabet(cs, rng);
    const uint pad =
        cs->pad_attribute == PAD_SPACE ? MY_STRXFRM_PAD_TO_MAXLEN : 0;
    std::vector<std::pair<std::string, Text>> keyed;
    for (int i = 0; i < 500; i++) {
      Text t = alphabet.random_text(rng, kMaxChars);
      if (i % 5 == 0) t.bytes += encode(cs, ' ');  // a trailing space
      keyed.emplace_back(sort_key(cs, t.bytes, kMaxChars + 1, pad), t);
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &x, const auto &y) { return x.first < y.first; });
    int failures = 0;
    for (size_t i = 1; i < keyed.size() && failures < 3; i++) {
      const Text &a = keyed[i - 1].second, &b = keyed[i].second;
      int by_key = keyed[i - 1].first == keyed[i].first ? 0 : -1;
      int by_compare = compare(cs, a.bytes, b.bytes);
      if (by_compare != by_key &&
          !exception_for(Property::key_order, cs, a, b)) {
        ADD_FAILURE() << "key order " << by_key << ", comparison " << by_compare
                      << ": " << shown(a.bytes) << " " << shown(b.bytes);
        failures++;
      }
      if (by_compare == 0 && hash_of(cs, a.bytes) != hash_of(cs, b.bytes) &&
          !exception_for(Property::equal_hash, cs, a, b)) {
        ADD_FAILURE() << "equal strings hash apart: " << shown(a.bytes) << " "
                      << shown(b.bytes);
        failures++;
      }
    }
  }
}

// Every string that starts with the prefix of 'P%' lies between the ends
// of the pattern's range.
TEST_F(CollationProperties, LikeRangeHoldsEveryStringWithThePrefix) {
  std::mt19937 rng(21);
  for (const CHARSET_INFO *cs : collations) {
    SCOPED_TRACE(name_of(cs));
    Alphabet alphabet(cs, rng);
    const size_t res_length = kMaxChars * cs->mbmaxlen;
    const std::string many = encode(cs, '%');
    int failures = 0;
    for (int round = 0; round < 60 && failures < 3; round++) {
      Text prefix;
      for (size_t n = 1 + rng() % 2; n > 0; n--)
        alphabet.append(&prefix, alphabet.random_index(rng));
      std::string pattern = prefix.bytes + many;
      std::string min(res_length, '\0'), max(res_length, '\0');
      size_t min_length, max_length;
      cs->coll->like_range(cs, pattern.data(), pattern.size(), '\\', '_', '%',
                           res_length, &min[0], &max[0], &min_length,
                           &max_length);
      min.resize(min_length);
      max.resize(max_length);
      for (int i = 0; i < 15; i++) {
        Text s = prefix;
        alphabet.append(
            &s, alphabet.random_text(rng, kMaxChars - prefix.chars.size()));
        if (compare(cs, min, s.bytes) <= 0 && compare(cs, s.bytes, max) <= 0)
          continue;
        if (exception_for(Property::like_range, cs, prefix, s)) continue;
        ADD_FAILURE() << shown(s.bytes) << " starts with "
                      << shown(prefix.bytes) << " but lies outside ["
                      << shown(min) << ", " << shown(max) << "]";
        failures++;
        break;
      }
    }
  }
}

}  // namespace
