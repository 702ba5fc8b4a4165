// The log printer over the real logs: golden printouts of four small logs,
// properties of the printout of every log (one "# at" line per event read,
// Base64 bodies and hex dumps that give back the file's bytes), and damaged
// logs that must end in an error comment or cleanly, never in a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "my_sys.h"
#include "tests/support/base64_text.h"
#include "tests/support/binlog_walker.h"
#include "tests/support/real_binlogs.h"
#include "tests/support/shared_data.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/binlog_print_run.h"

namespace {

using test_support::Catalogue_row;
using test_support::Temp_dir;

struct Printout {
  int result = -1;
  std::string text;
};

class BinlogPrintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    my_init();
    setenv("TZ", "UTC", 1);
    tzset();
  }

  static Printout run(const std::vector<std::string> &words) {
    std::vector<const char *> argv = {"binlog_print"};
    for (const std::string &w : words) argv.push_back(w.c_str());
    Binlog_print_options options;
    std::string error;
    Printout out;
    if (!parse_binlog_print_options((int)argv.size(), argv.data(), &options,
                                    &error)) {
      ADD_FAILURE() << error;
      return out;
    }
    char *buffer = nullptr;
    size_t length = 0;
    FILE *stream = open_memstream(&buffer, &length);
    out.result = print_binlogs(options, stream);
    fclose(stream);
    out.text.assign(buffer, length);
    free(buffer);
    return out;
  }

  // The log as a plain file (gzipped fixtures are unpacked into `dir`).
  static std::string plain_log(const Catalogue_row &row, const Temp_dir &dir,
                               std::string *bytes) {
    const std::string path =
        test_support::shared_path("fixtures/binlogs/" + row.file);
    *bytes = test_support::read_log(path);
    if (row.file.size() < 3 || row.file.substr(row.file.size() - 3) != ".gz")
      return path;
    const std::string unpacked = dir.file("unpacked.bin");
    test_support::write_file(unpacked, *bytes);
    return unpacked;
  }

  static std::vector<Catalogue_row> catalogue() {
    return test_support::read_catalogue(
        test_support::shared_path("fixtures/binlogs/CATALOGUE.md"));
  }
};

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<unsigned long long> at_offsets(const std::string &text) {
  std::vector<unsigned long long> offsets;
  for (const std::string &line : lines_of(text))
    if (line.compare(0, 5, "# at ") == 0)
      offsets.push_back(std::stoull(line.substr(5)));
  return offsets;
}

// The events carried by every BINLOG statement, in order. Each event's text
// starts on a line of its own; its first line tells its length, and so how
// many lines it takes.
std::vector<std::string> base64_events(const std::string &text,
                                       std::string *problem) {
  std::vector<std::string> events;
  const std::vector<std::string> lines = lines_of(text);
  for (size_t i = 0; i < lines.size(); i++) {
    if (lines[i] != "BINLOG '") continue;
    i++;
    while (i < lines.size() && lines[i].compare(0, 1, "'") != 0) {
      const std::string first = test_support::decode_base64_text(lines[i]);
      if (first.size() < 13) {
        *problem = "short Base64 line: " + lines[i];
        return events;
      }
      const uint32_t length = (uint8_t)first[9] | (uint8_t)first[10] << 8 |
                              (uint8_t)first[11] << 16 |
                              (uint32_t)(uint8_t)first[12] << 24;
      const size_t chars = 4 * ((length + 2) / 3);
      const size_t line_count = (chars + 75) / 76;
      std::string event_text;
      for (size_t k = 0; k < line_count && i < lines.size(); k++, i++)
        event_text += lines[i];
      events.push_back(test_support::decode_base64_text(event_text));
    }
  }
  return events;
}

