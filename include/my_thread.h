#ifndef MY_THREAD_H
#define MY_THREAD_H

// Threads of the runtime and the instrumented locks every layer uses.
//
// The wrappers are thin: the POSIX calls, with the instrumentation service
// consulted first (psi_noop.h installs services that do nothing).

#include <pthread.h>

#include "mysql/psi/mysql_cond.h"
#include "mysql/psi/mysql_mutex.h"
#include "mysql/psi/mysql_rwlock.h"
#include "mysql/psi/psi_file.h"
#include "mysql/psi/psi_memory.h"
#include "mysql/psi/psi_stage.h"

typedef pthread_t my_thread_t;
typedef pthread_attr_t my_thread_attr_t;

struct my_thread_handle {
  my_thread_t thread{0};
};

typedef void *(*my_start_routine)(void *);

// The POSIX results: 0 on success, an error number otherwise.
int my_thread_create(my_thread_handle *thread, const my_thread_attr_t *attr,
                     my_start_routine func, void *arg);
int my_thread_join(my_thread_handle *thread, void **value_ptr);
int my_thread_cancel(my_thread_handle *thread);
[[noreturn]] void my_thread_exit(void *value_ptr);
// Names the calling thread after the first 15 characters of name (the
// kernel's limit).
void my_thread_self_setname(const char *name);

// Global thread setup: the attributes and the runtime's mutexes. Returns
// true on failure.
bool my_thread_global_init();
// Destroys and re-creates the mutexes, for a child after fork().
void my_thread_global_reinit();
void my_thread_global_end();
// Per-thread setup: false once the global setup has been done.
bool my_thread_init();
void my_thread_end();

extern bool my_thread_global_init_done;

// Adaptive mutexes for the runtime's own locks; error-checking ones for
// callers that want misuse reported.
extern pthread_mutexattr_t my_fast_mutexattr;
extern pthread_mutexattr_t my_errorcheck_mutexattr;
#define MY_MUTEX_INIT_FAST (&my_fast_mutexattr)
#define MY_MUTEX_INIT_ERRCHK (&my_errorcheck_mutexattr)

#endif  // MY_THREAD_H
