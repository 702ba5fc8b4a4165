/*
 * Reports mysys error nr through my_error with the current my_errno() and its text, after an
 * optional file name.
 */
#include "mysys/file_error_report.h"

#include "my_error.h"
#include "my_sys.h"

void report_file_error(int nr, const char *name) {
  char errbuf[MYSYS_STRERROR_SIZE];
  my_error(nr, 0, name, my_errno(),
           my_strerror(errbuf, sizeof(errbuf), my_errno()));
}

void report_errno_error(int nr) {
  char errbuf[MYSYS_STRERROR_SIZE];
  my_error(nr, 0, my_errno(), my_strerror(errbuf, sizeof(errbuf), my_errno()));
}