// The event bytes that the hex dumps show, one string per "# at" line.
std::vector<std::string> hex_dumped_events(const std::string &text,
                                           std::string *problem) {
  std::vector<std::string> events;
  const std::vector<std::string> lines = lines_of(text);
  for (size_t i = 0; i < lines.size(); i++) {
    if (lines[i].compare(0, 5, "# at ") != 0) continue;
    const unsigned long long at = std::stoull(lines[i].substr(5));
    if (i + 2 >= lines.size() ||
        lines[i + 2].compare(0, 12, "# Position  ") != 0) {
      // An event that prints nothing (a set that does not decode).
      events.push_back("");
      continue;
    }
    std::string bytes;
    // Header line: position, then 19 bytes in groups.
    std::stringstream header(lines[i + 3].substr(2));
    std::string word;
    header >> word;
    if (std::stoull(word, nullptr, 16) != at) *problem = "header offset";
    while (header >> word) bytes += (char)std::stoi(word, nullptr, 16);
    for (i += 4; i < lines.size() && lines[i].compare(0, 11, "# ") != 0 &&
                 lines[i].size() > 60 && lines[i][10] == ' ';
         i++) {
      const std::string &line = lines[i];
      if (std::stoull(line.substr(2, 8), nullptr, 16) != at + bytes.size())
        *problem = "dump offset in " + line;
      std::stringstream hex(line.substr(11, 48));
      while (hex >> word) bytes += (char)std::stoi(word, nullptr, 16);
    }
    events.push_back(bytes);
    i--;
  }
  return events;
}

TEST_F(BinlogPrintTest, Options) {
  struct Case {
    std::vector<const char *> argv;
    bool ok;
  } cases[] = {
      {{"p", "f"}, true},
      {{"p", "-v", "-v", "--short-form", "--hexdump", "--skip-gtids",
        "--print-table-metadata", "--delimiter=//",
        "--base64-output=decode-rows", "f", "g"},
       true},
      {{"p", "-vv", "--", "--f"}, true},
      {{"p"}, false},
      {{"p", "--base64-output=always", "f"}, false},
      {{"p", "--delimiter=", "f"}, false},
      {{"p", "--delimiter=0123456789abcdef", "f"}, false},
      {{"p", "--bogus", "f"}, false},
  };
  for (const Case &c : cases) {
    Binlog_print_options options;
    std::string error;
    EXPECT_EQ(c.ok, parse_binlog_print_options((int)c.argv.size(),
                                               c.argv.data(), &options, &error))
        << c.argv.size() << " " << error;
  }
  Binlog_print_options options;
  std::string error;
  const char *argv[] = {"p", "-v", "-vv", "--short-form", "--hexdump",
                        "--skip-gtids", "--print-table-metadata",
                        "--delimiter=//", "--base64-output=never", "f"};
  ASSERT_TRUE(parse_binlog_print_options(10, argv, &options, &error));
  EXPECT_EQ(3u, options.verbose);
  EXPECT_TRUE(options.short_form && options.hexdump && options.skip_gtids &&
              options.print_table_metadata);
  EXPECT_EQ("//", options.delimiter);
  EXPECT_EQ(BASE64_OUTPUT_NEVER, options.base64_output_mode);
  EXPECT_EQ(std::vector<std::string>{"f"}, options.files);
}

// Golden printouts, each checked by hand against the log's bytes (xxd):
// - canal mysql-bin.000002 (5.1, no checksums): the description's start
//   line (created 0: no ROLLBACK) with the in-use warning; the Query's
//   thread id 96388 and its status block (flags2 0x4000 giving
//   sql_auto_is_null=1, latin1 comment for collation 8, time zone SYSTEM);
//   the table map (id 53, retl.xdual) and Update_rows_v1 (flags 1,
//   STMT_END_F) comment lines before one BINLOG statement holding both
//   events; Xid 150627. Short form keeps only statements. The third set's
//   dumps match the file at each offset, every statement ends with "//", no
//   BINLOG text is printed and the description is followed by the
//   GTID_NEXT reset.
// - transaction_compression (8.0.32): the Previous_gtids set (one uuid,
//   interval [1,2) printed ":1"), the anonymous GTID with its commit
//   timestamp 1695159109445737 = 2023-09-19 21:31:49.445737 UTC, the
//   payload line, the Rotate to binlog.000043 at 4; the dumps end with the
//   CRC-32 that the header line shows.
// - apecloud 000057 (8.0.31): a description created at start-up (ROLLBACK),
//   GTIDs :11 to :13 of one uuid (the first with rbr_only=no and so no READ
//   COMMITTED line), a DDL Query with "Xid = 9", default_collation_for_utf8mb4
//   255 and sql_require_primary_key 0, a SQL mode without removed bits (no
//   80005 suffix), two compressed payloads.
// - Fanduzi minimal (5.7.44): an empty Previous_gtids set ("# [empty]"), a SQL
//   mode with removed bits (80005 suffix), later Query events of another
//   thread without the thread-specific flag that print only SET TIMESTAMP,
//   write, update and delete statements each printed as comment lines and
//   one BINLOG statement, the closing Rotate.
const char *const golden_logs[][2] = {
    {"alibaba+canal/parse/src/test/resources/binlog/mysql-bin.000002",
     "canal-000002"},
    {"blackbeam+rust_mysql_common/test-data/binlogs/"
     "transaction_compression.000001",
     "transaction-compression"},
    {"apecloud+mysql-binlog-connector-rust/tests/parse_file_tests/"
     "mysql-bin.000057",
     "apecloud-000057"},
    {"Fanduzi+BinlogVisualizer/cmd/binlogviz/testdata/minimal.binlog",
     "fanduzi-minimal"},
};

