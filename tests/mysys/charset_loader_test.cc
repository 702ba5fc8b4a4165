// Definition files: the index read at start-up, a set's own file read on
// first use, what a file may and may not change, the rule text built from
// LDML, and the limits on bad or huge files.

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_ctype.h"
#include "my_sys.h"
#include "mysys_err.h"
#include "tests/support/error_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::Error_capture;
using test_support::Temp_dir;
using test_support::write_file;

// Writes the values as two-digit upper-case hex separated by spaces, starting a new line before
// each run of 16. For example, 17 values give two lines, and the second line holds one value.
std::string hex_list(const std::vector<int> &values) {
  std::string text;
  char buf[8];
  for (size_t i = 0; i < values.size(); i++) {
    snprintf(buf, sizeof(buf), "%s%02X", i % 16 ? " " : "\n", values[i]);
    text += buf;
  }
  return text + "\n";
}

// A one-byte set whose bytes are their own code points, ASCII letters
// folded for case and sort.
std::string test_set_maps() {
  // ctype has 257 entries because its first slot comes before byte 0, so byte b is stored at b +
  // 1.
  std::vector<int> ctype(257, 0), lower(256), upper(256), uni(256), sort(256);
  for (int b = 0; b < 256; b++) {
    bool is_upper = b >= 'A' && b <= 'Z', is_lower = b >= 'a' && b <= 'z';
    ctype[b + 1] = is_upper ? 1 : is_lower ? 2 : b == ' ' ? 0x48 : 0x10;
    lower[b] = is_upper ? b + 32 : b;
    upper[b] = is_lower ? b - 32 : b;
    uni[b] = b;
    // Sorting by the upper-case form gives 'a' and 'A' the same weight, which the case-insensitive
    // comparison in the first test relies on.
    sort[b] = upper[b];
  }
  return "<ctype><map>" + hex_list(ctype) + "</map></ctype>" +
         "<lower><map>" + hex_list(lower) + "</map></lower>" +
         "<upper><map>" + hex_list(upper) + "</map></upper>" +
         "<unicode><map>" + hex_list(uni) + "</map></unicode>" +
         "<collation name='test8_general_ci'><map>" + hex_list(sort) +
         "</map></collation>";
}

// Five sets are registered at start-up. test8 has two collations and its own file. latin1 names a
// compiled collation. broken8 and huge8 have bad files. utf8 is listed under that alias.
const char INDEX[] =
    "<?xml version='1.0' encoding='utf-8'?>\n"
    "<charsets max-id='1999'>\n"
    "<copyright>test</copyright>\n"
    "<charset name='test8'>\n"
    "  <family>Western</family>\n"
    "  <description>Test eight-bit</description>\n"
    "  <collation name='test8_general_ci' id='1000' order='x'>\n"
    "    <flag>primary</flag><flag>compiled-not</flag>\n"
    "  </collation>\n"
    "  <collation name='test8_bin' id='1001'><flag>binary</flag></collation>\n"
    "</charset>\n"
    "<charset name='latin1'>\n"
    "  <collation name='latin1_swedish_ci' id='8'><flag>primary</flag>"
    "</collation>\n"
    "</charset>\n"
    "<charset name='broken8'>\n"
    "  <collation name='broken8_general_ci' id='1002'/>\n"
    "</charset>\n"
    "<charset name='utf8'>\n"
    "  <collation name='utf8mb3_test_ci' id='1010'><flag>primary</flag>"
    "</collation>\n"
    "</charset>\n"
    "<charset name='huge8'>\n"
    "  <collation name='huge8_general_ci' id='1003'/>\n"
    "</charset>\n"
    "</charsets>\n";

