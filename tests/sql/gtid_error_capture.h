/*
 * While an instance lives, each message the identifier code reports is formatted and appended to
 * one process-wide list. The destructor puts back whichever reporter was installed before.
 */
#ifndef TESTS_SQL_GTID_ERROR_CAPTURE_H
#define TESTS_SQL_GTID_ERROR_CAPTURE_H

// Catches what the identifier code reports, for the lifetime of the object.

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "sql/gtid_reporter.h"

class Gtid_error_capture {
 public:
  Gtid_error_capture() { m_previous = set_gtid_error_reporter(capture); }
  ~Gtid_error_capture() { set_gtid_error_reporter(m_previous); }

  // Shared by all instances and never emptied here, so tests clear it after constructing a
  // capture.
  static std::vector<std::string> &messages() {
    static std::vector<std::string> captured;
    return captured;
  }

 private:
  static void capture(const char *format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    messages().push_back(buffer);
  }

  Gtid_error_reporter m_previous;
};

#endif  // TESTS_SQL_GTID_ERROR_CAPTURE_H
