// Crash-time diagnostics: stack traces, memory dumps and the core.

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "my_stacktrace.h"

namespace {

// Start of the heap when the runtime was told to prepare for traces.
char *heap_start = nullptr;

// backtrace() records at most this many frames; deeper frames are not printed.
const int MAX_FRAMES = 128;

// sbrk(0) returns the current program break, which serves as the top of the heap.
char *heap_end() { return static_cast<char *>(sbrk(0)); }

// Prints one backtrace_symbols line with the function name demangled, or prints the line unchanged
// when it cannot be split or demangled; "bin(_Z3foov+0x10) [0x4005]" prints as "bin(foo()+0x10)
// [0x4005]".
void print_demangled_frame(const char *line) {
  // A frame reads "object(mangled+offset) [address]".
  const char *open = strchr(line, '(');
  const char *plus = open != nullptr ? strchr(open, '+') : nullptr;
  // A line with no parenthesis, no '+', or an empty name such as "bin(+0x10)" leaves nothing to
  // demangle.
  if (open == nullptr || plus == nullptr || plus == open + 1) {
    my_safe_printf_stderr("%s\n", line);
    return;
  }
  char mangled[512];
  size_t len = static_cast<size_t>(plus - open - 1);
  // Names of 512 bytes or more are cut to 511 bytes before demangling.
  if (len >= sizeof(mangled)) len = sizeof(mangled) - 1;
  memcpy(mangled, open + 1, len);
  mangled[len] = '\0';

  int status = 0;
  // With a null buffer, __cxa_demangle allocates the result with malloc, hence the free below;
  // status 0 means success.
  char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  if (status == 0 && demangled != nullptr) {
    char object[512];
    size_t object_len = static_cast<size_t>(open - line);
    if (object_len >= sizeof(object)) object_len = sizeof(object) - 1;
    memcpy(object, line, object_len);
    object[object_len] = '\0';
    // The text after '+' still holds the offset, the closing parenthesis and the address.
    my_safe_printf_stderr("%s(%s+%s\n", object, demangled, plus + 1);
  } else {
    my_safe_printf_stderr("%s\n", line);
  }
  free(demangled);
}

}  // namespace

// Records the current heap top as the lower bound against which my_safe_puts_stderr checks
// pointers; until this runs, heap_start is null.
void my_init_stacktrace() { heap_start = heap_end(); }

void my_print_stacktrace(const uchar *stack_bottom, ulong thread_stack) {
  void *addrs[MAX_FRAMES];
  int n = backtrace(addrs, MAX_FRAMES);
  my_safe_printf_stderr("stack_bottom = %p thread_stack 0x%lx\n",
                        static_cast<const void *>(stack_bottom), thread_stack);
  // backtrace_symbols allocates memory; when that fails, backtrace_symbols_fd writes the plain
  // frames straight to stderr.
  char **strings = backtrace_symbols(addrs, n);
  if (strings == nullptr) {
    backtrace_symbols_fd(addrs, n, STDERR_FILENO);
    return;
  }
  for (int i = 0; i < n; i++) print_demangled_frame(strings[i]);
  free(strings);
}

void my_write_core(int sig) {
  // Restoring the default action before re-raising the signal gives it its default effect, such as
  // a core dump, instead of re-entering the handler.
  signal(sig, SIG_DFL);
  pthread_kill(pthread_self(), sig);
}

void my_safe_print_system_time() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  // Seconds since midnight UTC, split and printed by hand as two digits each: 3725 becomes
  // 01:02:05.
  long secs_of_day = static_cast<long>(now.tv_sec % 86400);
  char hh[3], mm[3], ss[3];
  long parts[3] = {secs_of_day / 3600, (secs_of_day / 60) % 60,
                   secs_of_day % 60};
  char *texts[3] = {hh, mm, ss};
  for (int i = 0; i < 3; i++) {
    texts[i][0] = static_cast<char>('0' + parts[i] / 10);
    texts[i][1] = static_cast<char>('0' + parts[i] % 10);
    texts[i][2] = '\0';
  }
  my_safe_printf_stderr("---------- %s:%s:%s UTC - ", hh, mm, ss);
}

// Returns -1 only when this thread's memory file cannot be opened; a failed read is reported on
// stderr and the function still returns 0.
int safe_print_str(const char *addr, size_t max_len) {
  char path[64];
  my_safe_snprintf(path, sizeof(path), "/proc/self/task/%d/mem",
                   static_cast<int>(syscall(SYS_gettid)));
  int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;

  // Reading through the memory file turns a bad address into a failed read
  // instead of a second fault inside the crash handler.
  off_t offset = static_cast<off_t>(reinterpret_cast<uintptr_t>(addr));
  size_t total = 0;
  bool printed = false;
  bool read_failed = false;
  while (total < max_len) {
    char buf[256];
    size_t want = max_len - total < sizeof(buf) ? max_len - total : sizeof(buf);
    ssize_t nbytes = pread(fd, buf, want, offset);
    if (nbytes == -1 && errno == EINTR) continue;
    // End of file just stops the loop; only a real error (-1) is reported, with the offset at
    // which reading failed.
    if (nbytes <= 0) {
      read_failed = nbytes == -1;
      break;
    }
    printed = true;
    size_t printable = 0;
    bool hit_zero = false;
    for (; printable < static_cast<size_t>(nbytes); printable++) {
      if (buf[printable] == '\0') {
        hit_zero = true;
        break;
      }
      // Output stops before the first zero byte, and any other byte outside printable ASCII is
      // shown as a space.
      if (buf[printable] < 0x20 || buf[printable] > 0x7e) buf[printable] = ' ';
    }
    my_write_stderr(buf, printable);
    total += static_cast<size_t>(nbytes);
    offset += nbytes;
    // A short read or a zero byte ends the string.
    if (hit_zero || static_cast<size_t>(nbytes) < want) break;
  }
  if (printed) my_write_stderr("\n", 1);
  if (read_failed)
    my_safe_printf_stderr("Can't read from address %p\n",
                          reinterpret_cast<void *>(offset));
  close(fd);
  return 0;
}

// When the memory file is unavailable, this falls back to reading addr directly, but only if addr
// lies between the recorded heap start and the current break; bytes are then written one at a time
// until max_len, a zero byte or the break is reached.
void my_safe_puts_stderr(const char *addr, size_t max_len) {
  if (safe_print_str(addr, max_len) != -1) return;
  char *end = heap_end();
  if (addr == nullptr || addr < heap_start || addr > end) {
    my_safe_printf_stderr("%s", "is an invalid pointer\n");
    return;
  }
  for (; max_len > 0 && addr < end && *addr != '\0'; ++addr, --max_len)
    my_write_stderr(addr, 1);
  my_write_stderr("\n", 1);
}
