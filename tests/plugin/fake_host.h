#ifndef TESTS_PLUGIN_FAKE_HOST_H
#define TESTS_PLUGIN_FAKE_HOST_H

// A stand-in for the database server that loads the keyring: its registry,
// error log, accounted memory, instrumentation and runtime functions, with
// counters that let a test see what the plug-in holds.

#include <string>
#include <vector>

#include "plugin/keyring_xaj/host_interface/memory_service.h"
#include "plugin/keyring_xaj/host_interface/service_registry.h"

namespace fake_host {

// One submitted error-log line, item by item.
struct Log_record {
  long long prio = -1;
  long long errcode = -1;
  std::string subsys;
  std::string component;
  std::string src_file;
  long long src_line = -1;
  std::string src_func;
  std::string message;
};

std::vector<Log_record> log_lines();
std::vector<std::string> log_messages();
void clear_log();

// The service tables the host hands to a loaded plug-in.
mysql_malloc_service_st *memory_service();
plugin_registry_service_st *registry_service();

// Which log services the registry offers (both by default).
void offer_services(bool log_builtins, bool log_builtins_string);
// Registry handles and services acquired and not yet released.
int registries_held();
int services_held();

// Blocks of the memory service not yet freed, and what they add up to.
long long blocks_outstanding();
long long bytes_outstanding();
// Flags and key of the last allocation.
int last_malloc_flags();
unsigned last_malloc_key();
// Makes the n-th allocation from now (1 = the next) fail; 0 disables.
void fail_allocation_after(long n);

// Key registered under category/name, or 0.
unsigned registered_key(const std::string &category, const std::string &name);
// Wait events the plug-in reported on its read-write lock.
long long rwlock_read_waits();
long long rwlock_write_waits();
long long rwlock_unlocks();

// The data directory the host reports.
void set_data_home(const std::string &dir);

// Resets every counter and the log (not the memory blocks).
void reset();

}  // namespace fake_host

#endif  // TESTS_PLUGIN_FAKE_HOST_H