const std::vector<std::string> golden_option_sets[] = {
    {},
    {"--short-form"},
    {"-v", "--hexdump", "--base64-output=decode-rows", "--delimiter=//",
     "--skip-gtids"},
};

TEST_F(BinlogPrintTest, GoldenPrintouts) {
  SKIP_WITHOUT_SHARED();
  // BINLOG_PRINT_WRITE_GOLDEN=1 rewrites the files; check them by hand.
  const bool write = getenv("BINLOG_PRINT_WRITE_GOLDEN") != nullptr;
  for (const auto &log : golden_logs) {
    for (size_t set = 0; set < 3; set++) {
      std::vector<std::string> words = golden_option_sets[set];
      words.push_back(test_support::shared_path(std::string("fixtures/binlogs/") +
                                                log[0]));
      const Printout out = run(words);
      EXPECT_EQ(0, out.result) << log[1];
      const std::string golden = test_support::source_path(
          std::string("tests/tools/golden/") + log[1] + "." +
          std::to_string(set + 1) + ".txt");
      if (write) test_support::write_file(golden, out.text);
      EXPECT_EQ(test_support::read_file(golden), out.text)
          << log[1] << " with option set " << set + 1;
    }
  }
}

// Golden -vv printouts of the decoded rows (Base64 left out), each checked
// by hand against the statements the logs carry and the log's bytes:
// - json.binlog.000001 (8.0.22): JSON documents of three people, the
//   generated columns name and age agreeing with them, six updates whose
//   ages grow by one, then a partial update (type 39) whose minimal before
//   image holds only the key and whose after image is JSON_REPLACE(@2,
//   '$.age', n) with the age one more again.
// - json-opaque.binlog (9.0.1): opaque values inside JSON (a VARCHAR
//   opaque as base64:type15, DATE, DATETIME, TIME, DECIMAL), an array of
//   numbers and booleans, a JSON null.
// - mysql-enum-string-set (8.0.28): CHAR(128) of utf8mb4 (STRING(512), its
//   length folded into the metadata), VARCHAR(300), ENUM index 1 then 2,
//   SET bits 'one,three' then 'two,four', TEXT; update and delete.
// - mysql_type_bit (8.0.26): BIT(3) b'100' and BIT(8) b'00100000' around a
//   TEXT.
// - binlog-invisible-columns (8.0.26): INVISIBLE columns in the listing,
//   NULLs among present columns, a negative INT with its unsigned reading.
// - time_issue (8.0.40): a negative TIME(0).
// - solodba mysql-bin.000013 (8.0.25): Rows_query lines above rows whose
//   FLOAT 1.1, DOUBLE 2.222 and DECIMAL(5,2) 3.2 match the statement, then
//   NULLs for the columns a later statement leaves out.
// - go-mysql tcb-eval002c (5.6.16): DECIMALs of twelve precisions and
//   scales, negative and positive.
const char *const golden_row_logs[][2] = {
    {"blackbeam+rust_mysql_common/test-data/binlogs/json.binlog.000001",
     "json-binlog"},
    {"blackbeam+rust_mysql_common/test-data/binlogs/json-opaque.binlog",
     "json-opaque"},
    {"blackbeam+rust_mysql_common/test-data/binlogs/"
     "mysql-enum-string-set.000001",
     "enum-string-set"},
    {"blackbeam+rust_mysql_common/test-data/binlogs/mysql_type_bit.000001",
     "type-bit"},
    {"blackbeam+rust_mysql_common/test-data/binlogs/"
     "binlog-invisible-columns.000001",
     "invisible-columns"},
    {"blackbeam+rust_mysql_common/test-data/binlogs/time_issue.000001",
     "time-issue"},
    {"solodba+binlog_parser/apps/parse/impl/mysql-bin.000013",
     "solodba-000013"},
    {"go-mysql-org+go-mysql/replication/t/tcb-eval002c-bin.003320",
     "go-mysql-decimal"},
};

