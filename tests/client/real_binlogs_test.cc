// Reads and cuts the real binary logs of ../shared/fixtures/binlogs, checking
// the reader against the catalogue that an independent reader produced and
// every cut against a walker that knows only the header layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "client/orvane_reader.h"
#include "client/trimwell.h"
#include "client/truncate_binlog.h"
#include "my_byteorder.h"
#include "my_io_cache.h"
#include "my_sys.h"
#include "sql/log_event.h"
#include "tests/client/truncate_run.h"
#include "tests/support/binlog_walker.h"
#include "tests/support/query_text.h"
#include "tests/support/real_binlogs.h"
#include "tests/support/shared_data.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::Mode;
using test_support::NO_DATETIME_STAMP;
using test_support::Outcome;
using test_support::run_truncate;
using test_support::UNCHANGED;
using test_support::Walked_event;

using Catalogue_entry = test_support::Catalogue_row;

std::string load_log(const std::string &file) {
  return test_support::read_log(
      test_support::shared_path("fixtures/binlogs/" + file));
}

class Real_binlogs_test : public testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }

  void SetUp() override {
    SKIP_WITHOUT_SHARED();
    m_entries = test_support::read_catalogue(
        test_support::shared_path("fixtures/binlogs/CATALOGUE.md"));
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
    unsigned long events = 0;
    std::map<int, unsigned long> types;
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

// ---- An independent view of transactions --------------------------------

bool begins_with(const std::string &text, const std::string &prefix,
                 bool ignore_case = false) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); i++) {
    char a = text[i], b = prefix[i];
    if (ignore_case) a = (char)toupper((unsigned char)a);
    if (a != b) return false;
  }
  return true;
}

// Transactions judged from type codes and statement texts. Unlike the
// program, an anonymous GTID opens its transaction here: nothing may part
// it from the events it heads.
struct Transactions {
  bool open = false;
  bool began = false;      // its BEGIN or XA START was seen
  bool anonymous = false;  // opened by an anonymous GTID
  uint64_t start = 0;      // where the open transaction starts
  uint64_t last_end = 0;   // after the last complete transaction or statement

  void close(uint64_t end) {
    open = began = anonymous = false;
    last_end = end;
  }

  void step(const Walked_event &ev) {
    uint64_t end = ev.offset + ev.length;
    switch (ev.type) {
      case 33:
      case 34:
        open = true;
        began = false;
        anonymous = ev.type == 34;
        start = ev.offset;
        break;
      case 16:  // XID
      case 38:  // XA prepare
        if (open) close(end);
        break;
      case 40:  // a whole transaction in one payload event
        close(end);
        break;
      case 2: {
        std::string q = test_support::query_text(ev.body);
        bool begins = q == "BEGIN" || begins_with(q, "XA START");
        bool ends = q == "COMMIT" ||
                    (begins_with(q, "ROLLBACK", true) &&
                     !begins_with(q, "ROLLBACK TO ", true)) ||
                    begins_with(q, "XA ROLLBACK") ||
                    (began && begins_with(q, "XA COMMIT"));
        if (begins && !began) {
          if (!open) start = ev.offset;
          open = began = true;
        } else if (ends) {
          if (open) close(end);
        } else if (!began) {
          close(end);  // a statement on its own, or the DDL after a GTID
        }
        break;
      }
      default:
        break;
    }
  }
};

constexpr uint64_t REFUSED = ~1ULL;

// Where datetime mode cuts: at the first event outside a transaction (or
// right behind the anonymous GTID that heads one) that reaches the cut-off,
// moved back to the start of its transaction.
uint64_t datetime_cut(const std::vector<Walked_event> &events,
                      my_time_t cutoff) {
  Transactions t;
  for (const Walked_event &ev : events) {
    bool judged = !t.open || (t.anonymous && !t.began);
    if (judged && (my_time_t)ev.when >= cutoff)
      return t.open ? t.start : ev.offset;
    t.step(ev);
  }
  return UNCHANGED;
}

// How reading of a log ended.
struct Scan_stop {
  uint64_t at;           // start of the event that ended it
  bool cut_off = false;  // that event runs past the end of the file
  bool unaccepted = false;
  bool disposable = false;  // nothing readable lies behind that event
};

// Whether only the damaged event at `at` and zeros follow it.
bool disposable_tail(const std::string &bytes, uint64_t at) {
  if (bytes.size() < at + 19) return false;
  const uint64_t length =
      uint4korr(reinterpret_cast<const uchar *>(bytes.data()) + at + 9);
  uint64_t end = at + std::max<uint64_t>(length, 19);
  for (uint64_t i = end; i < bytes.size(); i++)
    if (bytes[i] != 0) return false;
  return true;
}

