/*
 * Declares the file instrumentation service: a table of function pointers reached through
 * psi_file_service and replaced as a whole by set_psi_file_service. Code registers file classes
 * with register_file, then for each operation fills a caller-owned PSI_file_locker_state and gets
 * a locker by file name, by stream handle or by descriptor. The locker goes to a start call and
 * then to the matching end call. Open, close and rename have their own pairs, and other operations
 * use start_file_wait and end_file_wait. An open ends either by returning a PSI_file handle or by
 * binding the result to a descriptor, which later lockers look up.
 */
#ifndef MYSQL_PSI_PSI_FILE_H
#define MYSQL_PSI_PSI_FILE_H

// File instrumentation service.

#include <cstddef>

#include "mysql/psi/psi_base.h"

typedef unsigned int PSI_file_key;

struct PSI_file;
struct PSI_file_locker;

// Each operation has an explicit number, so the integer a caller stores in m_operation stays the
// same if entries are reordered. New codes must not reuse an existing value.
enum PSI_file_operation {
  PSI_FILE_CREATE = 0,
  PSI_FILE_CREATE_TMP = 1,
  PSI_FILE_OPEN = 2,
  PSI_FILE_STREAM_OPEN = 3,
  PSI_FILE_CLOSE = 4,
  PSI_FILE_STREAM_CLOSE = 5,
  PSI_FILE_READ = 6,
  PSI_FILE_WRITE = 7,
  PSI_FILE_SEEK = 8,
  PSI_FILE_TELL = 9,
  PSI_FILE_FLUSH = 10,
  PSI_FILE_STAT = 11,
  PSI_FILE_FSTAT = 12,
  PSI_FILE_CHSIZE = 13,
  PSI_FILE_DELETE = 14,
  PSI_FILE_RENAME = 15,
  PSI_FILE_SYNC = 16
};

// One entry of the array handed to register_file with its count. m_key points at the caller's own
// key variable rather than holding a key, so that variable and the array it sits in must outlive
// the call.
struct PSI_file_info {
  PSI_file_key *m_key;
  const char *m_name;
  unsigned int m_flags;
  int m_volatility;
  const char *m_documentation;
};

// Storage the caller lends for one operation. It is filled by a get_thread_file_*_locker call and
// then carried through that operation's start and end calls, so it must stay alive until the end
// call returns. m_number_of_bytes is the size_t byte count of the operation.
struct PSI_file_locker_state {
  unsigned int m_flags;
  PSI_file_operation m_operation;
  PSI_file *m_file;
  const char *m_name;
  void *m_class;
  PSI_thread *m_thread;
  size_t m_number_of_bytes;
  unsigned long long m_timer_start;
  void *m_wait;
};

typedef void (*register_file_v1_t)(const char *category, PSI_file_info *info,
                                   int count);
// Records a descriptor that was opened outside the locker calls, under class key and file name, so
// that later descriptor lockers can find it.
typedef void (*create_file_v1_t)(PSI_file_key key, const char *name, int fd);
// The three locker getters differ only in how they name the file. The name getter takes the class
// key and a name, for calls that have nothing but a name; the stream getter takes a PSI_file; the
// descriptor getter takes an int fd.
typedef PSI_file_locker *(*get_thread_file_name_locker_v1_t)(
    PSI_file_locker_state *state, PSI_file_key key, PSI_file_operation op,
    const char *name, const void *identity);
typedef PSI_file_locker *(*get_thread_file_stream_locker_v1_t)(
    PSI_file_locker_state *state, PSI_file *file, PSI_file_operation op);
typedef PSI_file_locker *(*get_thread_file_descriptor_locker_v1_t)(
    PSI_file_locker_state *state, int fd, PSI_file_operation op);
typedef void (*start_file_open_wait_v1_t)(PSI_file_locker *locker,
                                          const char *src_file,
                                          unsigned int src_line);
// Takes the open call's result as an untyped pointer and returns the PSI_file handle that
// get_thread_file_stream_locker later accepts.
typedef PSI_file *(*end_file_open_wait_v1_t)(PSI_file_locker *locker,
                                             void *result);
// For descriptor-based opens, the result is bound to fd instead of being returned as a handle; the
// temp-file form also passes the file name.
typedef void (*end_file_open_wait_and_bind_to_descriptor_v1_t)(
    PSI_file_locker *locker, int fd);
typedef void (*end_temp_file_open_wait_and_bind_to_descriptor_v1_t)(
    PSI_file_locker *locker, int fd, const char *filename);
// start_file_wait and end_file_wait each take their own size_t count, so the amount given at start
// and the amount given at end are reported separately.
typedef void (*start_file_wait_v1_t)(PSI_file_locker *locker, size_t count,
                                     const char *src_file,
                                     unsigned int src_line);
typedef void (*end_file_wait_v1_t)(PSI_file_locker *locker, size_t count);
typedef void (*start_file_close_wait_v1_t)(PSI_file_locker *locker,
                                           const char *src_file,
                                           unsigned int src_line);
// The close pair reports the close call's return code rc at its end.
typedef void (*end_file_close_wait_v1_t)(PSI_file_locker *locker, int rc);
// Rename passes both the old and new names to its start call and again to its end call, together
// with the return code.
typedef void (*start_file_rename_wait_v1_t)(PSI_file_locker *locker,
                                            size_t count, const char *old_name,
                                            const char *new_name,
                                            const char *src_file,
                                            unsigned int src_line);
typedef void (*end_file_rename_wait_v1_t)(PSI_file_locker *locker,
                                          const char *old_name,
                                          const char *new_name, int rc);

// Every operation goes through this table's members, so changing the order or type of a member
// changes the interface every caller and provider is built against.
struct PSI_file_service_t {
  register_file_v1_t register_file;
  create_file_v1_t create_file;
  get_thread_file_name_locker_v1_t get_thread_file_name_locker;
  get_thread_file_stream_locker_v1_t get_thread_file_stream_locker;
  get_thread_file_descriptor_locker_v1_t get_thread_file_descriptor_locker;
  start_file_open_wait_v1_t start_file_open_wait;
  end_file_open_wait_v1_t end_file_open_wait;
  end_file_open_wait_and_bind_to_descriptor_v1_t
      end_file_open_wait_and_bind_to_descriptor;
  end_temp_file_open_wait_and_bind_to_descriptor_v1_t
      end_temp_file_open_wait_and_bind_to_descriptor;
  start_file_wait_v1_t start_file_wait;
  end_file_wait_v1_t end_file_wait;
  start_file_close_wait_v1_t start_file_close_wait;
  end_file_close_wait_v1_t end_file_close_wait;
  start_file_rename_wait_v1_t start_file_rename_wait;
  end_file_rename_wait_v1_t end_file_rename_wait;
};

// Shared by all callers; set_psi_file_service swaps in a whole table at once.
extern PSI_file_service_t *psi_file_service;
void set_psi_file_service(PSI_file_service_t *service);

#endif  // MYSQL_PSI_PSI_FILE_H
