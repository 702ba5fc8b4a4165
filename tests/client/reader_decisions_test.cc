// Where and why the reader stops on every real log and on damaged copies of
// them, compared with a table recorded from an earlier build. The reader's
// accept or refuse decision for an event must not move when its speed work
// changes how events are stored.
//
// To record the table anew (only after a deliberate change of a decision):
//   TRIMWELL_RECORD_READER_DECISIONS=tests/client/reader_decisions.txt \
//     build/dev/tests/client_tests --gtest_filter='Reader_decisions*'

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "client/orvane_reader.h"
#include "libbinlogevents/binlog_event.h"
#include "my_byteorder.h"
#include "my_io_cache.h"
#include "my_sys.h"
#include "sql/format_description_log_event.h"
#include "sql/log_event.h"
#include "tests/support/binlog_builder.h"
#include "tests/support/real_binlogs.h"
#include "tests/support/shared_data.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr unsigned int MAX_EVENT_SIZE = 1073741824;
// Events damaged per log, spread over it.
constexpr size_t DAMAGED_EVENTS_PER_LOG = 24;

// Reads `path` as trimwell's scan does and says where reading stopped, why,
// and how many events were accepted before.
std::string scan(const std::string &path) {
  Orvane_file_reader reader(true, MAX_EVENT_SIZE);
  if (reader.open(path.c_str()) || reader.error().has_fatal_error())
    return std::string("open ") + reader.get_error_str();
  delete glob_description_event;
  glob_description_event = new Format_description_log_event();
  IO_CACHE *cache = reader.get_io_cache();
  unsigned long events = 0;
  my_off_t pos = my_b_tell(cache);
  for (;;) {
    pos = my_b_tell(cache);
    reader.set_format_description_event(*glob_description_event);
    Log_event *ev = reader.read_event_object();
    if (ev == nullptr) break;
    events++;
    if (ev->common_header->type_code == binary_log::FORMAT_DESCRIPTION_EVENT) {
      delete glob_description_event;
      glob_description_event = static_cast<Format_description_log_event *>(ev);
    } else {
      delete ev;
    }
  }
  std::ostringstream out;
  out << pos << " " << reader.get_error_type() << " " << events;
  return out.str();
}

// One event of a log, found from the length fields alone.
struct Event_span {
  uint64_t offset;
  uint32_t length;
  bool checksummed;  // its last 4 bytes are the CRC-32 of the others
};

uint32_t crc_of(const std::string &bytes, uint64_t offset, uint32_t length) {
  return test_support::binlog_crc32(bytes.substr(offset, length - 4));
}

std::vector<Event_span> split_events(const std::string &log) {
  std::vector<Event_span> events;
  const uchar *data = reinterpret_cast<const uchar *>(log.data());
  for (uint64_t at = 4; at + 19 <= log.size();) {
    uint32_t length = uint4korr(data + at + 9);
    if (length < 19 || at + length > log.size()) break;
    bool checksummed =
        length >= 23 && crc_of(log, at, length) == uint4korr(data + at + length - 4);
    events.push_back({at, length, checksummed});
    at += length;
  }
  return events;
}

// Puts back a valid CRC-32 on a checksummed event, so that the decoder, not
// the checksum, judges the damage.
void fix_checksum(std::string *bytes, const Event_span &ev) {
  if (!ev.checksummed) return;
  int4store(reinterpret_cast<uchar *>(&(*bytes)[ev.offset + ev.length - 4]),
            crc_of(*bytes, ev.offset, ev.length));
}

struct Damaged_copy {
  std::string name;
  std::string bytes;
};

