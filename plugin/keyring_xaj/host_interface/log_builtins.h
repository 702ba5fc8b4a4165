#ifndef KEYRING_XAJ_HOST_INTERFACE_LOG_BUILTINS_H
#define KEYRING_XAJ_HOST_INTERFACE_LOG_BUILTINS_H

#include <cstdarg>
#include <cstddef>

// The host's structured error log: a line is a set of typed items, built
// item by item and submitted once.

enum loglevel {
  SYSTEM_LEVEL = 0,
  ERROR_LEVEL = 1,
  WARNING_LEVEL = 2,
  INFORMATION_LEVEL = 3
};

typedef unsigned long long log_item_type_mask;

enum log_item_type {
  LOG_ITEM_SQL_ERRCODE = 1 << 1,
  LOG_ITEM_SQL_ERRSYMBOL = 1 << 2,
  LOG_ITEM_SRV_SUBSYS = 1 << 8,
  LOG_ITEM_SRV_COMPONENT = 1 << 9,
  LOG_ITEM_SRC_FILE = 1 << 12,
  LOG_ITEM_SRC_LINE = 1 << 13,
  LOG_ITEM_SRC_FUNC = 1 << 14,
  LOG_ITEM_LOG_PRIO = 1 << 19,
  LOG_ITEM_LOG_MESSAGE = 1 << 20
};

struct log_line;
struct log_item_data;

struct s_mysql_log_builtins {
  // A new empty line, or null when the host cannot start one.
  log_line *(*line_init)();
  // Ends a line and releases what it owns.
  void (*line_exit)(log_line *ll);
  // Adds an item of the given type; null when the line has no room.
  log_item_data *(*line_item_set)(log_line *ll, log_item_type type);
  log_item_data *(*item_set_int)(log_item_data *item, long long value);
  // The text must outlive the line.
  log_item_data *(*item_set_cstring)(log_item_data *item, const char *text);
  // For LOG_ITEM_LOG_MESSAGE the line takes the buffer over: it must come from
  // the string service's malloc, and line_exit returns it there.
  log_item_data *(*item_set_lexstring)(log_item_data *item, const char *text,
                                       size_t length);
  // The subset of mask whose item types the line already holds.
  log_item_type_mask (*line_item_types_seen)(log_line *ll,
                                             log_item_type_mask mask);
  // The catalogue's format text of a message number, or null.
  const char *(*errmsg_by_errcode)(int errcode);
  int (*line_submit)(log_line *ll);
};

struct s_mysql_log_builtins_string {
  void *(*malloc)(size_t length);
  void (*free)(void *ptr);
  // printf-style substitution into to (at most size bytes with the
  // terminator); returns the length the full text needs.
  size_t (*substitutev)(char *to, size_t size, const char *format,
                        va_list args);
};

// Catalogued message numbers the keyring logs, with their arguments in order.
enum keyring_host_message {
  ER_CANT_CREATE_DIRECTORY_OS = 21,        // int OS errno, const char *text
  ER_KEYRING_ALLOCATION_FAILED = 10935,    // size_t size
  ER_KEYRING_PLUGIN_MESSAGE = 11197,       // const char *text
  ER_KEYRING_FILE_TRUNCATE_FAILED = 11367, // const char *name, const char *OS text
  ER_KEYRING_UNKNOWN_RUNTIME_ERROR = 11368,// int number
  ER_KEYRING_KEY_ID_DIR_REFUSED = 11369,   // no argument
  ER_KEYRING_RUNTIME_FILE_ERROR = 11370    // const char *text
};

#endif  // KEYRING_XAJ_HOST_INTERFACE_LOG_BUILTINS_H
