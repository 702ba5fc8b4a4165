/*
 * Plugin_loader opens a plug-in's shared object, reads its declaration symbols, checks the
 * interface version and struct size, and writes the fake host's memory and registry services into
 * the pointers the object exports. Every failure returns true, leaves the reason in m_error and
 * unloads. After a successful load, set_string and set_int write system variables found through
 * the declaration's system_vars list. Unload runs deinit only if init succeeded, and the
 * destructor unloads.
 */
#include "tests/plugin/plugin_loader.h"

#include <dlfcn.h>

#include "plugin/keyring_xaj/host_interface/memory_service.h"
#include "plugin/keyring_xaj/host_interface/service_registry.h"
#include "tests/plugin/fake_host.h"

namespace fake_host {

Plugin_loader::~Plugin_loader() { unload(); }

bool Plugin_loader::load(const std::string &path) {
  // RTLD_NOW resolves every symbol at open time, so an unresolved reference fails here instead of
  // at a later call. RTLD_LOCAL keeps the object's symbols out of later global lookups.
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (m_handle == nullptr) {
    const char *why = dlerror();
    m_error = why != nullptr ? why : "dlopen failed";
    return true;
  }
  auto *version = static_cast<int *>(dlsym(m_handle, "_mysql_plugin_interface_version_"));
  auto *size = static_cast<int *>(dlsym(m_handle, "_mysql_sizeof_struct_st_plugin_"));
  auto *decl = static_cast<st_mysql_plugin *>(dlsym(m_handle, "_mysql_plugin_declarations_"));
  auto **malloc_ptr = static_cast<mysql_malloc_service_st **>(dlsym(m_handle, "mysql_malloc_service"));
  auto **registry_ptr = static_cast<plugin_registry_service_st **>(dlsym(m_handle, "plugin_registry_service"));
  if (version == nullptr || size == nullptr || decl == nullptr ||
      malloc_ptr == nullptr || registry_ptr == nullptr) {
    m_error = "a declaration symbol is missing";
    unload();
    return true;
  }
  m_interface_version = *version;
  m_sizeof_plugin = *size;
  // Only the bits above the low eight must match: for example, 0x0105 and 0x0100 both shift to
  // 0x01 and pass. The struct size must match exactly.
  if ((m_interface_version >> 8) != (MYSQL_PLUGIN_INTERFACE_VERSION >> 8) ||
      m_sizeof_plugin != static_cast<int>(sizeof(st_mysql_plugin))) {
    m_error = "incompatible plug-in interface";
    unload();
    return true;
  }
  m_decl = decl;
  *malloc_ptr = memory_service();
  *registry_ptr = registry_service();
  return false;
}

void Plugin_loader::unload() {
  if (m_initialized) deinit();
  if (m_handle != nullptr) dlclose(m_handle);
  m_handle = nullptr;
  m_decl = nullptr;
}

const st_mysql_keyring *Plugin_loader::keyring() const {
  return static_cast<const st_mysql_keyring *>(m_decl->info);
}

SYS_VAR *Plugin_loader::variable(const std::string &name) const {
  for (SYS_VAR **var = m_decl->system_vars; *var != nullptr; var++)
    if (name == (*var)->name) return *var;
  return nullptr;
}

bool Plugin_loader::set_string(const std::string &name, const char *value) {
  SYS_VAR *var = variable(name);
  if (var == nullptr || (var->flags & PLUGIN_VAR_TYPEMASK) != PLUGIN_VAR_STR)
    return true;
  char *stored = nullptr;
  if (value != nullptr) {
    // A std::list never moves its elements, so each stored string's buffer, which the variable
    // points into, stays put when later values are added. A null value stores a null pointer and
    // keeps no copy.
    m_strings.emplace_back(value);
    stored = &m_strings.back()[0];
  }
  *static_cast<sysvar_str_t *>(var)->value = stored;
  return false;
}

bool Plugin_loader::set_int(const std::string &name, long long value) {
  SYS_VAR *var = variable(name);
  if (var == nullptr || (var->flags & PLUGIN_VAR_TYPEMASK) != PLUGIN_VAR_INT)
    return true;
  if (var->flags & PLUGIN_VAR_UNSIGNED) {
    auto *v = static_cast<sysvar_uint_t *>(var);
    // A value outside the variable's own min_val..max_val is refused with true, and the variable
    // is left unchanged.
    if (value < v->min_val || value > v->max_val) return true;
    *v->value = static_cast<unsigned>(value);
  } else {
    auto *v = static_cast<sysvar_int_t *>(var);
    if (value < v->min_val || value > v->max_val) return true;
    *v->value = static_cast<int>(value);
  }
  return false;
}

int Plugin_loader::init() {
  int rc = m_decl->init(nullptr);
  // Only a zero return marks the plug-in as initialized, so unload never runs deinit after a
  // failed init.
  if (rc == 0) m_initialized = true;
  return rc;
}

int Plugin_loader::deinit() {
  // The flag is cleared before the call, so a later unload does not run deinit a second time.
  m_initialized = false;
  return m_decl->deinit(nullptr);
}

}  // namespace fake_host