// Copies of `log` damaged at event `ev` in the ways a crash or a bad disk
// damages logs, and in ways that only the decoders can refuse.
std::vector<Damaged_copy> damaged_copies(const std::string &log,
                                         const Event_span &ev,
                                         std::mt19937 *random) {
  std::vector<Damaged_copy> copies;
  const std::string at = "@" + std::to_string(ev.offset);
  copies.push_back({at + " cut", log.substr(0, ev.offset + ev.length / 2)});
  if (ev.length <= 19) return copies;

  const size_t body = ev.length - 19 - (ev.checksummed ? 4 : 0);
  size_t byte = ev.offset + 19 + (body == 0 ? 0 : (*random)() % body);
  uint8_t flip = (uint8_t)(1u << ((*random)() % 8));

  Damaged_copy flipped{at + " flipped", log};
  flipped.bytes[byte] ^= flip;
  copies.push_back(flipped);

  Damaged_copy decoded{at + " flipped, checksum fixed", log};
  decoded.bytes[byte] ^= flip;
  fix_checksum(&decoded.bytes, ev);
  copies.push_back(decoded);

  Damaged_copy maxed{at + " post-header byte 0xff, checksum fixed", log};
  maxed.bytes[ev.offset + 19] = '\xff';
  fix_checksum(&maxed.bytes, ev);
  copies.push_back(maxed);

  if (body > 0) {
    // One byte fewer in the body, the length and checksum made to fit.
    Damaged_copy shorter{at + " body one byte short", log};
    shorter.bytes.erase(ev.offset + 19 + body - 1, 1);
    int4store(reinterpret_cast<uchar *>(&shorter.bytes[ev.offset + 9]),
              (uint32_t)ev.length - 1);
    Event_span shrunk = ev;
    shrunk.length--;
    fix_checksum(&shorter.bytes, shrunk);
    copies.push_back(shorter);
  }

  const int code = (int)((*random)() % 48);
  Damaged_copy type{at + " type " + std::to_string(code), log};
  type.bytes[ev.offset + 4] = (char)code;
  fix_checksum(&type.bytes, ev);
  copies.push_back(type);
  return copies;
}

class Reader_decisions_test : public testing::Test {
 protected:
  static void SetUpTestSuite() { my_init(); }
  static void TearDownTestSuite() {
    delete glob_description_event;
    glob_description_event = nullptr;
  }

  // One line per log read: its name, then where and why reading stopped.
  void record(const std::string &name, const std::string &bytes) {
    std::string path = m_dir.file("decisions.000001");
    ASSERT_TRUE(test_support::write_file(path, bytes));
    m_lines.push_back(name + " | " + scan(path));
  }

  test_support::Temp_dir m_dir;
  std::vector<std::string> m_lines;
};

TEST_F(Reader_decisions_test, SameStopsAsRecorded) {
  SKIP_WITHOUT_SHARED();
  std::vector<test_support::Catalogue_row> rows = test_support::read_catalogue(
      test_support::shared_path("fixtures/binlogs/CATALOGUE.md"));
  ASSERT_FALSE(rows.empty());
  std::mt19937 random(20261214);
  for (const test_support::Catalogue_row &row : rows) {
    std::string log = test_support::read_log(
        test_support::shared_path("fixtures/binlogs/" + row.file));
    ASSERT_FALSE(log.empty()) << row.file;
    record(row.file, log);
    const std::vector<Event_span> events = split_events(log);
    size_t step = events.size() / DAMAGED_EVENTS_PER_LOG + 1;
    for (size_t i = 0; i < events.size(); i += step)
      for (const Damaged_copy &c : damaged_copies(log, events[i], &random))
        record(row.file + " " + c.name, c.bytes);
    // The fuzz corpus of the road: every log cut inside its last event.
    if (!events.empty() && (events.size() - 1) % step != 0) {
      const Event_span &last = events.back();
      record(row.file + " last cut",
             log.substr(0, last.offset + last.length / 2));
    }
  }

  std::string table =
      test_support::source_path("tests/client/reader_decisions.txt");
  const char *record_to = getenv("TRIMWELL_RECORD_READER_DECISIONS");
  if (record_to != nullptr) {
    std::ofstream out(record_to);
    for (const std::string &line : m_lines) out << line << "\n";
    GTEST_SKIP() << "recorded " << m_lines.size() << " lines to " << record_to;
  }
  std::ifstream in(table);
  ASSERT_TRUE(in.good()) << table;
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  ASSERT_EQ(expected.size(), m_lines.size());
  for (size_t i = 0; i < expected.size(); i++)
    EXPECT_EQ(expected[i], m_lines[i]);
}

}  // namespace
