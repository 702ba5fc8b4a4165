// The part of the loader interface that the character sets own: where its
// warnings and errors go, and its destructor, which anchors the interface's
// type information here rather than in the registry, so that the character
// sets link without the runtime under every build (the sanitizers' dynamic
// type checks name it).

#include "m_ctype.h"

namespace {

void default_reporter(enum loglevel, uint, ...) {}

}  // namespace

my_error_reporter my_charset_error_reporter = default_reporter;

MY_CHARSET_LOADER::~MY_CHARSET_LOADER() = default;

void MY_CHARSET_LOADER::reporter(enum loglevel level, uint code,
                                 const char *text) {
  my_charset_error_reporter(level, code, text);
}

void MY_CHARSET_LOADER::reporter(enum loglevel level, uint code, int length,
                                 const char *text) {
  my_charset_error_reporter(level, code, length, text);
}
