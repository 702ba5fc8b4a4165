/*
 * Declares the host's instrumentation interface as the plug-in sees it: info records that register
 * named keys, opaque handle types, and three function tables that the host binds to the pointers
 * at the end. A wait is timed by a start call, which takes caller-owned state and returns a
 * locker, followed by the matching end call with the result.
 */
#ifndef KEYRING_XAJ_HOST_INTERFACE_PSI_SERVICES_H
#define KEYRING_XAJ_HOST_INTERFACE_PSI_SERVICES_H

#include <cstddef>

// Instrumentation services of the host: keys registered by name, and wait
// events around lock and file calls. Every start call may return null (the
// host does not instrument this call); the plain call is made either way.

typedef unsigned int PSI_memory_key;
typedef unsigned int PSI_rwlock_key;
typedef unsigned int PSI_file_key;

struct PSI_rwlock;
struct PSI_rwlock_locker;
struct PSI_file_locker;

// register_memory takes an array of count such records; m_key points to the caller's variable for
// the key that m_name is registered under.
struct PSI_memory_info {
  PSI_memory_key *m_key;
  const char *m_name;
  unsigned int m_flags;
  int m_volatility;
  const char *m_documentation;
};

// Registered the same way, through register_rwlock.
struct PSI_rwlock_info {
  PSI_rwlock_key *m_key;
  const char *m_name;
  unsigned int m_flags;
  int m_volatility;
  const char *m_documentation;
};

// Registered the same way, through register_file.
struct PSI_file_info {
  PSI_file_key *m_key;
  const char *m_name;
  unsigned int m_flags;
  int m_volatility;
  const char *m_documentation;
};

// Room for the host's per-call bookkeeping, owned by the caller's frame.
struct PSI_rwlock_locker_state {
  // Must stay alive from the start call that fills it until the matching end call.
  void *m_opaque[8];
};
struct PSI_file_locker_state {
  void *m_opaque[16];
};

enum PSI_rwlock_operation { PSI_RWLOCK_READLOCK = 0, PSI_RWLOCK_WRITELOCK = 1 };

enum PSI_file_operation {
  PSI_FILE_CREATE = 0,
  PSI_FILE_OPEN = 2,
  PSI_FILE_READ = 6,
  PSI_FILE_WRITE = 7,
  PSI_FILE_SEEK = 8,
  PSI_FILE_TELL = 9,
  PSI_FILE_CHSIZE = 12,
  PSI_FILE_CLOSE = 13,
  PSI_FILE_SYNC = 16
};

struct psi_memory_service_t {
  void (*register_memory)(const char *category, PSI_memory_info *info,
                          int count);
};

struct psi_rwlock_service_t {
  void (*register_rwlock)(const char *category, PSI_rwlock_info *info,
                          int count);
  PSI_rwlock *(*init_rwlock)(PSI_rwlock_key key, const void *identity);
  void (*destroy_rwlock)(PSI_rwlock *rwlock);
  // A read wait: op is PSI_RWLOCK_READLOCK, and end_rwlock_rdwait takes the returned locker
  // together with the lock call's return code.
  PSI_rwlock_locker *(*start_rwlock_rdwait)(PSI_rwlock_locker_state *state,
                                            PSI_rwlock *rwlock,
                                            PSI_rwlock_operation op,
                                            const char *src_file,
                                            unsigned int src_line);
  void (*end_rwlock_rdwait)(PSI_rwlock_locker *locker, int rc);
  PSI_rwlock_locker *(*start_rwlock_wrwait)(PSI_rwlock_locker_state *state,
                                            PSI_rwlock *rwlock,
                                            PSI_rwlock_operation op,
                                            const char *src_file,
                                            unsigned int src_line);
  void (*end_rwlock_wrwait)(PSI_rwlock_locker *locker, int rc);
  // Takes the lock handle itself, not a locker.
  void (*unlock_rwlock)(PSI_rwlock *rwlock);
};

struct psi_file_service_t {
  void (*register_file)(const char *category, PSI_file_info *info, int count);
  // The name form serves create and open, before any descriptor exists; the descriptor form serves
  // operations on a file that is already open.
  PSI_file_locker *(*get_thread_file_name_locker)(PSI_file_locker_state *state,
                                                  PSI_file_key key,
                                                  PSI_file_operation op,
                                                  const char *name,
                                                  const void *identity);
  PSI_file_locker *(*get_thread_file_descriptor_locker)(
      PSI_file_locker_state *state, int file, PSI_file_operation op);
  void (*start_file_open_wait)(PSI_file_locker *locker, const char *src_file,
                               unsigned int src_line);
  // Ties the descriptor that the open call returned to the file this locker was started for.
  void (*end_file_open_wait_and_bind_to_descriptor)(PSI_file_locker *locker,
                                                    int file);
  // count is the number of bytes requested; end_file_wait takes the number actually transferred.
  void (*start_file_wait)(PSI_file_locker *locker, size_t count,
                          const char *src_file, unsigned int src_line);
  void (*end_file_wait)(PSI_file_locker *locker, size_t count);
  // end_file_close_wait takes the close call's return code.
  void (*start_file_close_wait)(PSI_file_locker *locker, const char *src_file,
                                unsigned int src_line);
  void (*end_file_close_wait)(PSI_file_locker *locker, int rc);
};

// Defined by the host; bound when the plug-in is loaded.
extern __attribute__((visibility("default"))) psi_memory_service_t *psi_memory_service;
// Set by the host at load time, like psi_memory_service; every service call goes through these
// pointers.
extern __attribute__((visibility("default"))) psi_rwlock_service_t *psi_rwlock_service;
extern __attribute__((visibility("default"))) psi_file_service_t *psi_file_service;

#endif  // KEYRING_XAJ_HOST_INTERFACE_PSI_SERVICES_H
