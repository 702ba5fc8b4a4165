#ifndef SQL_GTID_REPORTER_H
#define SQL_GTID_REPORTER_H

// Where the identifier code (Sid_map, Gtid, Gtid_set) reports its failures.
// The sql layer may not call into the program, so the program installs its
// own reporter at start-up; until then messages go to standard error in the
// program's form ("ERROR: " and the message).

// A reporter receives a printf format and its arguments and prints one line.
typedef void (*Gtid_error_reporter)(const char *format, ...);

// Installs `reporter` (null: back to the built-in one); returns the previous.
Gtid_error_reporter set_gtid_error_reporter(Gtid_error_reporter reporter);

void gtid_report_error(const char *format, ...)
    __attribute__((format(printf, 1, 2)));

#endif  // SQL_GTID_REPORTER_H