// Whether the bytes from `at` to the end, at least one, are all zeros.
bool zeros_from(const std::string &bytes, uint64_t at) {
  if (at >= bytes.size()) return false;
  for (uint64_t i = at; i < bytes.size(); i++)
    if (bytes[i] != 0) return false;
  return true;
}

// Where trim mode cuts after reading `events` and stopping as `stop` says.
uint64_t trim_cut(const std::vector<Walked_event> &events,
                  const Scan_stop &stop) {
  Transactions t;
  for (const Walked_event &ev : events) t.step(ev);
  if (stop.unaccepted && !stop.disposable) return REFUSED;
  if (t.last_end != stop.at && !t.open && !stop.cut_off) return UNCHANGED;
  uint64_t cut = t.last_end != 0 ? t.last_end : t.open ? t.start : stop.at;
  return std::max<uint64_t>(cut, 4);
}

std::vector<Walked_event> events_before(const std::vector<Walked_event> &all,
                                        uint64_t stop) {
  std::vector<Walked_event> events;
  for (const Walked_event &ev : all)
    if (ev.offset < stop) events.push_back(ev);
  return events;
}

// ---- Checking a run on a copy ---------------------------------------------

std::string base_name(const std::string &path) {
  return path.substr(path.rfind('/') + 1);
}

// Checks a run that should have cut `before` at `cut`: status, the printed
// line, the bytes before the cut and the Rotate event behind it, which has
// a checksum exactly when the description in force there says CRC-32 (none
// is in force before the log's own description).
void expect_cut(const Outcome &r, const std::string &path,
                const std::string &before, uint64_t cut, bool crc32,
                uint32_t when) {
  EXPECT_EQ(0, r.result) << r.err;
  EXPECT_EQ(
      "binlog '" + path + "' truncated to '" + std::to_string(cut) + "'.\n",
      r.out);
  EXPECT_EQ("", r.err);
  test_support::expect_cut_with_rotate(before, r.after, cut, base_name(path),
                                       crc32 && cut > 4, when);
}

void expect_unchanged(const Outcome &r, const std::string &before, int result) {
  EXPECT_EQ(result, r.result) << r.err;
  EXPECT_EQ("", r.out);
  EXPECT_TRUE(before == r.after) << "the file changed";
}

// One damaged (or whole) copy of a log and what each mode must do with it.
struct Copy {
  std::string what;
  std::string bytes;
  std::vector<Walked_event> events;  // those read before the scan stops
  Scan_stop stop;
};

std::vector<Copy> copies_of(const Catalogue_entry &e,
                            const std::string &original,
                            const std::vector<Walked_event> &all) {
  std::vector<Copy> copies;
  Copy whole{"whole", original, {}, {e.end_offset}};
  whole.events.assign(all.begin(), all.begin() + e.events);
  whole.stop.unaccepted = e.end_cause != "eof";
  whole.stop.disposable = disposable_tail(original, e.end_offset);
  copies.push_back(whole);
  if (e.end_cause != "eof" || all.size() < 3) return copies;

  const Walked_event &last = all.back();
  Copy crashed{"cut inside the last event",
               original.substr(0, last.offset + last.length / 2),
               events_before(all, last.offset),
               {last.offset}};
  crashed.stop.cut_off = true;
  copies.push_back(crashed);

  Copy zeroed{"last event zeroed",
              original,
              events_before(all, last.offset),
              {last.offset}};
  zeroed.bytes.replace(last.offset, last.length, last.length, '\0');
  zeroed.stop.unaccepted = zeroed.stop.disposable = true;
  copies.push_back(zeroed);

  Copy padded{"zeros after the end",
              original + std::string(8192, '\0'),
              all,
              {original.size()}};
  padded.stop.unaccepted = padded.stop.disposable = true;
  copies.push_back(padded);

  // Without checksums a flipped bit may go unnoticed.
  if (all.front().checksummed) {
    const Walked_event &middle = all[all.size() / 2];
    Copy flipped{"bit flipped in a middle event",
                 original,
                 events_before(all, middle.offset),
                 {middle.offset}};
    flipped.bytes[middle.offset + 19 + (middle.length - 19) / 2] ^= 0x10;
    flipped.stop.unaccepted = true;
    flipped.stop.disposable = disposable_tail(flipped.bytes, middle.offset);
    copies.push_back(flipped);
  }
  return copies;
}

