#ifndef SQL_LOG_EVENT_PRINT_VALUE_H
#define SQL_LOG_EVENT_PRINT_VALUE_H

// The readable form of one column value of a row image, as the verbose row
// printout shows it, and the partial JSON updates of a JSON column.

#include <cstddef>

#include "my_inttypes.h"
#include "my_io_cache.h"

class Json_wrapper;
class String;

// Writes the value of column type `type` with metadata `meta` stored at
// `ptr` (null for a NULL value) and fills `typestr` with the type's name.
// The value never reads beyond `length` bytes: the caller has found them
// inside the event. Returns the bytes consumed (nonzero for a NULL), or 0
// after writing an error text when the value cannot be printed.
size_t log_event_print_value(IO_CACHE *file, const uchar *ptr, uint type,
                             uint meta, char *typestr, size_t typestr_length,
                             const char *col_name, bool is_partial,
                             size_t length);

// Writes the partial JSON diffs of `length` bytes at `data` as nested
// JSON_REPLACE, JSON_INSERT, JSON_ARRAY_INSERT and JSON_REMOVE calls on
// `col_name`. Returns null, or the step that failed.
const char *print_json_diff(IO_CACHE *out, const uchar *data, size_t length,
                            const char *col_name);

// The compact text of `wrapper`, built in `buffer`: quoted when `whole`,
// else as an SQL value of its JSON type. True when no text could be made.
bool json_wrapper_to_string(IO_CACHE *out, String *buffer,
                            const Json_wrapper &wrapper, bool whole);

#endif  // SQL_LOG_EVENT_PRINT_VALUE_H
