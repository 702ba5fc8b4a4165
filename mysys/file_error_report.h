#ifndef MYSYS_FILE_ERROR_REPORT_H
#define MYSYS_FILE_ERROR_REPORT_H

// How the file layer reports a failure: message nr with the file's name,
// my_errno() and its text.

// Reports message nr (whose format is "...'%s' ... %d - %s") for name.
void report_file_error(int nr, const char *name);
// Reports message nr (whose format is "... %d - %s") without a name.
void report_errno_error(int nr);

#endif  // MYSYS_FILE_ERROR_REPORT_H
