/*
 * Binds the keyring to the host's plug-in interface. The descriptor's seven entry points pass each
 * call straight on to keyring_xaj::key_imp. The exported declaration record ties that descriptor
 * to init, deinit and four system variables. keyring_xaj_init and keyring_xaj_deinit pass
 * kHostServices on. Its acquire takes the registry and the two log services into reg_srv, log_bi
 * and log_bs, and its release gives them back, log services first and the registry last. The
 * values the host sets for the system variables land in the globals below, where the rest of the
 * keyring reads them.
 */
#include "plugin/keyring_xaj/keyring_xaj.h"

#include <cstdint>

#include "plugin/keyring_xaj/host_interface/memory_service.h"
#include "plugin/keyring_xaj/host_interface/plugin_keyring.h"
#include "plugin/keyring_xaj/host_interface/service_registry.h"
#include "plugin/keyring_xaj/keyring_xaj_impl.h"
#include "plugin/keyring_xaj/keyring_xaj_logger.h"
#include "plugin/keyring_xaj/keyring_xaj_sysvars.h"

#define KEYRING_EXPORT __attribute__((visibility("default")))

mysql_malloc_service_st *mysql_malloc_service = nullptr;
// acquire_host_services reads this as failure while it is still nullptr.
plugin_registry_service_st *plugin_registry_service = nullptr;

// Each global here is bound to one system variable record below, which writes the configured value
// into it.
char *keyring_xaj_dir = nullptr;
char *kms_agent_cmd = nullptr;
int32_t cmd_timeout_sec = 10;
// The record bound to this global gives 10 as its default.
uint32_t kms_agent_port_para = 0;

namespace {

// Each forwarder passes its arguments to key_imp unchanged and returns its result as is.
bool mysql_key_fetch(const char *key_id, char **key_type, const char *user_id,
                     void **key, size_t *key_len) {
  return keyring_xaj::key_imp->fetch(key_id, key_type, user_id, key, key_len);
}

bool mysql_key_store(const char *key_id, const char *key_type,
                     const char *user_id, const void *key, size_t key_len) {
  return keyring_xaj::key_imp->store(key_id, key_type, user_id, key, key_len);
}

bool mysql_key_remove(const char *key_id, const char *user_id) {
  return keyring_xaj::key_imp->remove(key_id, user_id);
}

bool mysql_key_generate(const char *key_id, const char *key_type,
                        const char *user_id, size_t key_len) {
  return keyring_xaj::key_imp->generate(key_id, key_type, user_id, key_len);
}

void mysql_key_iterator_init(void **key_iterator) {
  keyring_xaj::key_imp->iterator_init(key_iterator);
}

void mysql_key_iterator_deinit(void *key_iterator) {
  keyring_xaj::key_imp->iterator_deinit(key_iterator);
}

bool mysql_key_iterator_get_key(void *key_iterator, char *key_id,
                                char *user_id) {
  return keyring_xaj::key_imp->iterator_get_key(key_iterator, key_id, user_id);
}

// The initialiser is positional and follows st_mysql_keyring's order, with store before fetch, so
// the entries must not be reordered.
st_mysql_keyring keyring_descriptor = {
    MYSQL_KEYRING_INTERFACE_VERSION, mysql_key_store,
    mysql_key_fetch,                 mysql_key_remove,
    mysql_key_generate,              mysql_key_iterator_init,
    mysql_key_iterator_deinit,       mysql_key_iterator_get_key};

// READONLY lets the value be set only at startup. MEMALLOC has the host copy the string into
// memory it manages.
const int kStrVarFlags =
    PLUGIN_VAR_STR | PLUGIN_VAR_READONLY | PLUGIN_VAR_MEMALLOC;

// init_key_id_mgr uses this value as the id file's directory whenever it is non-empty, and the
// host's data home otherwise.
sysvar_str_t sysvar_key_id_file_dir = {
    {kStrVarFlags, "key_id_file_dir",
     "The path to the master key id file direction", check_key_id_file,
     nullptr},
    &keyring_xaj_dir,
    "__##keyring_xaj##__"};

sysvar_str_t sysvar_kms_agent_cmd = {
    {kStrVarFlags, "kms_agent_cmd", "KMS agent command line", nullptr, nullptr},
    &kms_agent_cmd,
    "/home/mysql/kms_agent"};

// Default 10, range 1 to 2147483647. OPCMDARG makes the option's argument optional on the command
// line.
sysvar_int_t sysvar_command_timeout_sec = {
    {PLUGIN_VAR_INT | PLUGIN_VAR_OPCMDARG, "command_timeout_sec",
     "KMS agent command execution timeout", nullptr, nullptr},
    &cmd_timeout_sec,
    10,
    1,
    2147483647,
    0};

// Unsigned, default 10, range 0 to 2147483647.
sysvar_uint_t sysvar_kms_agent_port = {
    {PLUGIN_VAR_INT | PLUGIN_VAR_UNSIGNED | PLUGIN_VAR_OPCMDARG,
     "kms_agent_port", "KMS agent port number to pass", nullptr, nullptr},
    &kms_agent_port_para,
    10,
    0,
    2147483647,
    0};

// The host reads entries until it reaches the nullptr terminator.
SYS_VAR *keyring_xaj_system_variables[] = {
    &sysvar_key_id_file_dir, &sysvar_kms_agent_cmd,
    &sysvar_command_timeout_sec, &sysvar_kms_agent_port, nullptr};

// Names looked up in the registry by acquire_host_services.
const char kServiceLog[] = "log_builtins.mysql_server";
const char kServiceLogString[] = "log_builtins_string.mysql_server";

// Works with any subset of the services held, which lets acquire_host_services call it to undo a
// partial acquisition.
void release_host_services() {
  const s_mysql_registry *registry = reg_srv;
  if (registry != nullptr) {
    if (log_bi != nullptr)
      registry->release(reinterpret_cast<my_h_service>(
          const_cast<s_mysql_log_builtins *>(log_bi)));
    if (log_bs != nullptr)
      registry->release(reinterpret_cast<my_h_service>(
          const_cast<s_mysql_log_builtins_string *>(log_bs)));
  }
  // The pointers are cleared even when no registry was held, so a second call does nothing.
  log_bi = nullptr;
  log_bs = nullptr;
  if (registry != nullptr && plugin_registry_service != nullptr)
    plugin_registry_service->mysql_plugin_registry_release(registry);
  reg_srv = nullptr;
}

// Takes the registry and the two log services. True on failure, with
// nothing held.
bool acquire_host_services() {
  if (plugin_registry_service == nullptr) return true;
  reg_srv = plugin_registry_service->mysql_plugin_registry_acquire();
  if (reg_srv == nullptr) return true;

  my_h_service log_service = nullptr;
  my_h_service string_service = nullptr;
  bool failed = reg_srv->acquire(kServiceLog, &log_service) != 0;
  // The second service is only requested when the first was granted.
  if (!failed) failed = reg_srv->acquire(kServiceLogString, &string_service) != 0;
  if (failed) {
    // The log service is still only in a local and not yet in log_bi, so release_host_services
    // would not see it. It is returned here directly.
    if (log_service != nullptr) reg_srv->release(log_service);
    release_host_services();
    return true;
  }
  // Both pointers are published only after both acquisitions succeeded.
  log_bi = reinterpret_cast<const s_mysql_log_builtins *>(log_service);
  log_bs = reinterpret_cast<const s_mysql_log_builtins_string *>(string_service);
  return false;
}

const keyring_xaj::Host_services kHostServices = {acquire_host_services,
                                                  release_host_services};

}  // namespace

