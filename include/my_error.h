#ifndef MY_ERROR_H
#define MY_ERROR_H

// Numbered error messages of the runtime and the hooks that print them.
//
// A registry maps ranges of error numbers to functions that give the message
// format of a number; the runtime's own range (1 to EE_ERROR_LAST, texts in
// mysys_err.h) is always registered. my_error() formats the registered text,
// makes it valid UTF-8 and hands it to error_handler_hook, which by default
// writes "<program base name>: <text>\n" on standard error.

#include <cstdarg>
#include <cstddef>

#include "my_inttypes.h"

// Size of the area a numbered message is formatted into (so at most
// MYSYS_ERRMSG_SIZE - 1 bytes of text).
#define MYSYS_ERRMSG_SIZE 512
// A buffer this large always holds a my_strerror() text.
#define MYSYS_STRERROR_SIZE 128

// Error-hook flag: ring the terminal bell before the message.
#define ME_BELL 4

// Levels of leveled messages (my_message_local).
enum loglevel {
  SYSTEM_LEVEL = 0,
  ERROR_LEVEL = 1,
  WARNING_LEVEL = 2,
  INFORMATION_LEVEL = 3
};

// Gives the message format of an error number, or null.
typedef const char *(*my_get_errmsg_fn)(int nr);

// One registered range of error numbers.
struct my_err_head {
  my_err_head *meh_next;
  my_get_errmsg_fn get_errmsg;
  int meh_first;  // inclusive
  int meh_last;   // inclusive
};

// Receives every numbered or ready-made message; replaceable at any time.
extern void (*error_handler_hook)(uint nr, const char *str, myf MyFlags);
// Receives leveled messages (level, runtime message number, arguments).
extern void (*local_message_hook)(enum loglevel ll, uint ecode, va_list args);

// Formats message nr with the arguments and reports it through the hook.
void my_error(int nr, myf MyFlags, ...);
// Formats a caller-given text (at most 511 bytes) and reports it as nr.
void my_printf_error(uint nr, const char *format, myf MyFlags, ...)
    __attribute__((format(printf, 2, 4)));
void my_printv_error(uint nr, const char *format, myf MyFlags, va_list ap);
// Passes a ready text to the error hook.
void my_message(uint nr, const char *str, myf MyFlags);
// The default error hook.
void my_message_stderr(uint nr, const char *str, myf MyFlags);
// Calls local_message_hook(ll, ecode, arguments).
void my_message_local(enum loglevel ll, uint ecode, ...);
// The default leveled printer: "[ERROR] ", "[Warning] " or "[Note] " and the
// runtime message ecode formatted with the arguments, through
// my_message_stderr.
void my_message_local_stderr(enum loglevel ll, uint ecode, va_list args);

// The registered format of nr, or null when none (or an empty one) is.
const char *my_get_err_msg(int nr);
// Registers formats for first..last; true when the range overlaps a
// registered one or memory is short.
bool my_error_register(my_get_errmsg_fn get_errmsg, int first, int last);
// Removes the registration with exactly this range; true when there is none.
bool my_error_unregister(int first, int last);
// Frees every registration but the runtime's own.
void my_error_unregister_all();

// Text of an operating-system or storage-handler error number, in buf (size
// len); never empty. Returns buf.
char *my_strerror(char *buf, size_t len, int nr);

#endif  // MY_ERROR_H
