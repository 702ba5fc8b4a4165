#ifndef TESTS_SUPPORT_REAL_BINLOGS_H
#define TESTS_SUPPORT_REAL_BINLOGS_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/binlog_walker.h"

namespace test_support {

// One row of fixtures/binlogs/CATALOGUE.md: what an independent reader
// found in one real log.
struct Catalogue_row {
  std::string file;  // relative to fixtures/binlogs/
  std::string server;
  uint64_t size = 0;
  unsigned long events = 0;
  std::string end;        // "eof at N" or "invalid-type at N"
  std::string end_cause;  // "eof" or "invalid-type"
  uint64_t end_offset = 0;
  std::map<int, unsigned long> types;  // events read, by type code
};

// The rows of the catalogue at `path`; empty when it cannot be read.
std::vector<Catalogue_row> read_catalogue(const std::string &path);

// Whether a MySQL 8.0 reader builds an event object for `type` without the
// ignorable flag; a reader stops at any other type that lacks the flag.
bool is_known_type(int type);

// Where a MySQL 8.0 reader stops in a walked log, in the catalogue's terms:
// the number of events it reads and "eof at N" or "invalid-type at N" (the
// first event whose type it neither knows nor may ignore). A walk that
// failed before that point ends in its problem text instead.
struct Reader_stop {
  size_t events = 0;
  std::string end;
};
Reader_stop reader_stop(const Binlog_walk &walk, uint64_t file_size);

// The bytes of a log, uncompressed when it is stored gzipped; "" when the
// file cannot be read.
std::string read_log(const std::string &path);

}  // namespace test_support

#endif  // TESTS_SUPPORT_REAL_BINLOGS_H
