// Start-up and shut-down of the runtime.

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "m_ctype.h"
#include "m_string.h"
#include "my_error.h"
#include "my_path.h"
#include "my_sys.h"
#include "mysys_err.h"

bool my_init_done = false;
int my_umask = 0640;
int my_umask_dir = 0750;
char *home_dir = nullptr;
char home_dir_buff[FN_REFLEN];
char curr_dir[FN_REFLEN];
const char *my_progname = nullptr;

int atoi_octal(const char *str) {
  long value = 0;
  while (*str != '\0' && my_isspace(&my_charset_latin1, *str)) str++;
  // Digits that do not parse leave value at 0: a bad UMASK gives the
  // owner-only mode rather than something wider.
  str2int(str, *str == '0' ? 8 : 10, 0, INT32_MAX, &value);
  return static_cast<int>(value);
}

bool my_init() {
  if (my_init_done) return false;
  my_init_done = true;

  my_umask = 0640;
  my_umask_dir = 0750;
  // The owner can always read and write new files, and read, write and enter
  // new directories, whatever the environment asks.
  const char *str;
  if ((str = getenv("UMASK")) != nullptr) my_umask = atoi_octal(str) | 0600;
  if ((str = getenv("UMASK_DIR")) != nullptr)
    my_umask_dir = atoi_octal(str) | 0700;

  if (my_thread_global_init()) return true;
  if (my_thread_init()) return true;

  if ((home_dir = getenv("HOME")) != nullptr) {
    intern_filename(home_dir_buff, home_dir);
    home_dir = home_dir_buff;
  }
  MyFileInit();
  return false;
}

namespace {

void print_resource_usage() {
  struct rusage rus;
  if (getrusage(RUSAGE_SELF, &rus) != 0) return;
  // Whole hundredths first, so the printed times are truncated, not rounded.
  auto hundredths = [](const struct timeval &tv) {
    return static_cast<double>(tv.tv_sec * 100 + tv.tv_usec / 10000) / 100.0;
  };
  fprintf(stderr,
          "\nUser time %.2f, System time %.2f\n"
          "                              Maximum resident set size %ld, "
          "Integral resident set size %ld\n"
          "Non-physical pagefaults %ld, Physical pagefaults %ld, Swaps %ld\n"
          "Blocks in %ld out %ld, Messages in %ld out %ld, Signals %ld\n"
          "Voluntary context switches %ld, Involuntary context switches %ld\n",
          hundredths(rus.ru_utime), hundredths(rus.ru_stime), rus.ru_maxrss,
          rus.ru_idrss, rus.ru_minflt, rus.ru_majflt, rus.ru_nswap,
          rus.ru_inblock, rus.ru_oublock, rus.ru_msgsnd, rus.ru_msgrcv,
          rus.ru_nsignals, rus.ru_nvcsw, rus.ru_nivcsw);
}

}  // namespace

void my_end(int infoflag) {
  if (!my_init_done) return;

  MyFileEnd();
  if ((infoflag & MY_CHECK_ERROR) != 0 &&
      (my_file_opened != 0 || my_stream_opened != 0)) {
    char ebuff[512];
    snprintf(ebuff, sizeof(ebuff), EE(EE_OPEN_WARNING),
             static_cast<int>(my_file_opened),
             static_cast<int>(my_stream_opened));
    my_message_stderr(EE_OPEN_WARNING, ebuff, 0);
  }

  my_error_unregister_all();
  charset_uninit();
  my_once_free();

  if ((infoflag & MY_GIVE_INFO) != 0) print_resource_usage();

  my_thread_end();
  my_thread_global_end();
  my_init_done = false;
}
