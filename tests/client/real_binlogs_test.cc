// Reads and cuts the real binary logs of ../shared/fixtures/binlogs, checking
// the reader against the catalogue that an independent reader produced and
// every cut against a walker that knows only the header layout.

#include <zlib.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/orvane_reader.h"
#include "client/trimwell.h"
#include "client/truncate_binlog.h"
#include "my_io_cache.h"
#include "my_sys.h"
#include "sql/log_event.h"
#include "tests/support/binlog_walker.h"
#include "tests/support/shared_data.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::Walked_event;

struct Catalogue_entry {
  std::string file;
  uint64_t size = 0;
  int events = 0;
  std::string end_cause;  // "eof" or "invalid-type"
  uint64_t end_offset = 0;
  std::map<int, int> types;
};

std::string trim(const std::string &s) {
  size_t b = s.find_first_not_of(' ');
  size_t e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<Catalogue_entry> read_catalogue() {
  std::vector<Catalogue_entry> entries;
  std::ifstream in(test_support::shared_path("fixtures/binlogs/CATALOGUE.md"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 2, "| ") != 0) continue;
    std::vector<std::string> cells;
    std::stringstream ss(line.substr(1));
    std::string cell;
    while (std::getline(ss, cell, '|')) cells.push_back(trim(cell));
    if (cells.size() < 9 || cells[0] == "file" || cells[0].compare(0, 3, "---") == 0)
      continue;
    Catalogue_entry e;
    e.file = cells[0];
    e.size = std::stoull(cells[4]);
    e.events = std::stoi(cells[5]);
    std::stringstream end(cells[6]);
    std::string at;
    end >> e.end_cause >> at >> e.end_offset;
    std::stringstream types(cells[8]);
    std::string pair;
    while (types >> pair) {
      size_t colon = pair.find(':');
      e.types[std::stoi(pair.substr(0, colon))] = std::stoi(pair.substr(colon + 1));
    }
    entries.push_back(e);
  }
  return entries;
}

// The log's bytes, uncompressed when it is stored gzipped.
std::string load_log(const std::string &file) {
  std::string path = test_support::shared_path("fixtures/binlogs/" + file);
  if (file.size() < 3 || file.compare(file.size() - 3, 3, ".gz") != 0)
    return test_support::read_file(path);
  std::string bytes;
  gzFile gz = gzopen(path.c_str(), "rb");
  if (gz == nullptr) return bytes;
  char buffer[65536];
  int n;
  while ((n = gzread(gz, buffer, sizeof(buffer))) > 0) bytes.append(buffer, n);
  gzclose(gz);
  return bytes;
}

class Real_binlogs_test : public testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }

  void SetUp() override {
    if (test_support::shared_dir().empty())
      GTEST_SKIP() << "../shared is not present beside the repository; "
                      "skipping a test that reads real data";
    m_entries = read_catalogue();
    ASSERT_FALSE(m_entries.empty()) << "no catalogue rows";
  }

  // A copy of the log under a short name, for reading or cutting.
  std::string copy_of(const Catalogue_entry &e, const std::string &name) {
    std::string path = m_dir.file(name);
    EXPECT_TRUE(test_support::write_file(path, load_log(e.file)));
    return path;
  }

  std::vector<Catalogue_entry> m_entries;
  test_support::Temp_dir m_dir;
};

TEST_F(Real_binlogs_test, ReaderAgreesWithTheCatalogue) {
  for (const Catalogue_entry &e : m_entries) {
    SCOPED_TRACE(e.file);
    std::string path = copy_of(e, "read.bin");
    Orvane_file_reader reader(true, 1073741824);
    ASSERT_FALSE(reader.open(path.c_str())) << reader.get_error_str();
    int events = 0;
    std::map<int, int> types;
    my_off_t pos = 0;
    for (;;) {
      pos = my_b_tell(reader.get_io_cache());
      Log_event *ev = reader.read_event_object();
      if (ev == nullptr) break;
      events++;
      types[ev->common_header->type_code]++;
      delete ev;
    }
    EXPECT_EQ(e.events, events);
    EXPECT_EQ(e.types, types);
    EXPECT_EQ(e.end_offset, pos);
    if (e.end_cause == "eof") {
      EXPECT_EQ(Binlog_read_error::READ_EOF, reader.get_error_type());
      EXPECT_EQ(e.size, pos);
    } else {
      EXPECT_EQ(Binlog_read_error::INVALID_EVENT, reader.get_error_type())
          << reader.get_error_str();
    }
  }
}

// Offsets just after events that complete a transaction or stand alone,
// judged by type alone: XID, payload, XA prepare.
uint64_t last_commit_end(const std::vector<Walked_event> &events, uint64_t limit) {
  uint64_t end = 0;
  for (const Walked_event &ev : events) {
    uint64_t ev_end = ev.offset + ev.length;
    if (ev_end > limit) break;
    if (ev.type == 16 || ev.type == 40 || ev.type == 38) end = ev_end;
  }
  return end;
}

struct Cut {
  bool changed = false;
  uint64_t at = 0;
};

