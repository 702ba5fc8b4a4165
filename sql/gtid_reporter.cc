#include "sql/gtid_reporter.h"

#include <cstdarg>
#include <cstdio>

namespace {

void report_to_stderr(const char *format, ...) {
  va_list args;
  va_start(args, format);
  fprintf(stderr, "%s: ", "ERROR");
  vfprintf(stderr, format, args);
  fputc('\n', stderr);
  va_end(args);
}

Gtid_error_reporter current_reporter = report_to_stderr;

}  // namespace

Gtid_error_reporter set_gtid_error_reporter(Gtid_error_reporter reporter) {
  Gtid_error_reporter previous = current_reporter;
  current_reporter = reporter != nullptr ? reporter : report_to_stderr;
  return previous;
}

void gtid_report_error(const char *format, ...) {
  // Every message of the identifier code is short (texts are cut at 200
  // characters), so one buffer holds it; the reporter then gets plain text
  // and never re-reads the caller's arguments.
  char message[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  current_reporter("%s", message);
}
