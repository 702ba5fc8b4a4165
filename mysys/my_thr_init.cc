// The runtime's global mutexes and their attributes.

#include <pthread.h>

#include "my_sys.h"
#include "my_thread.h"

// Makes my_thread_global_init and my_thread_global_end run only once each. It is set only after
// every mutex exists.
bool my_thread_global_init_done = false;

// Set up by my_thread_global_init and destroyed by my_thread_global_end.
pthread_mutexattr_t my_fast_mutexattr;
pthread_mutexattr_t my_errorcheck_mutexattr;

// Each is created in my_thread_global_init and destroyed in my_thread_global_end.
mysql_mutex_t THR_LOCK_malloc, THR_LOCK_open, THR_LOCK_charset, THR_LOCK_lock,
    THR_LOCK_myisam, THR_LOCK_myisam_mmap, THR_LOCK_heap, THR_LOCK_net;

// Returns false on success, or when init has already run. Returns true if an attribute cannot be
// set up; in that case no mutex has been created and the done flag stays false, so a later call
// tries again.
bool my_thread_global_init() {
  if (my_thread_global_init_done) return false;

  // Adaptive mutexes spin briefly before sleeping: the runtime's locks are
  // held for a few instructions.
  if (pthread_mutexattr_init(&my_fast_mutexattr) != 0 ||
      pthread_mutexattr_settype(&my_fast_mutexattr,
                                PTHREAD_MUTEX_ADAPTIVE_NP) != 0 ||
      pthread_mutexattr_init(&my_errorcheck_mutexattr) != 0 ||
      pthread_mutexattr_settype(&my_errorcheck_mutexattr,
                                PTHREAD_MUTEX_ERRORCHECK) != 0)
    return true;

  mysql_mutex_init(key_THR_LOCK_malloc, &THR_LOCK_malloc, MY_MUTEX_INIT_FAST);
  mysql_mutex_init(key_THR_LOCK_open, &THR_LOCK_open, MY_MUTEX_INIT_FAST);
  mysql_mutex_init(key_THR_LOCK_charset, &THR_LOCK_charset, MY_MUTEX_INIT_FAST);
  mysql_mutex_init(key_THR_LOCK_lock, &THR_LOCK_lock, MY_MUTEX_INIT_FAST);
  // Unlike the others, THR_LOCK_myisam is created with null (default) attributes.
  // my_thread_global_reinit keeps that difference.
  mysql_mutex_init(key_THR_LOCK_myisam, &THR_LOCK_myisam, nullptr);
  mysql_mutex_init(key_THR_LOCK_myisam_mmap, &THR_LOCK_myisam_mmap,
                   MY_MUTEX_INIT_FAST);
  mysql_mutex_init(key_THR_LOCK_heap, &THR_LOCK_heap, MY_MUTEX_INIT_FAST);
  mysql_mutex_init(key_THR_LOCK_net, &THR_LOCK_net, MY_MUTEX_INIT_FAST);
  my_thread_global_init_done = true;
  return false;
}

// Registers the instrumentation keys again, then destroys and recreates six mutexes; THR_LOCK_lock
// and THR_LOCK_myisam_mmap are left as they are. It does not check the done flag, so the mutexes
// must already exist.
void my_thread_global_reinit() {
  my_init_mysys_psi_keys();

  mysql_mutex_destroy(&THR_LOCK_heap);
  mysql_mutex_init(key_THR_LOCK_heap, &THR_LOCK_heap, MY_MUTEX_INIT_FAST);
  mysql_mutex_destroy(&THR_LOCK_net);
  mysql_mutex_init(key_THR_LOCK_net, &THR_LOCK_net, MY_MUTEX_INIT_FAST);
  mysql_mutex_destroy(&THR_LOCK_myisam);
  mysql_mutex_init(key_THR_LOCK_myisam, &THR_LOCK_myisam, nullptr);
  mysql_mutex_destroy(&THR_LOCK_malloc);
  mysql_mutex_init(key_THR_LOCK_malloc, &THR_LOCK_malloc, MY_MUTEX_INIT_FAST);
  mysql_mutex_destroy(&THR_LOCK_open);
  mysql_mutex_init(key_THR_LOCK_open, &THR_LOCK_open, MY_MUTEX_INIT_FAST);
  mysql_mutex_destroy(&THR_LOCK_charset);
  mysql_mutex_init(key_THR_LOCK_charset, &THR_LOCK_charset, MY_MUTEX_INIT_FAST);
}

// Does nothing unless init has run. Otherwise it destroys both attributes and all eight mutexes,
// then clears the flag so my_thread_global_init can run again.
void my_thread_global_end() {
  if (!my_thread_global_init_done) return;
  pthread_mutexattr_destroy(&my_fast_mutexattr);
  pthread_mutexattr_destroy(&my_errorcheck_mutexattr);

  mysql_mutex_destroy(&THR_LOCK_malloc);
  mysql_mutex_destroy(&THR_LOCK_open);
  mysql_mutex_destroy(&THR_LOCK_lock);
  mysql_mutex_destroy(&THR_LOCK_myisam);
  mysql_mutex_destroy(&THR_LOCK_myisam_mmap);
  mysql_mutex_destroy(&THR_LOCK_heap);
  mysql_mutex_destroy(&THR_LOCK_net);
  mysql_mutex_destroy(&THR_LOCK_charset);

  my_thread_global_init_done = false;
}

// No per-thread state is set up. It returns true (failure) only when global init has not run.
bool my_thread_init() { return !my_thread_global_init_done; }

void my_thread_end() {}
