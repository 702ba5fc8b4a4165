/*
 * Exercises the TYPELIB lookups over small fixed typelibs declared at the top. A single word maps
 * to a 1-based index and back, comma lists become bit sets, and name=on/off/default settings are
 * applied to a current set. A typelib is copied into a MEM_ROOT, and an unknown word given to
 * find_type_or_exit ends the process. Each test drives one function through a table or a few
 * direct calls.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "my_alloc.h"
#include "typelib.h"

namespace {

const char *ood_names[] = {"off", "on", "default", nullptr};
TYPELIB ood = {3, "ood", ood_names, nullptr};
const char *abc_names[] = {"a", "b", "c", nullptr};
TYPELIB abc = {3, "abc", abc_names, nullptr};
const char *xyd_names[] = {"x", "y", "default", nullptr};
TYPELIB xyd = {3, "xyd", xyd_names, nullptr};
// Zero count and no names: lookups in it must miss, and get_type must answer "?".
TYPELIB empty_lib = {0, "empty", nullptr, nullptr};

TEST(FindTypeTest, Cases) {
  struct Case {
    const char *text;
    unsigned flags;
    int expected;
  };
  // Results are 1-based indexes: 0 means no match and -1 a prefix that fits more than one name, as
  // o fits off and on, while de fits only default and gives 3. Case is ignored, and trailing
  // spaces are skipped but leading ones are not. FT_NO_PREFIX needs the whole word,
  // FT_ALLOW_NUMBER accepts #n# with n from 1 to count, and FT_COMMA_TERM ends the word at a comma
  // or equals sign.
  const Case cases[] = {
      {"ON", 0, 2},
      {"on", 0, 2},
      {"de", 0, 3},
      {"o", 0, -1},
      {"", 0, 0},
      {"on  ", 0, 2},
      {" on", 0, 0},
      {"onx", 0, 0},
      {"default", 0, 3},
      {"defaults", 0, 0},
      {"de", FT_NO_PREFIX, 0},
      {"off", FT_NO_PREFIX, 1},
      {"#2#", FT_ALLOW_NUMBER, 2},
      {"#4#", FT_ALLOW_NUMBER, 0},
      {"#0#", FT_ALLOW_NUMBER, 0},
      {"#2", FT_ALLOW_NUMBER, 0},
      {"#2#", 0, 0},
      {"#", FT_ALLOW_NUMBER, 0},
      {"on,off", FT_COMMA_TERM, 2},
      {"on=x", FT_COMMA_TERM, 2},
      {"on ,", FT_COMMA_TERM, 2},
      {"on,off", 0, 0},
      // A prefix cut by a separator is not a prefix of anything.
      {"de,", FT_COMMA_TERM, 0},
      {"OFF", FT_COMMA_TERM, 1},
      {"\xe9", 0, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(find_type(c.text, &ood, c.flags), c.expected)
        << "'" << c.text << "' flags " << c.flags;
  EXPECT_EQ(find_type("on", &empty_lib, 0), 0);
}

TEST(FindTypeTest, Latin1CaseFolding) {
  const char *names[] = {"caf\xe9", nullptr};
  TYPELIB lib = {1, "l", names, nullptr};
  EXPECT_EQ(find_type("CAF\xc9", &lib, 0), 1);
}

TEST(GetTypeTest, IndexFromZero) {
  // Indexes here count from 0, unlike find_type's results; an index at or past count gives "?".
  EXPECT_STREQ(get_type(&ood, 0), "off");
  EXPECT_STREQ(get_type(&ood, 2), "default");
  EXPECT_STREQ(get_type(&ood, 3), "?");
  EXPECT_STREQ(get_type(&empty_lib, 0), "?");
}

TEST(FindTypesetTest, Cases) {
  struct Case {
    const char *text;
    uint64 expected;
    int err;
  };
  // The i-th name sets bit i-1, so a,b gives 1|2 = 3 and C,A gives 4|1 = 5, and repeats are
  // harmless. A bad or empty word makes the result 0, and err is its 1-based position in the list,
  // so a,x and a, give 2. err is 0 when all words are good, and an equals sign separates like a
  // comma.
  const Case cases[] = {
      {"a,b", 3, 0},  {"a,x", 0, 2}, {"a,", 0, 2},   {"", 0, 0},
      {"c", 4, 0},    {"C,A", 5, 0}, {",a", 0, 1},   {"a=b", 3, 0},
      {"x", 0, 1},    {"b,b", 2, 0}, {"a,b,c", 7, 0},
  };
  for (const Case &c : cases) {
    int err = -1;
    EXPECT_EQ(find_typeset(c.text, &abc, &err), c.expected) << c.text;
    EXPECT_EQ(err, c.err) << c.text;
  }
  // With an empty typelib, err keeps whatever value it had.
  int err = -7;
  EXPECT_EQ(find_typeset("a", &empty_lib, &err), 0u);
  EXPECT_EQ(err, -7);
}

TEST(FindSetFromFlagsTest, Cases) {
  struct Case {
    const char *text;
    uint64 expected;
    int err_offset;  // -1: no error
  };
  // The arguments 3, 1, 2 make name 3, default, the keyword, 1 the current set and 2 the default
  // set. Empty text keeps 1, default gives 2, y=on adds bit 2 for 3, and x=off clears bit 1 for 0.
  // A repeated name, a second default, an unknown name, a bad value or a trailing comma sets
  // err_pos at that item and err_len to the rest of the text: x=on,x=off gives offset 5 and length
  // 10 - 5 = 5.
  const Case cases[] = {
      {"y=on", 3, -1},
      {"default", 2, -1},
      {"x=off", 0, -1},
      {"", 1, -1},
      {"x=on,x=off", 1, 5},
      {"default,default", 2, 8},
      {"default=on", 1, 0},
      {"x", 1, 0},
      {"x=", 1, 0},
      {"x=maybe", 1, 0},
      {"z=on", 1, 0},
      {"y=on,", 3, 5},
      {"x=off,y=default", 2, -1},
      {"y=off,default", 0, -1},
      {"x=on=off", 1, 0},
      // An ambiguous value prefix is taken as "default".
      {"y=o", 3, -1},
  };
  for (const Case &c : cases) {
    // err_pos starts non-null and err_len at 999, so the test sees err_pos set to nullptr on
    // success.
    const char *err_pos = reinterpret_cast<const char *>(1);
    unsigned err_len = 999;
    unsigned length = static_cast<unsigned>(strlen(c.text));
    uint64 r = find_set_from_flags(&xyd, 3, 1, 2, c.text, length, &err_pos,
                                   &err_len);
    EXPECT_EQ(r, c.expected) << c.text;
    if (c.err_offset < 0) {
      EXPECT_EQ(err_pos, nullptr) << c.text;
    } else {
      ASSERT_NE(err_pos, nullptr) << c.text;
      EXPECT_EQ(err_pos - c.text, c.err_offset) << c.text;
      EXPECT_EQ(err_len, length - c.err_offset) << c.text;
    }
  }
}

TEST(FindSetFromFlagsTest, ReadsOnlyTheGivenLength) {
  // Only the first 4 bytes, x=on, are passed with a current set of 0, so the result 1 shows the
  // y=on after them is never read.
  const char text[] = "x=on,y=on";
  const char *err_pos = nullptr;
  unsigned err_len = 0;
  EXPECT_EQ(find_set_from_flags(&xyd, 3, 0, 0, text, 4, &err_pos, &err_len),
            1u);
  EXPECT_EQ(err_pos, nullptr);
}

TEST(CopyTypelibTest, CopiesWordsLengthsAndName) {
  // Copies are allocated in this root; a null source gives a null copy.
  MEM_ROOT root(0, 512);
  EXPECT_EQ(copy_typelib(&root, nullptr), nullptr);
  // The copy must own fresh strings for the name and every word, keep the lengths including the
  // final 0 entry, and end its names with nullptr.
  unsigned lengths[] = {3, 2, 7, 0};
  TYPELIB from = {3, "ood", ood_names, lengths};
  TYPELIB *to = copy_typelib(&root, &from);
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(to->count, 3u);
  EXPECT_STREQ(to->name, "ood");
  EXPECT_NE(to->name, from.name);
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(to->type_names[i], ood_names[i]);
    EXPECT_NE(to->type_names[i], ood_names[i]);
    EXPECT_EQ(to->type_lengths[i], lengths[i]);
  }
  EXPECT_EQ(to->type_names[3], nullptr);
  EXPECT_EQ(to->type_lengths[3], 0u);

  // A source without a name or lengths gets lengths computed from the words in the copy (b has
  // length 1), its name stays null, and find_type works on the copy.
  TYPELIB unnamed = {2, nullptr, abc_names, nullptr};
  TYPELIB *copy = copy_typelib(&root, &unnamed);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, nullptr);
  EXPECT_EQ(copy->type_lengths[1], 1u);
  EXPECT_EQ(find_type("b", copy, 0), 2);
}

TEST(FindTypeOrExitTest, ListsAlternativesAndExits) {
  // A known word returns its index. An unknown, empty or ambiguous word prints a message and the
  // list of alternatives to stderr and exits with code 1; the ambiguous o is reported as unknown.
  EXPECT_EQ(find_type_or_exit("on", &ood, "--mode"), 2);
  EXPECT_EXIT(find_type_or_exit("zz", &ood, "--mode"),
              ::testing::ExitedWithCode(1),
              "^Unknown option to --mode: zz\nAlternatives are: "
              "'off','on','default'\n$");
  EXPECT_EXIT(find_type_or_exit("", &ood, "--mode"),
              ::testing::ExitedWithCode(1),
              "^No option given to --mode\nAlternatives are: "
              "'off','on','default'\n$");
  EXPECT_EXIT(find_type_or_exit("o", &ood, "--mode"),
              ::testing::ExitedWithCode(1), "Unknown option to --mode: o\n");
}

}  // namespace
