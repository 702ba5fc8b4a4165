#ifndef CLIENT_COMPLETE_EVENT_SEARCH_H
#define CLIENT_COMPLETE_EVENT_SEARCH_H

// Looking for a whole event in bytes that the reader could not get to: the
// bytes behind an event header whose length may be damaged.

#include "my_inttypes.h"

// Whether bytes `from` to `file_size` of the file open on `fd` hold a
// complete event, or could not be read (either way the bytes must be kept).
// With `checksummed`, a complete event is one whose length stays within the
// file and whose CRC-32 matches; without, one that starts a chain of
// plausible headers (known type, length of at least a header) ending at the
// end of the file or where only zeros remain. Reads the bytes at most twice
// and checks each checksum once: the work grows linearly with the bytes.
bool holds_complete_event(File fd, my_off_t from, my_off_t file_size,
                          bool checksummed);

#endif  // CLIENT_COMPLETE_EVENT_SEARCH_H
