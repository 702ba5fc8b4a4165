/*
 * Parses a table of catalogued logs into rows, works out where a reader would stop in a walked
 * log, and loads log files that may be gzip-compressed. reader_stop phrases its end in the
 * catalogue's "cause at offset" form so the two can be compared.
 */
#include "tests/support/real_binlogs.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

namespace test_support {

namespace {

// Trims spaces only; a cell made of spaces alone gives "".
std::string trimmed(const std::string &text) {
  const size_t begin = text.find_first_not_of(' ');
  const size_t end = text.find_last_not_of(' ');
  return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

}  // namespace

std::vector<Catalogue_row> read_catalogue(const std::string &path) {
  std::vector<Catalogue_row> rows;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // Only lines starting with '|' are table rows.
    if (line.size() < 2 || line[0] != '|') continue;
    // file | origin | server | checksum | size | events | end | last type |
    // types
    std::vector<std::string> cells;
    std::stringstream columns(line.substr(1));
    std::string cell;
    while (std::getline(columns, cell, '|')) cells.push_back(trimmed(cell));
    // Skips the heading row, separator rows, and rows with fewer than 9 cells.
    if (cells.size() < 9 || cells[0] == "file" ||
        cells[0].compare(0, 3, "---") == 0)
      continue;
    Catalogue_row row;
    row.file = cells[0];
    row.server = cells[2];
    // stoull and stoul throw on a cell that is not a number.
    row.size = std::stoull(cells[4]);
    row.events = std::stoul(cells[5]);
    row.end = cells[6];
    std::stringstream end(cells[6]);
    std::string at;
    // An end such as "eof at 1234" splits into the cause "eof", the word "at" and the offset 1234.
    end >> row.end_cause >> at >> row.end_offset;
    std::stringstream types(cells[8]);
    std::string pair;
    // The types cell holds space-separated pairs such as "2:5", a type code then a count.
    while (types >> pair) {
      const size_t colon = pair.find(':');
      row.types[std::stoi(pair.substr(0, colon))] =
          std::stoul(pair.substr(colon + 1));
    }
    rows.push_back(row);
  }
  return rows;
}

bool is_known_type(int type) {
  switch (type) {
    case 2: case 3: case 4: case 5: case 9: case 11: case 13: case 14:
    case 15: case 16: case 17: case 18: case 19: case 23: case 24: case 25:
    case 26: case 29: case 30: case 31: case 32: case 33: case 34: case 35:
    case 36: case 37: case 38: case 39: case 40:
      return true;
    default:
      return false;
  }
}

Reader_stop reader_stop(const Binlog_walk &walk, uint64_t file_size) {
  const uint16_t ignorable_flag = 0x80;
  Reader_stop stop;
  for (const Walked_event &e : walk.events) {
    // The first event of an unknown type stops the reader, unless its type is below 128 and it
    // carries the ignorable flag.
    if (!is_known_type(e.type) && !(e.type < 128 && (e.flags & ignorable_flag))) {
      stop.end = "invalid-type at " + std::to_string(e.offset);
      return stop;
    }
    stop.events++;
  }
  // With no such event, a clean walk ends at the file size; otherwise the end is the walk's
  // problem.
  stop.end = walk.ok() ? "eof at " + std::to_string(file_size) : walk.problem;
  return stop;
}

std::string read_log(const std::string &path) {
  std::string bytes;
  // gzread passes a file that is not compressed through as it is.
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[65536];
  int got;
  // Appends each chunk until gzread returns 0 at the end or a negative value on error.
  while ((got = gzread(file, buffer, sizeof(buffer))) > 0)
    bytes.append(buffer, static_cast<size_t>(got));
  gzclose(file);
  return bytes;
}

}  // namespace test_support
