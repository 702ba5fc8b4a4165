#ifndef CLIENT_TRUNCATE_BINLOG_H
#define CLIENT_TRUNCATE_BINLOG_H

// The per-file routine of trimwell: reads one binary log, cuts it as the
// active mode asks and appends a Rotate event. Returns 0 (OK_CONTINUE) or
// 1 (ERROR_STOP), having reported any failure itself.
int truncate_binlog(const char *filename);

#endif  // CLIENT_TRUNCATE_BINLOG_H