// Writes the index and three set files into a fresh directory, then resets the registry and points
// charsets_dir there, so the next lookup rereads the index from that directory.
class Definition_files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash is needed because file names are appended directly, as the expected
    // parse-error text shows.
    dir_name = dir.path() + "/";
    ASSERT_TRUE(write_file(dir.file("Index.xml"), INDEX));
    ASSERT_TRUE(write_file(
        dir.file("test8.xml"),
        "<charsets><charset name='test8'>" + test_set_maps() +
            "<collation name='test8_bin' id='1001'/></charset></charsets>"));
    ASSERT_TRUE(write_file(dir.file("broken8.xml"),
                           "<charsets>\n<charset name='broken8'>\n</charsets>"));
    ASSERT_TRUE(write_file(dir.file("huge8.xml"),
                           std::string(1024 * 1024 + 1, ' ')));
    // Resetting before the directory changes drops any registry that earlier tests built from
    // another directory.
    charset_uninit();
    charsets_dir = dir_name.c_str();
  }
  void TearDown() override {
    // Resetting and clearing charsets_dir keeps these test sets and this directory away from later
    // tests.
    charset_uninit();
    charsets_dir = nullptr;
  }

  Temp_dir dir;
  std::string dir_name;
};

TEST_F(Definition_files, IndexRegistersAndSetFileCompletesOnFirstUse) {
  EXPECT_EQ(get_collation_number("test8_general_ci"), 1000u);
  EXPECT_EQ(get_charset_number("test8", MY_CS_PRIMARY), 1000u);
  EXPECT_EQ(get_charset_number("test8", MY_CS_BINSORT), 1001u);
  // Only the index has been read so far: the record exists but is not yet loaded.
  EXPECT_FALSE(all_charsets[1000]->state & MY_CS_LOADED);

  // The name lookup ignores case, and it is what reads test8.xml and completes the record.
  CHARSET_INFO *cs = get_charset_by_name("TEST8_GENERAL_CI", 0);
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(cs->number, 1000u);
  EXPECT_STREQ(cs->comment, "Test eight-bit");
  const uint expected = MY_CS_LOADED | MY_CS_AVAILABLE | MY_CS_READY |
                        MY_CS_PRIMARY;
  EXPECT_EQ(cs->state & expected, expected);
  EXPECT_FALSE(cs->state & (MY_CS_CSSORT | MY_CS_PUREASCII | MY_CS_NONASCII));
  EXPECT_EQ(cs->coll, &my_collation_8bit_simple_ci_handler);
  // Trailing spaces are ignored and case folds through the sort map, so "abc" compares equal to
  // "ABC  ".
  EXPECT_EQ(my_strnncollsp(cs, reinterpret_cast<const uchar *>("abc"), 3,
                           reinterpret_cast<const uchar *>("ABC  "), 5),
            0);
  uchar out = 0;
  // Because the unicode map is the identity, code point 0xE9 encodes to the single byte 0xE9.
  EXPECT_EQ(cs->cset->wc_mb(cs, 0xE9, &out, &out + 1), 1);
  EXPECT_EQ(out, 0xE9);

  // test8_bin, which is flagged binary in the index, gets the 8-bit binary handler.
  CHARSET_INFO *bin = get_charset_by_csname("test8", MY_CS_BINSORT, 0);
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->coll, &my_collation_8bit_bin_handler);
}

// my_end shuts the registry down and then frees the once-memory that holds
// the records read from files; a second shut-down (the next my_end, or a
// test's) must not reach those records.
TEST_F(Definition_files, ShutDownAgainAfterTheOnceMemoryWent) {
  ASSERT_NE(get_charset_by_name("test8_general_ci", 0), nullptr);
  charset_uninit();
  my_once_free();
  // This is the second shut-down after the records' memory was freed; it must finish without
  // touching those records.
  charset_uninit();
  // A fresh lookup rebuilds the record by reading the files again.
  CHARSET_INFO *cs = get_charset_by_name("test8_general_ci", 0);
  ASSERT_NE(cs, nullptr);
  EXPECT_STREQ(cs->comment, "Test eight-bit");
}

// "utf8" and "utf8mb3" name one set: in set names and in collation names.
TEST_F(Definition_files, Utf8AndUtf8mb3FindEachOther) {
  // Collation names that use the utf8 prefix resolve to the same id as their utf8mb3 spelling.
  EXPECT_EQ(get_collation_number("UTF8_TEST_CI"), 1010u);
  EXPECT_EQ(get_collation_number("utf8mb3_test_ci"), 1010u);
  EXPECT_EQ(get_charset_number("utf8", MY_CS_PRIMARY), 1010u);
  EXPECT_EQ(get_charset_number("UTF8MB3", MY_CS_PRIMARY), 1010u);
  // The stored set name is utf8mb3, even though the index says utf8.
  EXPECT_STREQ(all_charsets[1010]->csname, "utf8mb3");
  // Its Unicode tables come from utf8mb3_unicode_ci: without it compiled
  // in, the collation cannot be completed.
  if (all_charsets[192] == nullptr) {
    EXPECT_EQ(get_charset(1010, 0), nullptr);
  }
}

