// Every statement, control, load-data and format description event of the
// real binary logs in ../shared becomes a valid event object through the
// reading layer's deserializer, up to the first event the scan cannot take.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libbinlogevents/format_description_event.h"
#include "my_sys.h"
#include "sql/binlog_event_deserialize.h"
#include "sql/format_description_log_event.h"
#include "sql/query_log_event.h"
#include "sql/xid_log_event.h"
#include "tests/support/real_binlogs.h"
#include "tests/support/shared_data.h"

namespace {

// Types whose objects this test answers for.
bool is_statement_or_control_type(int type) {
  switch (type) {
    case 2: case 3: case 5: case 9: case 11: case 13: case 14: case 15:
    case 16: case 17: case 18: case 26: case 36: case 37: case 38:
      return true;
    default:
      return false;
  }
}

struct Scan {
  unsigned long objects = 0;
  unsigned long queries = 0;
  unsigned long commits = 0;
};

Scan scan(const std::string &log) {
  Scan result;
  const test_support::Binlog_walk walked = test_support::walk_binlog(log);
  const test_support::Reader_stop stop = test_support::reader_stop(walked, log.size());
  std::unique_ptr<Format_description_log_event> current(new Format_description_log_event());
  for (size_t i = 0; i < stop.events; i++) {
    const test_support::Walked_event &e = walked.events[i];
    // The deserializer may touch the description's in-use flag while it
    // verifies the checksum, so it gets a copy of the bytes.
    std::string event = log.substr(e.offset, e.length);
    Log_event *ev = nullptr;
    Binlog_read_error::Error_type error = binlog_event_deserialize(
        reinterpret_cast<const unsigned char *>(event.data()), e.length, current.get(),
        true, &ev);
    if (error != Binlog_read_error::SUCCESS) {
      EXPECT_FALSE(is_statement_or_control_type(e.type))
          << "type " << int(e.type) << " at " << e.offset << " refused with error "
          << (int)error;
      break;
    }
    std::unique_ptr<Log_event> object(ev);
    result.objects++;
    if (e.type == binary_log::QUERY_EVENT) {
      auto *query = dynamic_cast<Query_log_event *>(ev);
      EXPECT_NE(nullptr, query);
      if (query != nullptr) {
        EXPECT_EQ(strlen(query->query), query->q_len) << "at " << e.offset;
        result.queries++;
      }
    }
    if (e.type == binary_log::XID_EVENT) {
      EXPECT_TRUE(ev->ends_group());
      result.commits++;
    }
    if (e.type == binary_log::FORMAT_DESCRIPTION_EVENT)
      current.reset(static_cast<Format_description_log_event *>(object.release()));
  }
  return result;
}

unsigned long catalogue_count(const std::vector<test_support::Catalogue_row> &rows,
                              int type) {
  unsigned long total = 0;
  for (const test_support::Catalogue_row &row : rows) {
    auto it = row.types.find(type);
    if (it != row.types.end()) total += it->second;
  }
  return total;
}

TEST(RealBinlogObjectsTest, EveryAcceptableEventBecomesAValidObject) {
  SKIP_WITHOUT_SHARED();
  my_init();
  const std::string dir = test_support::shared_path("fixtures/binlogs/");
  const std::vector<test_support::Catalogue_row> rows =
      test_support::read_catalogue(dir + "CATALOGUE.md");
  ASSERT_GE(rows.size(), 40u);
  unsigned long queries = 0, commits = 0;
  for (const test_support::Catalogue_row &row : rows) {
    SCOPED_TRACE(row.file);
    std::string log = test_support::read_log(dir + row.file);
    ASSERT_GT(log.size(), 4u);
    Scan result = scan(log);
    queries += result.queries;
    commits += result.commits;
  }
  // No Query or Xid event the catalogue counts was lost on the way.
  EXPECT_EQ(catalogue_count(rows, binary_log::QUERY_EVENT), queries);
  EXPECT_EQ(catalogue_count(rows, binary_log::XID_EVENT), commits);
}

}  // namespace
