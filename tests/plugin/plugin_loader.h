#ifndef TESTS_PLUGIN_PLUGIN_LOADER_H
#define TESTS_PLUGIN_PLUGIN_LOADER_H

// Loads a keyring plug-in's shared object the way the server does: dlopen,
// read the declaration symbols, fill the service pointers it exports, set
// its system variables, then call init.

#include <list>
#include <string>

#include "plugin/keyring_xaj/host_interface/plugin.h"
#include "plugin/keyring_xaj/host_interface/plugin_keyring.h"

namespace fake_host {

class Plugin_loader {
 public:
  Plugin_loader() = default;
  ~Plugin_loader();
  Plugin_loader(const Plugin_loader &) = delete;
  Plugin_loader &operator=(const Plugin_loader &) = delete;

  // True on failure, with the reason in error().
  bool load(const std::string &path);
  // deinit when init succeeded, then dlclose.
  void unload();
  const std::string &error() const { return m_error; }

  const st_mysql_plugin *declaration() const { return m_decl; }
  const st_mysql_keyring *keyring() const;
  int interface_version() const { return m_interface_version; }
  int sizeof_plugin() const { return m_sizeof_plugin; }

  SYS_VAR *variable(const std::string &name) const;
  // Host-owned copies, as a server gives a PLUGIN_VAR_MEMALLOC variable.
  bool set_string(const std::string &name, const char *value);
  bool set_int(const std::string &name, long long value);

  int init();
  int deinit();

 private:
  void *m_handle = nullptr;
  const st_mysql_plugin *m_decl = nullptr;
  int m_interface_version = 0;
  int m_sizeof_plugin = 0;
  bool m_initialized = false;
  std::list<std::string> m_strings;
  std::string m_error;
};

}  // namespace fake_host

#endif  // TESTS_PLUGIN_PLUGIN_LOADER_H
