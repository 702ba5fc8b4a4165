// binlog_print [options] FILE...: prints binary logs event by event, for
// the printing tests. Options: -v (twice for -vv), --base64-output=never|
// auto|unspec|decode-rows, --short-form, --hexdump, --delimiter=S,
// --skip-gtids, --print-table-metadata. Times are shown in the local time
// zone (TZ).

#include <cstdio>
#include <string>

#include "my_sys.h"
#include "tests/tools/binlog_print_run.h"

int main(int argc, char **argv) {
  Binlog_print_options options;
  std::string error;
  if (!parse_binlog_print_options(argc, argv, &options, &error)) {
    fprintf(stderr, "binlog_print: %s\n", error.c_str());
    fprintf(stderr, "usage: binlog_print [options] FILE...\n");
    return 2;
  }
  if (my_init()) return 1;
  const int result = print_binlogs(options, stdout);
  my_end(0);
  return result;
}
