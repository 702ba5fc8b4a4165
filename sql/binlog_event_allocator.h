#ifndef SQL_BINLOG_EVENT_ALLOCATOR_H
#define SQL_BINLOG_EVENT_ALLOCATOR_H

#include "libbinlogevents/binlog_event.h"
#include "my_sys.h"

// Raw event buffers in instrumented memory. The event object built over a
// buffer takes it over and frees it.
class Default_binlog_event_allocator {
 public:
  static constexpr bool DELEGATE_MEMORY_TO_EVENT_OBJECT = true;

  // One spare byte beyond the event, as decoders of text bodies expect.
  unsigned char *allocate(size_t size) {
    return static_cast<unsigned char *>(
        my_malloc(key_memory_log_event, size + 1, MF_REPORT));
  }
  void deallocate(unsigned char *buffer) { my_free(buffer); }
};

#endif  // SQL_BINLOG_EVENT_ALLOCATOR_H
