/*
 * Maps error numbers to message formats and delivers formatted messages through replaceable hooks.
 * Number ranges sit in a singly linked list of my_err_head, kept sorted and free of overlaps by
 * my_error_register, with a static entry for the runtime's own range at the start. my_get_err_msg
 * walks this list and asks the owning range's callback for a format. my_error formats into a fixed
 * buffer, turns bytes that are not valid UTF-8 into '?', and hands the text to error_handler_hook.
 * By default that hook writes "program: text" to stderr; levelled messages take the parallel route
 * through local_message_hook.
 */
#include "my_error.h"

#include <cstdio>
#include <cstring>

#include "my_sys.h"
#include "mysys_err.h"

// Every path that reports an error ends in this pointer, so replacing it redirects all of them.
void (*error_handler_hook)(uint nr, const char *str,
                           myf MyFlags) = my_message_stderr;
void (*local_message_hook)(enum loglevel ll, uint ecode,
                           va_list args) = my_message_local_stderr;

namespace {

// The runtime's own range; static so that it is there before my_init and
// survives my_error_unregister_all.
my_err_head my_errmsgs_globerrs = {nullptr, get_global_errmsg, EE_ERROR_FIRST,
                                   EE_ERROR_LAST};
// Head of the range list, ordered by range. It holds only the static entry until ranges are
// registered.
my_err_head *my_errmsgs_list = &my_errmsgs_globerrs;

// Length of the valid UTF-8 (utf8mb4) sequence at s, or 0 when the byte at
// s does not start one that ends before end.
size_t utf8_sequence_length(const uchar *s, const uchar *end) {
  uchar c = s[0];
  if (c < 0x80) return 1;
  size_t need;
  unsigned long cp;
  // Lead bytes 0xC0 and 0xC1 (which can only make overlong two-byte forms) and 0xF8 and above fall
  // to the rejecting branch. need is the number of continuation bytes.
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF7) {
    need = 3;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // The length is checked before any continuation byte is read, so a sequence cut off by end is
  // rejected without reading past end.
  if (static_cast<size_t>(end - s) < need + 1) return 0;
  for (size_t i = 1; i <= need; i++) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    // For E2 82 AC: cp starts at 2, becomes (2<<6)|2 = 0x82, then (0x82<<6)|0x2C = 0x20AC. That is
    // at least 0x800 and not a surrogate, so the length is 3.
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  // Overlong forms and surrogates would let a message smuggle bytes that a
  // UTF-8 reader later decodes differently.
  if (need == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
  // Four-byte forms must decode to 0x10000..0x10FFFF. F5 through F7 always go past the top and are
  // rejected here.
  if (need == 3 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
  return need + 1;
}

// Messages carry file names and other outside text: whatever receives them
// (a terminal, a log) expects UTF-8, so bytes that do not form it become '?'.
void make_valid_utf8(char *text) {
  uchar *s = reinterpret_cast<uchar *>(text);
  uchar *end = s + strlen(text);
  // Works in place and keeps the length. After a rejected byte, scanning resumes at the next byte,
  // so the stray continuation bytes of a broken sequence also become '?'.
  while (s < end) {
    size_t n = utf8_sequence_length(s, end);
    if (n == 0) {
      *s++ = '?';
    } else {
      s += n;
    }
  }
}

}  // namespace

const char *my_get_err_msg(int nr) {
  const my_err_head *meh = my_errmsgs_list;
  while (meh != nullptr && meh->meh_last < nr) meh = meh->meh_next;
  if (meh == nullptr || nr < meh->meh_first) return nullptr;
  const char *format = meh->get_errmsg(nr);
  // An empty format is treated as an unknown number.
  if (format == nullptr || *format == '\0') return nullptr;
  return format;
}

void my_error(int nr, myf MyFlags, ...) {
  char ebuff[MYSYS_ERRMSG_SIZE];
  const char *format = my_get_err_msg(nr);
  if (format == nullptr) {
    snprintf(ebuff, sizeof(ebuff), "Unknown error %d", nr);
  } else {
    va_list args;
    va_start(args, MyFlags);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // vsnprintf truncates at MYSYS_ERRMSG_SIZE and always terminates. A cut in the middle of a
    // multibyte character is repaired by the UTF-8 pass that follows.
    vsnprintf(ebuff, sizeof(ebuff), format, args);
#pragma GCC diagnostic pop
    va_end(args);
  }
  // Must run after formatting, because the bad bytes come from the arguments and from truncation.
  make_valid_utf8(ebuff);
  error_handler_hook(static_cast<uint>(nr), ebuff, MyFlags);
}

void my_printf_error(uint nr, const char *format, myf MyFlags, ...) {
  va_list args;
  va_start(args, MyFlags);
  my_printv_error(nr, format, MyFlags, args);
  va_end(args);
}

void my_printv_error(uint nr, const char *format, myf MyFlags, va_list ap) {
  char ebuff[MYSYS_ERRMSG_SIZE];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  vsnprintf(ebuff, sizeof(ebuff), format, ap);
#pragma GCC diagnostic pop
  // Unlike my_error, this text reaches the hook without the UTF-8 pass.
  error_handler_hook(nr, ebuff, MyFlags);
}

void my_message(uint nr, const char *str, myf MyFlags) {
  error_handler_hook(nr, str, MyFlags);
}

void my_message_stderr(uint nr [[maybe_unused]], const char *str,
                       myf MyFlags) {
  // Earlier standard output must come first when both go to one terminal.
  fflush(stdout);
  if (MyFlags & ME_BELL) fputc('\007', stderr);
  if (my_progname != nullptr) {
    // Only the part after the last '/' of the program name is printed.
    const char *base = strrchr(my_progname, '/');
    base = base != nullptr ? base + 1 : my_progname;
    fprintf(stderr, "%.*s: ", static_cast<int>(strlen(base)), base);
  }
  fputs(str, stderr);
  fputc('\n', stderr);
  fflush(stderr);
}

void my_message_local(enum loglevel ll, uint ecode, ...) {
  va_list args;
  va_start(args, ecode);
  local_message_hook(ll, ecode, args);
  va_end(args);
}

void my_message_local_stderr(enum loglevel ll, uint ecode, va_list args) {
  char buff[1024];
  // Any level other than error or warning is labelled a Note.
  const char *level = ll == ERROR_LEVEL     ? "ERROR"
                      : ll == WARNING_LEVEL ? "Warning"
                                            : "Note";
  int len = snprintf(buff, sizeof(buff), "[%s] ", level);
  // Only the runtime's own table is consulted, not registered ranges. With no format, just the
  // level tag is printed and the arguments go unused.
  const char *format = get_global_errmsg(static_cast<int>(ecode));
  if (format != nullptr) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    vsnprintf(buff + len, sizeof(buff) - len, format, args);
#pragma GCC diagnostic pop
  }
  my_message_stderr(0, buff, 0);
}

// Returns true on allocation failure or overlap. The walk skips ranges ending before first, and
// the range found must start after last. With [1,10] and [20,30], [11,19] goes between them, while
// [15,25] meets 20 <= 25 and is freed and rejected.
bool my_error_register(my_get_errmsg_fn get_errmsg, int first, int last) {
  my_err_head *meh = static_cast<my_err_head *>(
      my_malloc(key_memory_my_err_head, sizeof(my_err_head), MF_REPORT));
  if (meh == nullptr) return true;
  meh->get_errmsg = get_errmsg;
  meh->meh_first = first;
  meh->meh_last = last;

  my_err_head **search = &my_errmsgs_list;
  while (*search != nullptr && (*search)->meh_last < first)
    search = &(*search)->meh_next;
  if (*search != nullptr && (*search)->meh_first <= last) {
    my_free(meh);
    return true;
  }
  meh->meh_next = *search;
  *search = meh;
  return false;
}

bool my_error_unregister(int first, int last) {
  my_err_head **search = &my_errmsgs_list;
  for (; *search != nullptr; search = &(*search)->meh_next) {
    // Only an exact first/last match is removed.
    if ((*search)->meh_first == first && (*search)->meh_last == last) break;
  }
  if (*search == nullptr) return true;
  my_err_head *meh = *search;
  *search = meh->meh_next;
  // The static entry is unlinked but never freed.
  if (meh != &my_errmsgs_globerrs) my_free(meh);
  return false;
}

void my_error_unregister_all() {
  my_err_head *meh = my_errmsgs_list;
  while (meh != nullptr) {
    my_err_head *next = meh->meh_next;
    if (meh != &my_errmsgs_globerrs) my_free(meh);
    meh = next;
  }
  // The static entry may still point at entries just freed, so its link is reset before it becomes
  // the sole entry again.
  my_errmsgs_globerrs.meh_next = nullptr;
  my_errmsgs_list = &my_errmsgs_globerrs;
}