// val_str fills buffer and updates length. The lock is held exclusively before logging, because
// the log services are released under that lock.
int check_key_id_file(MYSQL_THD, SYS_VAR *, void *, st_mysql_value *value) {
  char buffer[513];
  int length = sizeof(buffer);
  const char *text = value->val_str(value, buffer, &length);
  keyring_xaj::Lock_helper lock(&LOCK_keyring_xaj, true);
  if (text == nullptr || text[0] == '\0' || length == 0) {
    keyring_xaj::Logger::log(ERROR_LEVEL, ER_KEYRING_KEY_ID_DIR_REFUSED);
    return 1;
  }
  return 0;
}

int keyring_xaj_init(MYSQL_PLUGIN) {
  // Turns the internal result, true on failure, into the host's 1 or 0.
  return keyring_xaj::keyring_xaj_init(kHostServices) ? 1 : 0;
}

int keyring_xaj_deinit(MYSQL_PLUGIN) {
  return keyring_xaj::keyring_xaj_deinit(kHostServices);
}

extern "C" {
// The host reads these exported symbols on load. They give the interface version, the record size
// and the declaration array, which ends with an all-zero record.
KEYRING_EXPORT int _mysql_plugin_interface_version_ =
    MYSQL_PLUGIN_INTERFACE_VERSION;
KEYRING_EXPORT int _mysql_sizeof_struct_st_plugin_ = sizeof(st_mysql_plugin);
KEYRING_EXPORT st_mysql_plugin _mysql_plugin_declarations_[] = {
    {MYSQL_KEYRING_PLUGIN, &keyring_descriptor, "keyring_xaj",
     "keyring_xaj developers", "fetch authentication data from KMS",
     PLUGIN_LICENSE_GPL, keyring_xaj_init, nullptr, keyring_xaj_deinit, 0x0100,
     nullptr, keyring_xaj_system_variables, nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0,
     nullptr, nullptr, nullptr, 0}};
}

// Stops the build if the record layout ever differs from the size the host expects.
static_assert(sizeof(st_mysql_plugin) == 112,
              "the host reads declaration records of 112 bytes");
