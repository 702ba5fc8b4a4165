#ifndef MYSYS_HANDLER_ERRORS_H
#define MYSYS_HANDLER_ERRORS_H

// Storage-handler error numbers have texts of their own; my_strerror gives
// them instead of the C library's (which knows nothing of these numbers).

#define HA_ERR_FIRST 120
#define HA_ERR_LAST 209

// Indexed by number - HA_ERR_FIRST.
extern const char *handler_error_messages[HA_ERR_LAST - HA_ERR_FIRST + 1];

#endif  // MYSYS_HANDLER_ERRORS_H