TEST_F(Definition_files, CompiledRecordsKeepTheirTables) {
  CHARSET_INFO *cs = get_charset_by_name("latin1_swedish_ci", 0);
  // A compiled record is returned as it is: the index entry for id 8 changes neither its comment
  // nor its handler.
  EXPECT_EQ(cs, &my_charset_latin1);
  EXPECT_STREQ(my_charset_latin1.comment, "cp1252 West European");
  EXPECT_EQ(my_charset_latin1.coll, &my_collation_8bit_simple_ci_handler);
}

TEST_F(Definition_files, BadOrHugeSetFilesLeaveTheCollationUnavailable) {
  Error_capture errors;
  // broken8.xml closes charsets while charset is still open. Parsing fails, and one
  // unknown-charset error carries the parser's line and position.
  EXPECT_EQ(get_charset_by_name("broken8_general_ci", 0), nullptr);
  ASSERT_EQ(errors.numbers(), std::vector<unsigned>{EE_UNKNOWN_CHARSET});
  EXPECT_EQ(errors.reported()[0].text,
            "Error while parsing '" + dir_name + "broken8.xml': at line 3 " +
                "pos 11: '</charsets>' unexpected ('</charset>' wanted)\n");
  errors.clear();
  // With flags of 0 the oversized file yields null silently. With MF_REPORT, the same failure
  // reports one unknown-charset error.
  EXPECT_EQ(get_charset_by_name("huge8_general_ci", 0), nullptr);
  EXPECT_TRUE(errors.numbers().empty());
  EXPECT_EQ(get_charset(1003, MF_REPORT), nullptr);
  EXPECT_EQ(errors.numbers(), std::vector<unsigned>{EE_UNKNOWN_CHARSET});
}

// With no Index.xml, lookups still find compiled collations. get_charsets_dir gives the set
// directory, and falls back to its built-in default once charsets_dir is cleared.
TEST(DefinitionIndex, AMissingIndexIsIgnored) {
  Temp_dir empty;
  std::string name = empty.path() + "/";
  charset_uninit();
  charsets_dir = name.c_str();
  EXPECT_EQ(get_charset_by_name("latin1_bin", 0), &my_charset_latin1_bin);
  char buf[FN_REFLEN];
  // get_charsets_dir returns the length it wrote, which bounds the string built from buf.
  EXPECT_EQ(std::string(buf, get_charsets_dir(buf)), name);
  charset_uninit();
  charsets_dir = nullptr;
  EXPECT_EQ(std::string(buf, get_charsets_dir(buf)),
            "/u01/copperhold80/share/charsets/");
}

// Keeps what each collation element of a text defined.
class Recording_loader : public Registry_charset_loader {
 public:
  // Records each parsed collation's name and rule text, using empty strings for nulls, then sets
  // tailoring to null on the record.
  int add_collation(CHARSET_INFO *cs) override {
    names.push_back(cs->m_coll_name ? cs->m_coll_name : "");
    tailorings.push_back(cs->tailoring ? cs->tailoring : "");
    cs->tailoring = nullptr;
    return 0;
  }
  std::vector<std::string> names, tailorings;
};

std::string tailoring_of(const std::string &rules) {
  Recording_loader loader;
  std::string text = "<charsets><charset name='utf8mb4'><collation name='t'>" +
                     rules + "</collation></charset></charsets>";
  EXPECT_FALSE(my_parse_charset_xml(&loader, text.data(), text.size()))
      << loader.errarg;
  // "?" marks that no collation reached the loader.
  return loader.tailorings.empty() ? "?" : loader.tailorings[0];
}

