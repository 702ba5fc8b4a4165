#ifndef TESTS_TOOLS_BINLOG_PRINT_RUN_H
#define TESTS_TOOLS_BINLOG_PRINT_RUN_H

// A log printer for tests: reads binary logs with the project's reader and
// prints every event through its print operation, with one printing state
// for the whole run. Not a product feature; it is built with the tests.

#include <cstdio>
#include <string>
#include <vector>

#include "sql/print_event_info.h"

struct Binlog_print_options {
  unsigned verbose = 0;
  enum_base64_output_mode base64_output_mode = BASE64_OUTPUT_UNSPEC;
  bool short_form = false;
  bool hexdump = false;
  std::string delimiter = ";";
  bool skip_gtids = false;
  bool print_table_metadata = false;
  std::vector<std::string> files;
};

// Fills `options` from a command line "binlog_print [options] FILE...".
// False with a message in `error` when the line is not understood.
bool parse_binlog_print_options(int argc, const char *const *argv,
                                Binlog_print_options *options,
                                std::string *error);

// Prints every file to `out`: "# at N" before each event, the caches
// flushed where a statement is complete. An event that cannot be read ends
// its file with an error comment. Returns 0, or 1 when a file could not be
// opened or read to its end.
int print_binlogs(const Binlog_print_options &options, FILE *out);

#endif  // TESTS_TOOLS_BINLOG_PRINT_RUN_H
