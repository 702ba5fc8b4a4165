// Every statement, control, load-data and format description event of the
// real binary logs in ../shared becomes a valid event object through the
// reading layer's deserializer, up to the first event the scan cannot take.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/binlog_event_deserialize.h"
#include "sql/format_description_log_event.h"
#include "sql/query_log_event.h"
#include "sql/xid_log_event.h"
#include "tests/support/real_binlogs.h"
#include "tests/support/shared_data.h"

namespace {

void list_logs(const std::string &dir, std::vector<std::string> *out) {
  DIR *d = opendir(dir.c_str());
  if (d == nullptr) return;
  while (dirent *entry = readdir(d)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir + "/" + name;
    if (entry->d_type == DT_DIR)
      list_logs(path, out);
    else if (name != "CATALOGUE.md" && name.find(".md") == std::string::npos)
      out->push_back(path);
  }
  closedir(d);
}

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
  bool stopped_early = false;
};

Scan scan(const std::string &log) {
  Scan result;
  Format_description_log_event *current = new Format_description_log_event();
  size_t pos = 4;
  while (pos + 19 <= log.size()) {
    uint32_t length =
        uint4korr(reinterpret_cast<const uchar *>(log.data() + pos + 9));
    if (length < 19 || length > log.size() - pos) break;
    // The deserializer may touch the description's in-use flag while it
    // verifies the checksum, so it gets a copy of the bytes.
    std::string event = log.substr(pos, length);
    Log_event *ev = nullptr;
    Binlog_read_error::Error_type error = binlog_event_deserialize(
        reinterpret_cast<const unsigned char *>(event.data()), length, current,
        true, &ev);
    if (error != Binlog_read_error::SUCCESS) {
      int type = (uchar)event[4];
      EXPECT_FALSE(is_statement_or_control_type(type))
          << "type " << type << " at " << pos << " refused with error "
          << (int)error;
      result.stopped_early = true;
      break;
    }
    result.objects++;
    int type = ev->common_header->type_code;
    if (type == binary_log::QUERY_EVENT) {
      auto *query = dynamic_cast<Query_log_event *>(ev);
      EXPECT_NE(nullptr, query);
      if (query != nullptr) {
        EXPECT_EQ(strlen(query->query), query->q_len) << "at " << pos;
        result.queries++;
      }
    }
    if (type == binary_log::XID_EVENT) {
      EXPECT_TRUE(ev->ends_group());
      result.commits++;
    }
    if (type == binary_log::FORMAT_DESCRIPTION_EVENT) {
      delete current;
      current = static_cast<Format_description_log_event *>(ev);
    } else {
      delete ev;
    }
    pos += length;
  }
  delete current;
  return result;
}

TEST(RealBinlogObjectsTest, EveryAcceptableEventBecomesAValidObject) {
  SKIP_WITHOUT_SHARED();
  my_init();
  std::vector<std::string> logs;
  list_logs(test_support::shared_path("fixtures/binlogs"), &logs);
  ASSERT_GE(logs.size(), 40u);
  unsigned long queries = 0, commits = 0;
  for (const std::string &path : logs) {
    SCOPED_TRACE(path);
    std::string log = test_support::read_log(path);
    ASSERT_GT(log.size(), 4u);
    Scan result = scan(log);
    queries += result.queries;
    commits += result.commits;
  }
  // The catalogue's totals: no Query or Xid event was lost on the way.
  EXPECT_EQ(525u, queries);
  EXPECT_EQ(326u, commits);
}

}  // namespace
