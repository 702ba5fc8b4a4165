/*
 * Holds the printf-style formats for the mysys error numbers in one table, and maps a number to
 * its format. Each text's conversions fix the order of the arguments a reporter must pass. Most
 * file messages take a name, an OS errno and that errno's text, while others take no name or other
 * values entirely. A number's position in the table is its identity, so a new message goes at the
 * end with its number; removing one would shift every later number onto the wrong text.
 */
#include "mysys_err.h"

// Indexed by number - 1. Message 8 is deliberately empty: its number is
// reported as unknown.
const char *globerrs[EE_ERROR_LAST] = {
    "Can't create/write to file '%s' (OS errno %d - %s)",  // 1
    "Error reading file '%s' (OS errno %d - %s)",  // 2
    "Error writing file '%s' (OS errno %d - %s)",  // 3
    "Error on close of '%s' (OS errno %d - %s)",  // 4
    "Out of memory (Needed %u bytes)",  // 5
    "Error on delete of '%s' (OS errno %d - %s)",  // 6
    "Error on rename of '%s' to '%s' (OS errno %d - %s)",  // 7
    "",  // 8
    "Unexpected EOF found when reading file '%s' (OS errno %d - %s)",  // 9
    "Can't lock file (OS errno %d - %s)",  // 10
    "Can't unlock file (OS errno %d - %s)",  // 11
    "Can't read dir of '%s' (OS errno %d - %s)",  // 12
    "Can't get stat of '%s' (OS errno %d - %s)",  // 13
    "Can't change size of file (OS errno %d - %s)",  // 14
    "Can't open stream from handle (OS errno %d - %s)",  // 15
    "Can't get working directory (OS errno %d - %s)",  // 16
    "Can't change dir to '%s' (OS errno %d - %s)",  // 17
    "Warning: '%s' had %d links",  // 18
    "Warning: %d files and %d streams are left open",  // 19
    "Disk is full writing '%s' (OS errno %d - %s). Waiting for someone to free space...",  // 20
    "Can't create directory '%s' (OS errno %d - %s)",  // 21
    "Character set '%s' is not a compiled character set and is not specified in the '%s' file",  // 22
    "Out of resources when opening file '%s' (OS errno %d - %s)",  // 23
    "Can't read value for symlink '%s' (Error %d - %s)",  // 24
    "Can't create symlink '%s' pointing at '%s' (Error %d - %s)",  // 25
    "Error on realpath() on '%s' (Error %d - %s)",  // 26
    "Can't sync file '%s' to disk (OS errno %d - %s)",  // 27
    "Collation '%s' is not a compiled collation and is not specified in the '%s' file",  // 28
    "File '%s' not found (OS errno %d - %s)",  // 29
    "File '%s' (fileno: %d) was not closed",  // 30
    "Cannot change ownership of the file '%s' (OS errno %d - %s)",  // 31
    "Cannot change permissions of the file '%s' (OS errno %d - %s)",  // 32
    "Cannot seek in file '%s' (OS errno %d - %s)",  // 33
    "Memory capacity exceeded (capacity %llu bytes)",  // 34
    "Disk is full writing '%s' (OS errno %d - %s). Waiting for someone to free space... Retry in %d secs. Message reprinted in %d secs.",  // 35
    "Failed to create timer (OS errno %d).",  // 36
    "Failed to delete timer (OS errno %d).",  // 37
    "Failed to create timer queue (OS errno %d).",  // 38
    "Failed to start timer notify thread.",  // 39
    "Failed to create event to interrupt timer notifier thread (OS errno %d).",  // 40
    "Failed to register timer event with queue (OS errno %d), exiting timer notifier thread.",  // 41
    "LoadLibrary(\"kernel32.dll\") failed: GetLastError returns %lu.",  // 42
    "%s.",  // 43
    "Failed to determine large page size.",  // 44
    "Error in my_thread_global_end(): %d thread(s) did not exit.",  // 45
    "Failed to create IO completion port (OS errno %d).",  // 46
    "Failed to open required defaults file: %s",  // 47
    "Fatal error in defaults handling. Program aborted!",  // 48
    "Wrong '!%s' directive in config file %s at line %d.",  // 49
    "Skipping '%s' directive as maximum include recursion level was reached in file %s at line %d.",  // 50
    "Wrong group definition in config file %s at line %d.",  // 51
    "Found option without preceding group in config file %s at line %d.",  // 52
    "%s should be readable/writable only by current user.",  // 53
    "World-writable config file '%s' is ignored.",  // 54
    "%s: Option '%s' was used, but is disabled.",  // 55
    "%s: Option '-%c' was used, but is disabled.",  // 56
    "Using a password on the command line interface can be insecure.",  // 57
    "Unknown suffix '%c' used for variable '%s' (value '%s').",  // 58
    "SSL error: %s from '%s'.",  // 59
    "SSL error: %s.",  // 60
    "%d  %s.",  // 61
    "Packets out of order (found %u, expected %u).",  // 62
    "Unknown option to protocol: %s.",  // 63
    "Failed to locate server public key '%s'.",  // 64
    "Public key is not in Privacy Enhanced Mail format: '%s'.",  // 65
    "%s.",  // 66
    "unknown variable '%s'.",  // 67
    "unknown option '--%s'.",  // 68
    "%s: unknown option '-%c'.",  // 69
    "%s: option '--%s' cannot take an argument.",  // 70
    "%s: option '--%s' requires an argument.",  // 71
    "%s: option '-%c' requires an argument.",  // 72
    "%s: ignoring option '--%s' due to invalid value '%s'.",  // 73
    "%s: Empty value for '%s' specified.",  // 74
    "%s: Maximum value of '%s' cannot be set.",  // 75
    "option '%s': boolean value '%s' was not recognized. Set to OFF.",  // 76
    "%s: Error while setting value '%s' to '%s'.",  // 77
    "Incorrect integer value: '%s'.",  // 78
    "Incorrect unsigned integer value: '%s'.",  // 79
    "option '%s': signed value %s adjusted to %s.",  // 80
    "option '%s': unsigned value %s adjusted to %s.",  // 81
    "option '%s': value %s adjusted to %s.",  // 82
    "option '%s': value %g adjusted to %g.",  // 83
    "Invalid decimal value for option '%s'.",  // 84
    "%s.",  // 85
    "Failed to reset before a primary ignorable character %s.",  // 86
    "Failed to reset before a tertiary ignorable character %s.",  // 87
    "Shift character out of range: %s.",  // 88
    "Reset character out of range: %s.",  // 89
    "Unknown LDML tag: '%.*s'.",  // 90
    "Failed to reset before a secondary ignorable character %s.",  // 91
    "Stopped processing the '%s' directive in file %s at line %d.",  // 92
    "pthread_kill(thread_id:%lu, signal:%s) returned '%s'.",  // 93
};

// Returns the format for error number nr, or nullptr when nr lies outside EE_ERROR_FIRST to
// EE_ERROR_LAST. The result points into the static table, so callers must not free or change it.
const char *get_global_errmsg(int nr) {
  // Both bounds are inclusive, so EE_ERROR_LAST itself is accepted. Any number below
  // EE_ERROR_FIRST, including zero and negative values, yields nullptr.
  if (nr < EE_ERROR_FIRST || nr > EE_ERROR_LAST) return nullptr;
  // An in-range number indexes the table directly: if EE_ERROR_FIRST is 1, number 2 reads index 1,
  // the 'Error reading file' format. Message 8 yields an empty string rather than nullptr, so a
  // caller that treats only nullptr as unknown must also check for empty text.
  return globerrs[nr - EE_ERROR_FIRST];
}