TEST_F(Real_binlogs_test, EveryModeOnWholeAndDamagedLogs) {
  for (const Catalogue_entry &e : m_entries) {
    std::string original = load_log(e.file);
    test_support::Binlog_walk walk = test_support::walk_binlog(original);
    ASSERT_TRUE(walk.ok() || e.end_cause != "eof") << e.file << walk.problem;
    ASSERT_GE(walk.events.size(), (size_t)e.events) << e.file;
    bool crc32 = walk.events.front().checksummed;

    for (const Copy &c : copies_of(e, original, walk.events)) {
      SCOPED_TRACE(e.file + ", " + c.what);
      std::string path = m_dir.file("host-bin.000007");
      std::string read_error = "ERROR: Could not read entry at offset " +
                               std::to_string(c.stop.at) +
                               ": Error in log format or read error.\n";

      // No mode: read to the end, nothing changes.
      ASSERT_TRUE(test_support::write_file(path, c.bytes));
      Outcome plain = run_truncate(path, Mode::NONE);
      expect_unchanged(plain, c.bytes, c.stop.cut_off ? 1 : 0);
      EXPECT_EQ(c.stop.cut_off ? read_error : "", plain.err);

      // Append-only: a Rotate event at the end of a log read to its end.
      Outcome append = run_truncate(path, Mode::APPEND);
      if ((c.stop.cut_off || c.stop.unaccepted) &&
          zeros_from(c.bytes, c.stop.at)) {
        // Zeros behind the events are cut, the Rotate event goes there.
        expect_cut(append, path, c.bytes, c.stop.at, crc32,
                   NO_DATETIME_STAMP);
        ASSERT_TRUE(test_support::write_file(path, c.bytes));
      } else if (c.stop.cut_off || c.stop.unaccepted) {
        expect_unchanged(append, c.bytes, 1);
        EXPECT_EQ(0u, append.err.find(c.stop.cut_off ? read_error
                                                     : "ERROR: Reading '"))
            << append.err;
      } else {
        EXPECT_EQ(0, append.result) << append.err;
        EXPECT_EQ("", append.out);
        EXPECT_EQ("", append.err);
        test_support::expect_cut_with_rotate(
            c.bytes, append.after, c.bytes.size(), base_name(path), crc32);
        ASSERT_TRUE(test_support::write_file(path, c.bytes));
      }

      // Trim.
      uint64_t cut = trim_cut(c.events, c.stop);
      Outcome trim = run_truncate(path, Mode::TRIM);
      if (cut == UNCHANGED) {
        expect_unchanged(trim, c.bytes, 0);
        EXPECT_EQ("", trim.err);
      } else if (cut == REFUSED) {
        expect_unchanged(trim, c.bytes, 1);
        EXPECT_EQ(0u, trim.err.find("ERROR: Reading '" + path +
                                    "' stopped at offset " +
                                    std::to_string(c.stop.at)))
            << trim.err;
      } else {
        expect_cut(trim, path, c.bytes, cut, crc32, NO_DATETIME_STAMP);
      }

      // A cut-off that no event reaches is a success only when reading
      // ended cleanly.
      ASSERT_TRUE(test_support::write_file(path, c.bytes));
      Outcome dated = run_truncate(path, Mode::DATETIME, UINT32_MAX);
      expect_unchanged(dated, c.bytes,
                       c.stop.cut_off || c.stop.unaccepted ? 1 : 0);
    }
  }
}

TEST_F(Real_binlogs_test, DatetimeAtFirstMiddleAndLastEvent) {
  for (const Catalogue_entry &e : m_entries) {
    std::string original = load_log(e.file);
    test_support::Binlog_walk walk = test_support::walk_binlog(original);
    std::vector<Walked_event> events(walk.events.begin(),
                                     walk.events.begin() + e.events);
    ASSERT_FALSE(events.empty()) << e.file;
    bool crc32 = events.front().checksummed;
    for (size_t index : {(size_t)0, events.size() / 2, events.size() - 1}) {
      my_time_t cutoff = events[index].when;
      SCOPED_TRACE(e.file + ", cut-off of event " + std::to_string(index));
      std::string path = m_dir.file("dated.000001");
      ASSERT_TRUE(test_support::write_file(path, original));
      Outcome r = run_truncate(path, Mode::DATETIME, cutoff);
      uint64_t cut = datetime_cut(events, cutoff);
      if (cut == UNCHANGED) {
        // Only events inside transactions reached the cut-off.
        expect_unchanged(r, original, 0);
      } else {
        expect_cut(r, path, original, cut, crc32, (uint32_t)cutoff);
      }
    }
  }
}

}  // namespace