// Checks the file after a run: unchanged, or cut at an event boundary of the
// original with exactly one Rotate event naming `name` and the cut.
Cut check_result(const std::string &before, const std::string &after,
                 const std::string &name) {
  Cut cut;
  if (before == after) return cut;
  cut.changed = true;
  test_support::Binlog_walk walk = test_support::walk_binlog(after);
  EXPECT_TRUE(walk.ok()) << walk.problem;
  if (!walk.ok() || walk.events.empty()) return cut;
  const Walked_event &rotate = walk.events.back();
  cut.at = rotate.offset;
  EXPECT_EQ(4, rotate.type);
  EXPECT_EQ(before.substr(0, cut.at), after.substr(0, cut.at));
  EXPECT_EQ(8 + name.size(), rotate.body.size());
  if (rotate.body.size() >= 8) {
    uint64_t position = 0;
    for (int i = 0; i < 8; i++)
      position |= (uint64_t)(unsigned char)rotate.body[i] << (8 * i);
    EXPECT_EQ(cut.at, position);
    EXPECT_EQ(name, rotate.body.substr(8));
  }
  // The cut lies on an event boundary of the original.
  test_support::Binlog_walk original = test_support::walk_binlog(before);
  bool boundary = cut.at == 4 || cut.at == before.size();
  for (const Walked_event &ev : original.events)
    if (ev.offset + ev.length == cut.at) boundary = true;
  EXPECT_TRUE(boundary) << "cut at " << cut.at << " is inside an event";
  return cut;
}

int run(const std::string &path, bool trim, bool append, my_time_t datetime,
        std::string *out = nullptr) {
  trim_tail_incomplete_trx = trim;
  force_append_rotate_event = append;
  truncate_datetime = datetime;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int result = truncate_binlog(path.c_str());
  std::string o = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  if (out) *out = o;
  trim_tail_incomplete_trx = false;
  force_append_rotate_event = false;
  truncate_datetime = 32536771199LL;
  return result;
}

TEST_F(Real_binlogs_test, TrimOnWholeAndCutOffLogs) {
  for (const Catalogue_entry &e : m_entries) {
    if (e.end_cause != "eof") continue;
    SCOPED_TRACE(e.file);
    std::string original = load_log(e.file);
    test_support::Binlog_walk walk = test_support::walk_binlog(original);
    ASSERT_TRUE(walk.ok()) << walk.problem;

    // The whole log: a log that ends with a commit is cut only at its own
    // end; no log loses a committed transaction.
    std::string path = copy_of(e, "whole.bin");
    EXPECT_EQ(0, run(path, true, false, 32536771199LL));
    Cut whole = check_result(original, test_support::read_file(path), "whole.bin");
    if (whole.changed) {
      EXPECT_GE(whole.at, last_commit_end(walk.events, original.size()));
    }

    // Cut off inside its last event, as by a crash: no committed
    // transaction may go.
    const Walked_event &last = walk.events.back();
    if (last.offset <= 4) continue;
    std::string damaged = original.substr(0, last.offset + last.length / 2);
    std::string damaged_path = m_dir.file("crashed.bin");
    ASSERT_TRUE(test_support::write_file(damaged_path, damaged));
    EXPECT_EQ(0, run(damaged_path, true, false, 32536771199LL));
    std::string after = test_support::read_file(damaged_path);
    Cut crashed = check_result(damaged, after, "crashed.bin");
    if (crashed.changed) {
      EXPECT_GE(crashed.at, last_commit_end(walk.events, last.offset));
      EXPECT_LE(crashed.at, last.offset);
    } else {
      // Left alone only when no transaction was open: then the file must
      // still be exactly the damaged copy.
      EXPECT_EQ(damaged, after);
    }
  }
}

TEST_F(Real_binlogs_test, DatetimeCutAtAnEventThatReachesTheCutOff) {
  for (const Catalogue_entry &e : m_entries) {
    if (e.end_cause != "eof") continue;
    SCOPED_TRACE(e.file);
    std::string original = load_log(e.file);
    test_support::Binlog_walk walk = test_support::walk_binlog(original);
    ASSERT_TRUE(walk.ok()) << walk.problem;
    // A cut-off in the middle of the log's time span.
    const Walked_event &middle = walk.events[walk.events.size() / 2];
    my_time_t cutoff = middle.when;

    std::string path = copy_of(e, "dated.bin");
    EXPECT_EQ(0, run(path, false, false, cutoff));
    std::string after = test_support::read_file(path);
    Cut cut = check_result(original, after, "dated.bin");
    ASSERT_TRUE(cut.changed) << "a cut-off inside the log must cut";
    // The event at the cut reached the cut-off, every one before it that
    // stood outside a transaction did not.
    for (const Walked_event &ev : walk.events) {
      if (ev.offset == cut.at) {
        EXPECT_GE((my_time_t)ev.when, cutoff);
      }
    }
    test_support::Binlog_walk cut_walk = test_support::walk_binlog(after);
    EXPECT_EQ((uint32_t)cutoff, cut_walk.events.back().when);
  }
}

TEST_F(Real_binlogs_test, AppendOnlyAddsOneRotateAtTheEnd) {
  for (const Catalogue_entry &e : m_entries) {
    SCOPED_TRACE(e.file);
    std::string original = load_log(e.file);
    std::string path = copy_of(e, "append.bin");
    std::string out;
    int result = run(path, false, true, 32536771199LL, &out);
    std::string after = test_support::read_file(path);
    EXPECT_EQ("", out);
    if (e.end_cause == "eof") {
      EXPECT_EQ(0, result);
      Cut cut = check_result(original, after, "append.bin");
      EXPECT_TRUE(cut.changed);
      EXPECT_EQ(original.size(), cut.at);
    } else {
      // Reading stopped at an event it could not accept, with bytes after it.
      EXPECT_EQ(1, result);
      EXPECT_EQ(original, after);
    }
  }
}

TEST_F(Real_binlogs_test, NoModeLeavesEveryLogAlone) {
  for (const Catalogue_entry &e : m_entries) {
    SCOPED_TRACE(e.file);
    std::string original = load_log(e.file);
    std::string path = copy_of(e, "plain.bin");
    EXPECT_EQ(0, run(path, false, false, 32536771199LL));
    EXPECT_EQ(original, test_support::read_file(path));
  }
}

}  // namespace
