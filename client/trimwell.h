#ifndef CLIENT_TRIMWELL_H
#define CLIENT_TRIMWELL_H

// The command line of trimwell: its option table, mode flags, usage text,
// reporter and the start-up and shut-down around the per-file loop.
// (truncate_datetime, glob_description_event and server_version are read by
// the event layer too and live in sql/log_event.h.)

#include "my_getopt.h"

// Result of one file.
enum Exit_status { OK_CONTINUE = 0, ERROR_STOP = 1, OK_STOP = 2 };

// The truncate-datetime argument (an owned copy); non-null means the option
// was given.
extern char *truncate_datetime_str;
// Trim mode: cut away an incomplete transaction at the end of the file.
extern bool trim_tail_incomplete_trx;
// Append-only mode: no cut, only a Rotate event where reading ended.
extern bool force_append_rotate_event;

// The option table (five rows and a terminating row with a null name).
extern my_option my_long_options[];

// The program's reporter of file-level failures: "ERROR: ", the formatted
// message and a newline on standard error.
void error(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Prints the version line, the description and the option help and values.
void usage();

// The handle_options callback: prints the version or the usage and exits
// 0, or turns the truncate-datetime argument into truncate_datetime (exit 1
// when it is not a complete, warning-free date and time).
bool get_one_option(int optid, const my_option *opt, char *argument);

// The whole program: start-up, option parsing, the per-file loop and
// shut-down. Never returns; ends through exit with the program's status.
[[noreturn]] void trimwell_main(int argc, char **argv);

#endif  // CLIENT_TRIMWELL_H
