// trimwell must never cut an encrypted binary log: it cannot read the
// events, so any cut would be a guess. A real encrypted log (header and
// enciphered body) is refused in every mode and left byte-identical.
#include "tests/support/encrypted_binlog.h"

#include <gtest/gtest.h>

#include <string>

#include "client/trimwell.h"
#include "client/truncate_binlog.h"
#include "my_sys.h"
#include "sql/log_event.h"
#include "tests/client/open_tail_log.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr my_time_t NO_DATETIME = 32536771199LL;

class Encrypted_binlog_test : public testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  void TearDown() override {
    trim_tail_incomplete_trx = false;
    force_append_rotate_event = false;
    truncate_datetime = NO_DATETIME;
  }
  test_support::Temp_dir m_dir;
};

TEST_F(Encrypted_binlog_test, RefusedInEveryModeAndLeftUnchanged) {
  // Trim mode would cut this log and the date mode has a cut point, were
  // the file plain.
  const std::string encrypted = test_support::encrypt_binlog(
      test_support::open_tail_log().bytes(),
      test_support::key_bytes(std::string(32, 'k')));
  ASSERT_FALSE(encrypted.empty());

  struct Mode {
    const char *name;
    bool trim;
    bool append;
    my_time_t datetime;
  };
  const Mode modes[] = {{"trim", true, false, NO_DATETIME},
                        {"append", false, true, NO_DATETIME},
                        {"datetime", false, false, 115},
                        {"none", false, false, NO_DATETIME}};
  for (const Mode &mode : modes) {
    SCOPED_TRACE(mode.name);
    const std::string path = m_dir.file("binlog.000007");
    ASSERT_TRUE(test_support::write_file(path, encrypted));
    trim_tail_incomplete_trx = mode.trim;
    force_append_rotate_event = mode.append;
    truncate_datetime = mode.datetime;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int result = truncate_binlog(path.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, result);
    EXPECT_EQ("", out);
    EXPECT_EQ("ERROR: Reading encrypted log files directly is not supported.\n",
              err);
    EXPECT_EQ(encrypted, test_support::read_file(path));
  }
}

}  // namespace
