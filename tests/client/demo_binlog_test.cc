// The small log that `scripts/run` shows trimwell working on: a checksummed
// 8.0 log with two committed transactions and a third cut off before its
// XID event, as a crash leaves an active log. The bytes under scripts/demo/
// are what the builder below makes; to make them again after changing it,
// run this test once with TRIMWELL_WRITE_DEMO=1.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "client/trimwell.h"
#include "client/truncate_binlog.h"
#include "my_sys.h"
#include "sql/format_description_log_event.h"
#include "sql/log_event.h"
#include "tests/support/binlog_builder.h"
#include "tests/support/binlog_walker.h"
#include "tests/support/shared_data.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::Binlog_builder;

const char DEMO_LOG[] = "scripts/demo/demo-bin.000001";

// 2026-12-14 09:00:00 UTC and the seconds after it.
constexpr uint32_t START = 1797238800;

struct Demo_log {
  Binlog_builder builder;
  // Where the unfinished third transaction begins: the cut trim mode makes.
  uint64_t open_transaction = 0;
};

Demo_log make_demo_log() {
  Demo_log demo;
  Binlog_builder &b = demo.builder;
  b.format_description(START);
  b.previous_gtids(START);
  b.gtid(START + 1, 1);
  b.query(START + 1, "BEGIN");
  b.query(START + 1, "INSERT INTO orders VALUES (1, 'tea')");
  b.xid(START + 1, 11);
  b.gtid(START + 2, 2);
  b.query(START + 2, "BEGIN");
  b.query(START + 2, "INSERT INTO orders VALUES (2, 'bread')");
  b.query(START + 2, "UPDATE stock SET count = count - 1 WHERE item = 'bread'");
  b.xid(START + 2, 12);
  demo.open_transaction = b.gtid(START + 3, 3);
  b.query(START + 3, "BEGIN");
  b.query(START + 3, "INSERT INTO orders VALUES (3, 'milk')");
  return demo;
}

TEST(Demo_binlog_test, BundledLogIsWhatTheBuilderMakes) {
  Demo_log demo = make_demo_log();
  std::string path = test_support::source_path(DEMO_LOG);
  if (getenv("TRIMWELL_WRITE_DEMO") != nullptr) {
    ASSERT_TRUE(demo.builder.write(path)) << path;
  }
  EXPECT_EQ(demo.builder.bytes(), test_support::read_file(path))
      << path << " differs from the builder's log; run this test with "
      << "TRIMWELL_WRITE_DEMO=1 to write it again";
}

TEST(Demo_binlog_test, TrimModeCutsTheOpenTransaction) {
  my_init();
  Demo_log demo = make_demo_log();
  std::string before = test_support::read_file(test_support::source_path(DEMO_LOG));
  ASSERT_EQ(demo.builder.bytes(), before);

  test_support::Temp_dir dir;
  std::string copy = dir.file("demo-bin.000001");
  ASSERT_TRUE(test_support::write_file(copy, before));
  trim_tail_incomplete_trx = true;
  testing::internal::CaptureStdout();
  int result = truncate_binlog(copy.c_str());
  std::string out = testing::internal::GetCapturedStdout();
  trim_tail_incomplete_trx = false;
  delete glob_description_event;
  glob_description_event = nullptr;

  EXPECT_EQ(0, result);
  uint64_t cut = demo.open_transaction;
  EXPECT_EQ("binlog '" + copy + "' truncated to '" + std::to_string(cut) +
                "'.\n",
            out);
  std::string after = test_support::read_file(copy);
  EXPECT_EQ(before.substr(0, cut), after.substr(0, cut));
  test_support::Binlog_walk walk = test_support::walk_binlog(after);
  ASSERT_TRUE(walk.ok()) << walk.problem;
  ASSERT_FALSE(walk.events.empty());
  EXPECT_EQ(cut, walk.events.back().offset);
  EXPECT_EQ(4, walk.events.back().type);
  EXPECT_TRUE(walk.events.back().checksummed);
}

}  // namespace