TEST(LdmlRules, BecomeRuleText) {
  struct Case {
    std::string rules, text;
  } cases[] = {
      {"<rules><reset>a</reset><p>b</p></rules>", " &a<b"},
      {"<rules><reset>a</reset><s>b</s><t>c</t><q>d</q><i>e</i></rules>",
       " &a<<b<<<c<<<<d=e"},
      {"<rules><x><context>c</context><p>d</p></x></rules>", "<c|d"},
      {"<rules><x><p>d</p><extend>e</extend></x></rules>", "<d / e"},
      {"<rules><reset><before>primary</before>a</reset></rules>",
       " &[before primary]a"},
      {"<rules><reset><last_non_ignorable/></reset></rules>",
       " &[last non-ignorable]"},
      {"<settings strength='2' caseFirst='upper'/>",
       "[strength 2][caseFirst upper]"},
      {"<version>5.2.0</version><suppress_contractions>[a]"
       "</suppress_contractions>",
       "[version 5.2.0][suppress contractions [a]]"},
      {"<rules><pc>ab\\u00E4\xC3\xA9</pc></rules>",
       "<a<b<\\u00E4<\xC3\xA9"},
      {"<rules><ic>x\xFFy</ic></rules>", "=x"},  // an invalid character ends it
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.rules);
    EXPECT_EQ(tailoring_of(c.rules), c.text);
  }
}

// The longest context a rule keeps (63 bytes) makes the rule longer than
// the value plus 64; every rule must still fit.
TEST(LdmlRules, LongContextsAndManyRulesFit) {
  // This is the longest context kept. The last check shows that a 64-byte context drops out,
  // leaving only "<d".
  std::string context(63, 'c');
  std::string rules = "<rules>";
  std::string expected;
  // 700 rules, each 69 to 73 bytes long, add up to about 50,000 bytes of rule text.
  for (int i = 0; i < 700; i++) {
    std::string value(i % 5 + 1, 'v');
    rules += "<x><context>" + context + "</context><q>" + value + "</q></x>";
    expected += "<<<<" + context + "|" + value;
  }
  // EXPECT_TRUE with == keeps a failure from printing both long strings, which EXPECT_EQ would do.
  EXPECT_TRUE(tailoring_of(rules + "</rules>") == expected);
  EXPECT_EQ(tailoring_of("<rules><x><context>" + std::string(64, 'c') +
                         "</context><p>d</p></x></rules>"),
            "<d");
}

std::vector<std::string> warnings;
// Replaces the error reporter for one test. It reads an int length and then a text pointer after
// the code, and keeps the level, the code and that text.
void record_warning(enum loglevel level, uint code, ...) {
  va_list args;
  va_start(args, code);
  int length = va_arg(args, int);
  const char *text = va_arg(args, const char *);
  va_end(args);
  warnings.push_back(std::to_string(level) + " " + std::to_string(code) + " " +
                     std::string(text, length));
}

TEST(LdmlRules, UnknownTagsAreWarningsAndParseErrorsSayWhere) {
  warnings.clear();
  my_error_reporter saved = my_charset_error_reporter;
  my_charset_error_reporter = record_warning;
  Recording_loader loader;
  std::string text = "<charsets><bogus/></charsets>";
  EXPECT_FALSE(my_parse_charset_xml(&loader, text.data(), text.size()));
  // The unknown tag only warns, and the warning names its element path, charsets/bogus. Parsing
  // still succeeds.
  EXPECT_EQ(warnings, std::vector<std::string>{"2 90 charsets/bogus"});

  std::string bad = "<charsets>\n <charset>\n  <a x=></charset>";
  // An attribute with no value fails at the following '>', and errarg names the line and the
  // position.
  EXPECT_TRUE(my_parse_charset_xml(&loader, bad.data(), bad.size()));
  EXPECT_STREQ(loader.errarg,
               "at line 3 pos 9: '>' unexpected (ident or string wanted)");
  // The reporter is restored so that later tests see it as it was.
  my_charset_error_reporter = saved;
}

TEST(LdmlRules, MalformedInputNeverOverruns) {
  const std::string text =
      "<charsets><charset name='x'><collation name='y' id='99999999999999'>"
      "<map>FFFFFFFFFFFFFFFFFFFF 1 2 zz</map><rules><reset>a</reset>"
      "<pc>\\u</pc></rules></collation></charset></charsets>";
  // Every prefix is parsed, from empty to whole. The results are ignored, so this fails only if
  // parsing some truncated input crashes.
  for (size_t n = 0; n <= text.size(); n++) {
    Recording_loader loader;
    my_parse_charset_xml(&loader, text.data(), n);
  }
}

}  // namespace