TEST_F(BinlogPrintTest, GoldenRowPrintouts) {
  SKIP_WITHOUT_SHARED();
  const bool write = getenv("BINLOG_PRINT_WRITE_GOLDEN") != nullptr;
  for (const auto &log : golden_row_logs) {
    const Printout out =
        run({"-vv", "--print-table-metadata", "--base64-output=decode-rows",
             test_support::shared_path(std::string("fixtures/binlogs/") +
                                       log[0])});
    EXPECT_EQ(0, out.result) << log[1];
    const std::string golden = test_support::source_path(
        std::string("tests/tools/golden/") + log[1] + ".vv.txt");
    if (write) test_support::write_file(golden, out.text);
    EXPECT_EQ(test_support::read_file(golden), out.text) << log[1];
  }
}

// A line of the printout as the slice shows it: bytes above 127 as \xNN,
// and a long line as its head, its length and its tail.
std::string slice_line(const std::string &line) {
  std::string shown;
  for (unsigned char c : line) {
    char hex[8];
    snprintf(hex, sizeof(hex), "\\x%02x", c);
    shown += c < 128 ? std::string(1, (char)c) : std::string(hex);
  }
  if (shown.size() <= 200) return shown;
  return shown.substr(0, 120) + " ... [" + std::to_string(line.size()) +
         " bytes] ... " + shown.substr(shown.size() - 60);
}

// The largest row event of the fixtures: sakila's staff table, whose first
// row holds a PNG picture of 36 KB in a BLOB. The slice shows the decoded
// rows of its statement: the picture starts with the PNG signature and
// ends with the IEND chunk and its CRC (ae 42 60 82), and the row goes on
// with the columns after it.
TEST_F(BinlogPrintTest, GoldenSliceOfTheLargestRowEvent) {
  SKIP_WITHOUT_SHARED();
  Temp_dir dir;
  std::string bytes;
  const Catalogue_row row{"shyiko+mysql-binlog-connector-java/src/test/"
                          "resources/mysql-bin.sakila.gz"};
  const std::string path = plain_log(row, dir, &bytes);
  const Printout out = run({"-vv", "--base64-output=decode-rows", path});
  EXPECT_EQ(0, out.result);
  std::string slice;
  bool inside = false;
  for (const std::string &line : lines_of(out.text)) {
    if (line == "# at 1408881") inside = true;
    if (!inside) continue;
    if (line == "# at 1445505") break;
    slice += slice_line(line) + "\n";
  }
  const std::string golden =
      test_support::source_path("tests/tools/golden/sakila-staff.slice.txt");
  if (getenv("BINLOG_PRINT_WRITE_GOLDEN") != nullptr)
    test_support::write_file(golden, slice);
  EXPECT_EQ(test_support::read_file(golden), slice);
}

TEST_F(BinlogPrintTest, EveryLogPrintsOneAtLinePerEvent) {
  SKIP_WITHOUT_SHARED();
  const std::vector<Catalogue_row> rows = catalogue();
  ASSERT_FALSE(rows.empty());
  Temp_dir dir;
  for (const Catalogue_row &row : rows) {
    std::string bytes;
    const std::string path = plain_log(row, dir, &bytes);
    // The column listings of every table map are printed along the way.
    const Printout out = run({"-v", "-v", "--print-table-metadata", path});
    const std::vector<unsigned long long> offsets = at_offsets(out.text);
    EXPECT_EQ(row.events, offsets.size()) << row.file;
    // A scan that ends at an event the reader refuses says so.
    // Rows decode without an error text, but for the VECTOR columns (type
    // 242) of vector.binlog, whose values have no known size.
    size_t row_errors = 0;
    for (const char *text : {"***Corrupted", "!! ", "Invalid JSON",
                             "while printing JSON diff", "Failed to format",
                             "***Error", "*** Error"})
      for (size_t at = out.text.find(text); at != std::string::npos;
           at = out.text.find(text, at + 1))
        row_errors++;
    const bool vector = row.file.find("vector.binlog") != std::string::npos;
    EXPECT_EQ(vector ? 6u : 0u, row_errors) << row.file;
    const bool refused = row.end_cause == "invalid-type";
    EXPECT_EQ(refused ? 1 : 0, out.result) << row.file;
    EXPECT_EQ(refused, out.text.find("# Error: could not read the event at " +
                                     std::to_string(row.end_offset)) !=
                           std::string::npos)
        << row.file;
  }
}

