#ifndef CLIENT_TRUNCATE_BINLOG_H
#define CLIENT_TRUNCATE_BINLOG_H

// The group rules the scan follows, starts_group and ends_group among them.
#include "client/transaction_groups.h"
#include "my_inttypes.h"

// The per-file routine of trimwell: reads one binary log, cuts it as the
// active mode asks and appends a Rotate event. Returns 0 (OK_CONTINUE) or
// 1 (ERROR_STOP), having reported any failure itself.
int truncate_binlog(const char *logname);

// Cuts the file open on `fd` at `pos` and appends a Rotate event there; the
// "truncated" line is printed once the cut is made. True on failure.
bool do_truncate_and_append(File fd, const char *logname, my_off_t pos);

// Writes a Rotate event naming the file's base name and `pos` at offset
// `pos` of the file; when that fails, the file open on `fd` is cut back to
// `pos`, so that it still ends on an event boundary. True on failure.
bool append_rotate_event(File fd, const char *logname, my_off_t pos);

#endif  // CLIENT_TRUNCATE_BINLOG_H
