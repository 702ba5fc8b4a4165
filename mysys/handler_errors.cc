/*
 * Defines the message texts for storage-handler error numbers HA_ERR_FIRST through HA_ERR_LAST as
 * one array. The array's length comes from those two macros, so the number of texts and the range
 * of numbers must change together. A number's text sits at its offset from HA_ERR_FIRST, which
 * makes position the only link between a number and its text. The trailing comments name the
 * number each position stands for.
 */
#include "mysys/handler_errors.h"

// The size is HA_ERR_LAST - HA_ERR_FIRST + 1, so the range 120 through 209 gives 90 entries, one
// per number; error 126 is at index 126 - 120 = 6, 'Index file is crashed'. Raising HA_ERR_LAST
// without adding a text leaves the extra trailing elements as null pointers by aggregate
// initialisation, while giving more texts than the size fails to compile. A new number is added by
// raising HA_ERR_LAST and appending its text at the end; inserting one in the middle shifts every
// later text onto the wrong number.
const char *handler_error_messages[HA_ERR_LAST - HA_ERR_FIRST + 1] = {
    "Didn't find key on read or update",  // 120
    "Duplicate key on write or update",  // 121
    "Internal (unspecified) error in handler",  // 122
    "Someone has changed the row since it was read (while the table was locked to prevent it)",  // 123
    "Wrong index given to function",  // 124
    "Transaction has been rolled back",  // 125
    "Index file is crashed",  // 126
    "Record file is crashed",  // 127
    "Out of memory in engine",  // 128
    "Undefined handler error 129",  // 129
    "Incorrect file format",  // 130
    "Command not supported by database",  // 131
    "Old database file",  // 132
    "No record read before update",  // 133
    "Record was already deleted (or record file crashed)",  // 134
    "No more room in record file",  // 135
    "No more room in index file",  // 136
    "No more records (read after end of file)",  // 137
    "Unsupported extension used for table",  // 138
    "Too big row",  // 139
    "Wrong create options",  // 140
    "Duplicate unique key or constraint on write or update",  // 141
    "Unknown character set used in table",  // 142
    "Conflicting table definitions in sub-tables of MERGE table",  // 143
    "Table is crashed and last repair failed",  // 144
    "Table was marked as crashed and should be repaired",  // 145
    "Lock timed out; Retry transaction",  // 146
    "Lock table is full;  Restart program with a larger locktable",  // 147
    "Updates are not allowed under a read only transactions",  // 148
    "Lock deadlock; Retry transaction",  // 149
    "Foreign key constraint is incorrectly formed",  // 150
    "Cannot add a child row",  // 151
    "Cannot delete a parent row",  // 152
    "No savepoint with that name",  // 153
    "Non unique key block size",  // 154
    "The table does not exist in engine",  // 155
    "The table already existed in storage engine",  // 156
    "Could not connect to storage engine",  // 157
    "Unexpected null pointer found when using spatial index",  // 158
    "The table changed in storage engine",  // 159
    "There's no partition in table for the given value",  // 160
    "Row-based binlogging of row failed",  // 161
    "Index needed in foreign key constraint",  // 162
    "Upholding foreign key constraints would lead to a duplicate key error in some other table",  // 163
    "Table needs to be upgraded before it can be used",  // 164
    "Table is read only",  // 165
    "Failed to get next auto increment value",  // 166
    "Failed to set row auto increment value",  // 167
    "Unknown (generic) error from engine",  // 168
    "Record is the same",  // 169
    "It is not possible to log this statement",  // 170
    "The event was corrupt, leading to illegal data being read",  // 171
    "The table is of a new format not supported by this version",  // 172
    "The event could not be processed no other hanlder error happened",  // 173
    "Got a fatal error during initialization of handler",  // 174
    "File too short; Expected more data in file",  // 175
    "Read page with wrong checksum",  // 176
    "Too many active concurrent transactions",  // 177
    "Record not matching the given partition set",  // 178
    "Index column length exceeds limit",  // 179
    "Index corrupted",  // 180
    "Undo record too big",  // 181
    "Invalid InnoDB FTS Doc ID",  // 182
    "Table is being used in foreign key check",  // 183
    "Tablespace already exists",  // 184
    "Too many columns",  // 185
    "Row in wrong partition",  // 186
    "InnoDB is in read only mode",  // 187
    "FTS query exceeds result cache memory limit",  // 188
    "Temporary file write failure",  // 189
    "Operation not allowed when innodb_force_recovery > 0",  // 190
    "Too many words in a FTS phrase or proximity search",  // 191
    "Foreign key cascade delete/update exceeds max depth",  // 192
    "Required Create option missing",  // 193
    "Out of memory in storage engine",  // 194
    "Table corrupted",  // 195
    "Query interrupted",  // 196
    "Tablespace cannot be accessed",  // 197
    "Tablespace is not empty",  // 198
    "Incorrect file name",  // 199
    "Operation is not allowed",  // 200
    "Compute generate value failed",  // 201
    "Row format changed in storage engine",  // 202
    "Do not wait for lock",  // 203
    "No more room in disk",  // 204
    "No session temporary tablespace available",  // 205
    "Invalid table name",  // 206
    "Path is too long for the OS",  // 207
    "Histogram sampling initialization failed",  // 208
    "Too many nested sub-expressions in a full-text search",  // 209
};
