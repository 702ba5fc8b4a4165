#ifndef KEYRING_XAJ_HOST_INTERFACE_PLUGIN_H
#define KEYRING_XAJ_HOST_INTERFACE_PLUGIN_H

// The declaration records a MySQL 8.0 host reads from a plug-in's shared
// object, and the system-variable records it fills before calling init.

// Interface version of the declaration record; the host refuses objects
// whose major byte differs from its own.
#define MYSQL_PLUGIN_INTERFACE_VERSION 0x010b

#define MYSQL_KEYRING_PLUGIN 10
#define PLUGIN_LICENSE_GPL 1

typedef void *MYSQL_PLUGIN;
struct THD;
typedef THD *MYSQL_THD;
struct SHOW_VAR;

// Flag bits of a system-variable record.
#define PLUGIN_VAR_INT 0x0002
#define PLUGIN_VAR_STR 0x0005
#define PLUGIN_VAR_TYPEMASK 0x007f
#define PLUGIN_VAR_UNSIGNED 0x0080
#define PLUGIN_VAR_READONLY 0x0200
#define PLUGIN_VAR_OPCMDARG 0x2000
#define PLUGIN_VAR_MEMALLOC 0x8000

// The value the host proposes for a variable, handed to its check function.
struct st_mysql_value {
  // The value as text: a pointer into buffer (at most *length bytes) or to
  // the host's own storage, with its length in *length; null for NULL.
  const char *(*val_str)(st_mysql_value *self, char *buffer, int *length);
};

struct SYS_VAR;
// 0 accepts the value (and may store the converted form in save), 1 rejects.
typedef int (*mysql_var_check_func)(MYSQL_THD thd, SYS_VAR *var, void *save,
                                    st_mysql_value *value);
typedef void (*mysql_var_update_func)(MYSQL_THD thd, SYS_VAR *var,
                                      void *var_ptr, const void *save);

// Common head of every system-variable record; flags say which record it is.
struct SYS_VAR {
  int flags;
  const char *name;
  const char *comment;
  mysql_var_check_func check;
  mysql_var_update_func update;
};

// PLUGIN_VAR_STR: *value points to text owned by the host (PLUGIN_VAR_MEMALLOC).
struct sysvar_str_t : SYS_VAR {
  char **value;
  const char *def_val;
};

// PLUGIN_VAR_INT, signed or (PLUGIN_VAR_UNSIGNED) unsigned.
struct sysvar_int_t : SYS_VAR {
  int *value;
  int def_val;
  int min_val;
  int max_val;
  int blk_sz;
};

struct sysvar_uint_t : SYS_VAR {
  unsigned int *value;
  unsigned int def_val;
  unsigned int min_val;
  unsigned int max_val;
  unsigned int blk_sz;
};

struct st_mysql_plugin {
  int type;
  void *info;
  const char *name;
  const char *author;
  const char *descr;
  int license;
  int (*init)(MYSQL_PLUGIN);
  int (*check_uninstall)(MYSQL_PLUGIN);
  int (*deinit)(MYSQL_PLUGIN);
  unsigned int version;
  SHOW_VAR *status_vars;
  SYS_VAR **system_vars;
  void *__reserved1;
  unsigned long flags;
};

#endif  // KEYRING_XAJ_HOST_INTERFACE_PLUGIN_H
