// Where the definition-file loader's warnings and errors go. It lives with
// the character sets, which report through it, not with the registry.

#include "m_ctype.h"

namespace {

void default_reporter(enum loglevel, uint, ...) {}

}  // namespace

my_error_reporter my_charset_error_reporter = default_reporter;

void MY_CHARSET_LOADER::reporter(enum loglevel level, uint code,
                                 const char *text) {
  my_charset_error_reporter(level, code, text);
}

void MY_CHARSET_LOADER::reporter(enum loglevel level, uint code, int length,
                                 const char *text) {
  my_charset_error_reporter(level, code, length, text);
}
