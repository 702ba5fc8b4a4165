#include "sql/basic_ostream.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "my_sys.h"
#include "tests/support/temp_dir.h"

namespace {

class Basic_ostream_test : public testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }

  static bool write(IO_CACHE_ostream *out, const std::string &bytes) {
    return out->write(reinterpret_cast<const unsigned char *>(bytes.data()),
                      bytes.size());
  }

  test_support::Temp_dir m_dir;
};

TEST_F(Basic_ostream_test, OpenCreatesAndNeverTruncates) {
  std::string path = m_dir.file("new");
  {
    IO_CACHE_ostream out;
    ASSERT_FALSE(out.open(0, path.c_str(), MF_REPORT));
    ASSERT_FALSE(write(&out, "hello"));
    EXPECT_FALSE(out.close());
  }
  EXPECT_EQ("hello", test_support::read_file(path));

  std::string existing = m_dir.file("existing");
  ASSERT_TRUE(test_support::write_file(existing, std::string(100, 'a')));
  IO_CACHE_ostream out;
  ASSERT_FALSE(out.open(0, existing.c_str(), MF_REPORT));
  ASSERT_FALSE(out.seek(60));
  ASSERT_FALSE(write(&out, "xyz"));
  EXPECT_FALSE(out.close());
  EXPECT_EQ(std::string(60, 'a') + "xyz" + std::string(37, 'a'),
            test_support::read_file(existing));
}

TEST_F(Basic_ostream_test, TruncateThenWriteLandsAtTheCut) {
  std::string path = m_dir.file("log");
  ASSERT_TRUE(test_support::write_file(path, std::string(100, 'a')));
  IO_CACHE_ostream out;
  ASSERT_FALSE(out.open(0, path.c_str(), MF_REPORT));
  ASSERT_FALSE(out.truncate(40));
  ASSERT_FALSE(write(&out, "tail"));
  ASSERT_FALSE(out.flush());
  EXPECT_FALSE(out.sync());
  EXPECT_FALSE(out.close());
  EXPECT_EQ(std::string(40, 'a') + "tail", test_support::read_file(path));
}

TEST_F(Basic_ostream_test, CloseWithoutOpenAndFailedOpen) {
  IO_CACHE_ostream never;
  EXPECT_FALSE(never.close());

  IO_CACHE_ostream out;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(out.open(0, m_dir.file("no/such/dir").c_str(), MF_REPORT));
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(out.close());
}

}  // namespace
