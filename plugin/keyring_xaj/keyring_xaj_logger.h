#ifndef KEYRING_XAJ_LOGGER_H
#define KEYRING_XAJ_LOGGER_H

#include "plugin/keyring_xaj/host_interface/log_builtins.h"
#include "plugin/keyring_xaj/host_interface/service_registry.h"

// Services held between init and deinit; null otherwise.
extern const s_mysql_registry *reg_srv;
extern const s_mysql_log_builtins *log_bi;
extern const s_mysql_log_builtins_string *log_bs;

namespace keyring_xaj {

// Every message of the plug-in becomes one line of the host's error log.
// Logging never fails towards the caller: without the host's services the
// message is dropped.
class Logger {
 public:
  // A catalogued host message; the arguments fill the catalogue's text.
  static void log(int level, int errcode, ...);
  // A free printf-style text, carried as the generic message 11197 and cut
  // to 511 characters.
  static void log(int level, const char *fmt, ...)
      __attribute__((format(printf, 2, 3)));
};

}  // namespace keyring_xaj

#endif  // KEYRING_XAJ_LOGGER_H