TEST_F(BinlogPrintTest, Base64BodiesAreTheEventBytes) {
  SKIP_WITHOUT_SHARED();
  Temp_dir dir;
  for (const Catalogue_row &row : catalogue()) {
    std::string bytes;
    const std::string path = plain_log(row, dir, &bytes);
    const test_support::Binlog_walk walk = test_support::walk_binlog(bytes);
    std::vector<std::string> expected;
    for (size_t i = 0; i < row.events && i < walk.events.size(); i++) {
      const test_support::Walked_event &ev = walk.events[i];
      switch (ev.type) {
        case 15: case 19: case 23: case 24: case 25: case 29: case 30:
        case 31: case 32: case 39:
          expected.push_back(bytes.substr(ev.offset, ev.length));
          break;
        default:
          break;
      }
    }
    std::string problem;
    const std::vector<std::string> printed =
        base64_events(run({"-v", "-v", path}).text, &problem);
    EXPECT_EQ("", problem) << row.file;
    ASSERT_EQ(expected.size(), printed.size()) << row.file;
    for (size_t i = 0; i < expected.size(); i++)
      EXPECT_EQ(expected[i], printed[i]) << row.file << " body " << i;
  }
}

TEST_F(BinlogPrintTest, HexDumpsAreTheEventBytes) {
  SKIP_WITHOUT_SHARED();
  Temp_dir dir;
  for (const Catalogue_row &row : catalogue()) {
    std::string bytes;
    const std::string path = plain_log(row, dir, &bytes);
    // Rows_query events print only from -vv on.
    const Printout out = run({"-v", "-v", "--hexdump", path});
    std::string problem;
    const std::vector<std::string> dumped = hex_dumped_events(out.text, &problem);
    EXPECT_EQ("", problem) << row.file;
    const std::vector<unsigned long long> offsets = at_offsets(out.text);
    ASSERT_EQ(offsets.size(), dumped.size()) << row.file;
    for (size_t i = 0; i < dumped.size(); i++) {
      if (dumped[i].empty()) {
        EXPECT_EQ(35, bytes[offsets[i] + 4])
            << "only a Previous_gtids event with a set that does not decode "
               "prints nothing: "
            << row.file << " at " << offsets[i];
        continue;
      }
      EXPECT_EQ(bytes.substr(offsets[i], dumped[i].size()), dumped[i])
          << row.file << " at " << offsets[i];
    }
  }
}

TEST_F(BinlogPrintTest, DamagedLogsEndInAnErrorCommentOrCleanly) {
  SKIP_WITHOUT_SHARED();
  Temp_dir dir;
  std::mt19937 random(20261214);
  for (const Catalogue_row &row : catalogue()) {
    if (row.size > 40000) continue;
    std::string bytes;
    plain_log(row, dir, &bytes);
    for (int variant = 0; variant < 12; variant++) {
      std::string damaged = bytes;
      if (variant % 3 == 0) {
        damaged.resize(4 + random() % (damaged.size() - 4));
      } else {
        for (int flips = 0; flips < 1 + variant % 4; flips++)
          damaged[4 + random() % (damaged.size() - 4)] ^=
              (char)(1 + random() % 255);
      }
      const std::string path = dir.file("damaged.bin");
      test_support::write_file(path, damaged);
      const Printout out =
          run({"-v", "-v", "--hexdump", "--print-table-metadata", path});
      const bool error_comment =
          out.text.find("# Error: ") != std::string::npos;
      EXPECT_TRUE(out.result == 0 || error_comment) << row.file << " " << variant;
    }
  }
}

}  // namespace
