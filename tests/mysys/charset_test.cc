// The collation registry: lookups by id and name, errors 22 and 28, and a
// restart after charset_uninit.

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "m_ctype.h"
#include "my_sys.h"
#include "mysys_err.h"
#include "tests/support/error_capture.h"

namespace {

using test_support::Error_capture;

// Runs with the registry stopped: the compiled latin1 record is still expected for id 8, while id
// 0 and the large ids 2048 and 4096 give null, the last one with MF_REPORT set as well.
TEST(CharsetRegistry, DefaultCollationIsServedWithoutStarting) {
  charset_uninit();
  EXPECT_EQ(get_charset(8, 0), &my_charset_latin1);
  EXPECT_EQ(get_charset(0, 0), nullptr);
  EXPECT_EQ(get_charset(2048, 0), nullptr);
  EXPECT_EQ(get_charset(4096, MF_REPORT), nullptr);
}

TEST(CharsetRegistry, UnknownIdReportsError22WithIndexPath) {
  // Collects the errors raised while it is alive; numbers() and reported() are read back after
  // each lookup below.
  Error_capture errors;
  EXPECT_EQ(get_charset(301, MF_REPORT), nullptr);
  // With MF_REPORT exactly one EE_UNKNOWN_CHARSET is expected, and its text shows the id as '#301'
  // and names the Index.xml file of the charsets directory.
  ASSERT_EQ(errors.numbers(), std::vector<unsigned>{EE_UNKNOWN_CHARSET});
  EXPECT_EQ(errors.reported()[0].text,
            "Character set '#301' is not a compiled character set and is not "
            "specified in the '/u01/copperhold80/share/charsets/Index.xml' "
            "file");
  // Empties the capture so the next check sees only what the unflagged lookup raises.
  errors.clear();
  // Without MF_REPORT the same miss must stay silent.
  EXPECT_EQ(get_charset(301, 0), nullptr);
  EXPECT_TRUE(errors.numbers().empty());
}

TEST(CharsetRegistry, UnknownNamesReportTheNameAsGiven) {
  Error_capture errors;
  EXPECT_EQ(get_charset_by_name("No_Such_ci", MF_REPORT), nullptr);
  EXPECT_EQ(get_charset_by_csname("nosuch", MY_CS_PRIMARY, MF_REPORT),
            nullptr);
  // The collation miss raises EE_UNKNOWN_COLLATION and the character-set miss EE_UNKNOWN_CHARSET,
  // in call order.
  ASSERT_EQ(errors.numbers(),
            (std::vector<unsigned>{EE_UNKNOWN_COLLATION, EE_UNKNOWN_CHARSET}));
  // The messages quote each name with its case as passed, e.g. 'No_Such_ci'.
  EXPECT_NE(errors.reported()[0].text.find("Collation 'No_Such_ci' is not"),
            std::string::npos);
  EXPECT_NE(errors.reported()[1].text.find("Character set 'nosuch' is not"),
            std::string::npos);
}

TEST(CharsetRegistry, NamesAreMatchedWithoutCaseOnTheirFirst254Bytes) {
  EXPECT_EQ(get_charset_by_name("LATIN1_Swedish_CI", 0), &my_charset_latin1);
  EXPECT_EQ(get_charset_by_csname("Binary", MY_CS_PRIMARY, 0), &my_charset_bin);
  // With flags 0 the csname lookup is expected to find nothing, even for a known set.
  EXPECT_EQ(get_charset_by_csname("latin1", 0, 0), nullptr);
  std::string long_name(300, 'x');
  // A 300-byte name matches no collation and gives number 0.
  EXPECT_EQ(get_collation_number(long_name.c_str()), 0u);
  // Unknown ids are named "?"; id 63 is named "binary".
  EXPECT_STREQ(get_collation_name(2048), "?");
  EXPECT_STREQ(get_collation_name(63), "binary");
}

TEST(CharsetRegistry, LongNamesAreKeyedByTheir254FirstBytes) {
  // Static, so the name and the record outlive the test body; the name is 254 'q's plus a tail.
  static std::string long_name = std::string(254, 'q') + "_registered_tail";
  static CHARSET_INFO record = my_charset_latin1_bin;
  // A copy of latin1_bin under the new id 2000, marked compiled and named with the long name.
  record.number = 2000;
  record.state = MY_CS_COMPILED;
  record.m_coll_name = long_name.c_str();
  // Both lookups run before the record is added, so the registry is already started when it
  // arrives.
  ASSERT_NE(get_charset(8, 0), nullptr);
  get_collation_number("start");
  add_compiled_collation(&record);
  std::string other_tail = std::string(254, 'Q') + "_some_other_tail";
  // A different tail in upper case still maps to 2000, since 254 'Q's equal the stored 254-byte
  // prefix without case.
  EXPECT_EQ(get_collation_number(other_tail.c_str()), 2000u);
  // 253 'q's are one byte short of the key and match nothing.
  EXPECT_EQ(get_collation_number(std::string(253, 'q').c_str()), 0u);
  // Ends with the registry stopped, so the next test starts it again.
  charset_uninit();
}

TEST(CharsetRegistry, ResolveFallsBackToTheDefault) {
  const CHARSET_INFO *cs = nullptr;
  // resolve_charset returns false on a hit and stores the record; resolve_collation returns true
  // on a miss and stores the given default instead.
  EXPECT_FALSE(resolve_charset("binary", &my_charset_latin1, &cs));
  EXPECT_EQ(cs, &my_charset_bin);
  EXPECT_TRUE(resolve_collation("nosuch_ci", &my_charset_bin, &cs));
  EXPECT_EQ(cs, &my_charset_bin);
}

TEST(CharsetRegistry, LookupAfterUninitStartsAgain) {
  // Ensures the registry is started before stopping it, so the name lookup after charset_uninit
  // has to start it again and leave binary ready.
  ASSERT_NE(get_charset(63, 0), nullptr);
  charset_uninit();
  EXPECT_EQ(get_charset_by_name("binary", 0), &my_charset_bin);
  EXPECT_TRUE(my_charset_bin.state & MY_CS_READY);
}

// The first lookups of many threads start the registry once and complete
// each collation once; every thread sees a ready record.
TEST(CharsetRegistry, ConcurrentFirstLookups) {
  // Starts from a stopped registry so every thread's lookup is a first lookup.
  charset_uninit();
  const char *names[] = {"cp1251_general_ci", "koi8r_bin", "latin2_czech_cs",
                         "tis620_thai_ci", "greek_general_ci", "ascii_bin"};
  std::vector<std::thread> threads;
  // 24 slots, four threads per name; each thread writes only its own slot, so found needs no lock.
  std::vector<CHARSET_INFO *> found(24, nullptr);
  for (size_t i = 0; i < found.size(); i++) {
    threads.emplace_back([&found, &names, i] {
      // i % 6 picks the name, e.g. threads 0, 6, 12 and 18 all ask for cp1251_general_ci.
      found[i] = get_charset_by_name(names[i % 6], 0);
    });
  }
  for (std::thread &t : threads) t.join();
  for (size_t i = 0; i < found.size(); i++) {
    ASSERT_NE(found[i], nullptr);
    // Every thread asking for a name must get the same record pointer as the first thread that
    // asked for it.
    EXPECT_EQ(found[i], found[i % 6]);
    EXPECT_TRUE(found[i]->state & MY_CS_READY);
  }
  // After completion the first record's tab_from_uni is expected to be set.
  EXPECT_NE(found[0]->tab_from_uni, nullptr);
}

TEST(CharsetRegistry, SameSetMeansSameName) {
  // A record is the same set as itself; latin1 and binary differ.
  EXPECT_TRUE(my_charset_same(&my_charset_latin1, &my_charset_latin1));
  EXPECT_FALSE(my_charset_same(&my_charset_latin1, &my_charset_bin));
}

}  // namespace
