/*
 * Declares the socket instrumentation service. init_socket creates a PSI_socket from a key, a
 * descriptor and a peer address; set_socket_info can refresh those later, and set_socket_state and
 * set_socket_thread_owner update it. Each socket operation is timed by start_socket_wait, which
 * fills caller-owned state and returns a locker, and end_socket_wait. destroy_socket ends the
 * object. All calls go through psi_socket_service.
 */
#ifndef MYSQL_PSI_PSI_SOCKET_H
#define MYSQL_PSI_PSI_SOCKET_H

// Socket instrumentation service.

#include <sys/socket.h>

#include <cstddef>

#include "mysql/psi/psi_base.h"

typedef unsigned int PSI_socket_key;
struct PSI_socket;
struct PSI_socket_locker;
struct PSI_socket_locker_state;
struct PSI_socket_info;

typedef void (*register_socket_v1_t)(const char *category,
                                     PSI_socket_info *info, int count);
// The descriptor is passed by pointer and the address as a sockaddr plus its length, the same
// triple that set_socket_info accepts.
typedef PSI_socket *(*init_socket_v1_t)(PSI_socket_key key, const int *fd,
                                        const struct sockaddr *addr,
                                        socklen_t addr_len);
typedef void (*destroy_socket_v1_t)(PSI_socket *socket);
// The operation is a plain int, and count is a size_t byte count; end_socket_wait takes its own
// count.
typedef PSI_socket_locker *(*start_socket_wait_v1_t)(
    PSI_socket_locker_state *state, PSI_socket *socket, int op, size_t count,
    const char *src_file, unsigned int src_line);
typedef void (*end_socket_wait_v1_t)(PSI_socket_locker *locker, size_t count);
typedef void (*set_socket_state_v1_t)(PSI_socket *socket, int state);
typedef void (*set_socket_info_v1_t)(PSI_socket *socket, const int *fd,
                                     const struct sockaddr *addr,
                                     socklen_t addr_len);
// Takes only the socket; no thread is passed in by the caller.
typedef void (*set_socket_thread_owner_v1_t)(PSI_socket *socket);

struct PSI_socket_service_t {
  register_socket_v1_t register_socket;
  init_socket_v1_t init_socket;
  destroy_socket_v1_t destroy_socket;
  start_socket_wait_v1_t start_socket_wait;
  end_socket_wait_v1_t end_socket_wait;
  set_socket_state_v1_t set_socket_state;
  set_socket_info_v1_t set_socket_info;
  set_socket_thread_owner_v1_t set_socket_thread_owner;
};

extern PSI_socket_service_t *psi_socket_service;
void set_psi_socket_service(PSI_socket_service_t *service);

#endif  // MYSQL_PSI_PSI_SOCKET_H
