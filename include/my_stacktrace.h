#ifndef MY_STACKTRACE_H
#define MY_STACKTRACE_H

// Crash-time diagnostics on standard error.
//
// Apart from my_print_stacktrace (symbol lookup and demangling), these use
// only write, pread, open and close on fixed buffers, with no allocation and
// no locks, so a signal handler may call them.

#include <cstdarg>
#include <cstddef>

#include "my_inttypes.h"

// Remembers where the heap starts, for my_safe_puts_stderr's pointer check.
void my_init_stacktrace();
// Up to 128 frames of the calling thread, demangled where possible.
void my_print_stacktrace(const uchar *stack_bottom, ulong thread_stack);
// Restores the signal's default action and raises it: ends with a core.
void my_write_core(int sig);
// "---------- hh:mm:ss UTC - " for the current time.
void my_safe_print_system_time();
// Prints up to max_len bytes of text at addr, or says the pointer is bad.
void my_safe_puts_stderr(const char *addr, size_t max_len);
// Prints up to max_len bytes at addr through /proc/self/task/<tid>/mem so
// a bad address cannot fault; -1 when that file cannot be opened.
int safe_print_str(const char *addr, size_t max_len);

// One write() to descriptor 2; its result.
size_t my_write_stderr(const void *buf, size_t count);

// A printf subset safe in signal handlers: %d %i %u %x %p %s, with l or ll
// for 64-bit arguments; no flags, widths or precisions. Writes at most
// size - 1 characters and a terminator; returns the characters written.
size_t my_safe_vsnprintf(char *to, size_t size, const char *format, va_list ap);
size_t my_safe_snprintf(char *to, size_t n, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
// Formats into 512 bytes and writes them to standard error; the length.
size_t my_safe_printf_stderr(const char *fmt, ...)
    __attribute__((format(printf, 1, 2)));

// Digits of val written backwards so that they end at *buf_end (where a
// terminator goes); returns the first character.
char *my_safe_utoa(int base, ulonglong val, char *buf_end);
char *my_safe_itoa(int base, longlong val, char *buf_end);

#endif  // MY_STACKTRACE_H
