/*
 * Parses the command line into the mode flags and the cut-off time, then edits each named log in
 * turn through truncate_binlog. handle_options calls get_one_option for each option; the datetime
 * argument is checked and turned into seconds in truncate_datetime, which the scan compares with
 * event times. trimwell_main starts the library and the time zone before parsing, creates the GTID
 * globals before any file is read, and rejects the append-only mode next to a cut mode. Shut-down
 * frees the last installed description, then ends the library and frees the GTID globals.
 */
#include "client/trimwell.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "client/gtid_client.h"
#include "client/truncate_binlog.h"
#include "my_sys.h"
#include "my_time.h"
#include "sql/format_description_log_event.h"
#include "sql/gtid_reporter.h"
#include "sql/log_event.h"

char *truncate_datetime_str = nullptr;
bool trim_tail_incomplete_trx = false;
bool force_append_rotate_event = false;

namespace {

// Help and version take their one-letter forms as ids; the three mode options take ids that no
// character has.
enum trimwell_option_ids {
  OPT_HELP = '?',
  OPT_VERSION = 'V',
  OPT_TRUNCATE_DATETIME = 387,
  OPT_TRIM_TAIL_INCOMPLETE_TRX = 388,
  OPT_FORCE_APPEND_ROTATE_EVENT = 389
};

// my_end's bit 4 asks for nothing; the program has always passed it.
const int trimwell_end_flags = 4;

void print_version() {
  printf("%s Ver 0.1 for %s at %s\n", my_progname, "Linux", "x86_64");
}

}  // namespace

// VT_STR_ALLOC stores an allocated copy of the argument, VT_BOOL rows set their flag when the
// option appears, and the null-named row ends the table.
my_option my_long_options[] = {
    {"help", OPT_HELP, "Display this help and exit.", nullptr, nullptr,
     nullptr, VT_NO_ARG, NO_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {"truncate-datetime", OPT_TRUNCATE_DATETIME,
     "Truncate the binlog at first event having a datetime equal or"
     "posterior to the argument; the argument must be a date and time in "
     "the local time zone, in any format accepted by the MySQL server for "
     "DATETIME and TIMESTAMP types, for example: 2004-12-25 11:25:56 (you "
     "should probably use quotes for your shell to set it properly).",
     &truncate_datetime_str, &truncate_datetime_str, nullptr, VT_STR_ALLOC,
     REQUIRED_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {"trim-tail-incomplete-trx", OPT_TRIM_TAIL_INCOMPLETE_TRX,
     "Trim tail incomplete transaction, and append a rotate event at end. "
     "Although transaction can not span two binary logs, there are some "
     "situations that binlog ends with an incomplete transaction, such as "
     "crash, or active binary log.",
     &trim_tail_incomplete_trx, &trim_tail_incomplete_trx, nullptr, VT_BOOL,
     NO_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {"force-append-rotate-event", OPT_FORCE_APPEND_ROTATE_EVENT,
     "Force appending a rotate event at end of binlog (this option should "
     "not be used together with --truncate-datetime and "
     "--trim-tail-incomplete-trx).",
     &force_append_rotate_event, &force_append_rotate_event, nullptr, VT_BOOL,
     NO_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {"version", OPT_VERSION, "Print version and exit.", nullptr, nullptr,
     nullptr, VT_NO_ARG, NO_ARG, 0, 0, 0, nullptr, 0, nullptr},
    {nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0, NO_ARG, 0, 0, 0,
     nullptr, 0, nullptr}};

void error(const char *format, ...) {
  va_list args;
  va_start(args, format);
  fprintf(stderr, "%s: ", "ERROR");
  vfprintf(stderr, format, args);
  fprintf(stderr, "\n");
  va_end(args);
}

void usage() {
  print_version();
  puts(
      "Manipulates a MySQL binary log file in request manner, such as "
      "truncate to\na given datetime.\n");
  printf("Usage: %s [options] log-files\n", my_progname);
  my_print_help(my_long_options);
  my_print_variables(my_long_options);
}

bool get_one_option(int optid, const my_option *opt [[maybe_unused]],
                    char *argument [[maybe_unused]]) {
  switch (optid) {
    case OPT_VERSION:
      print_version();
      exit(0);
    case OPT_HELP:
      usage();
      exit(0);
    case OPT_TRUNCATE_DATETIME: {
      // handle_options has already stored the argument, so the stored copy is read rather than
      // argument.
      const char *text = truncate_datetime_str;
      MYSQL_TIME t;
      MYSQL_TIME_STATUS status;
      // Rejects text that does not parse, a date or a time alone, and any parse warning.
      if (str_to_datetime(text, strlen(text), &t, 0, &status) ||
          t.time_type != MYSQL_TIMESTAMP_DATETIME || status.warnings != 0) {
        error("Incorrect date and time argument: %s", text);
        exit(1);
      }
      my_time_t timezone;
      bool in_dst_gap = false;
      my_time_t seconds = my_system_gmt_sec(t, &timezone, &in_dst_gap);
      // 0 is how the conversion says "not representable" (a zero date, a
      // year before 1969 or after 3001). Taken as a cut-off it would be
      // reached by the first event and cut away nearly the whole log.
      if (seconds == 0) {
        error("Incorrect date and time argument: %s", text);
        exit(1);
      }
      // Event times are whole seconds: an event stamped with the second
      // the fraction falls in happened before the cut-off.
      if (t.second_part != 0) seconds++;
      truncate_datetime = seconds;
      break;
    }
    default:
      break;
  }
  return false;
}

void trimwell_main(int argc, char **argv) {
  my_progname = argv[0];
  if (my_init()) exit(1);
  my_init_time();
  set_gtid_error_reporter(error);

  int ho_error =
      handle_options(&argc, &argv, my_long_options, get_one_option);
  // handle_options leaves only the file names in argc and argv; a parse error exits with its code.
  if (ho_error != 0) exit(ho_error);

  if (argc == 0) {
    usage();
    my_end(0);
    exit(1);
  }
  if (gtid_client_init()) {
    error("Could not initialize GTID structures.");
    exit(1);
  }
  // Checked once all options are parsed, before any file is opened.
  if (force_append_rotate_event &&
      (truncate_datetime_str != nullptr || trim_tail_incomplete_trx)) {
    error(
        "--force-append-rotate-event conflicts with --truncate-datetime and "
        "--trim-tail-incomplete-trx.");
    exit(1);
  }

  int r = OK_CONTINUE;
  // Files are edited in order; the first failure stops the loop and leaves the later files
  // untouched.
  for (int i = 0; i < argc; i++) {
    r = truncate_binlog(argv[i]);
    if (r != OK_CONTINUE) break;
  }

  // Each scan installs the descriptions it reads here; only the last file's remains to free.
  delete glob_description_event;
  glob_description_event = nullptr;
  my_end(trimwell_end_flags);
  gtid_client_cleanup();
  // OK_STOP, like OK_CONTINUE, exits 0.
  exit(r == ERROR_STOP ? 1 : 0);
}
