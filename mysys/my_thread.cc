// Thin wrappers over the POSIX thread calls.

#include "my_thread.h"

#include <pthread.h>

#include <cstring>

int my_thread_create(my_thread_handle *thread, const my_thread_attr_t *attr,
                     my_start_routine func, void *arg) {
  return pthread_create(&thread->thread, attr, func, arg);
}

int my_thread_join(my_thread_handle *thread, void **value_ptr) {
  return pthread_join(thread->thread, value_ptr);
}

int my_thread_cancel(my_thread_handle *thread) {
  return pthread_cancel(thread->thread);
}

void my_thread_exit(void *value_ptr) { pthread_exit(value_ptr); }

void my_thread_self_setname(const char *name) {
  // The kernel refuses names of 16 bytes or more instead of cutting them.
  char cut[16];
  strncpy(cut, name, sizeof(cut) - 1);
  cut[sizeof(cut) - 1] = '\0';
  pthread_setname_np(pthread_self(), cut);
}
