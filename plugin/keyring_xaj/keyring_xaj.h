#ifndef KEYRING_XAJ_H
#define KEYRING_XAJ_H

#include "plugin/keyring_xaj/host_interface/plugin.h"

// Called by the host once when it loads the plug-in: 0 on success, 1 when
// the host's log services are missing or the keyring cannot start (nothing
// stays acquired then).
int keyring_xaj_init(MYSQL_PLUGIN plugin_info);
// Stops the keyring and returns every host service; always 0.
int keyring_xaj_deinit(MYSQL_PLUGIN plugin_info);
// Check function of key_id_file_dir: 0 accepts, 1 rejects a null or empty
// value.
int check_key_id_file(MYSQL_THD thd, SYS_VAR *var, void *save,
                      st_mysql_value *value);

#endif  // KEYRING_XAJ_H
