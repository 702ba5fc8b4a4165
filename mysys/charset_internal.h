#ifndef MYSYS_CHARSET_INTERNAL_H
#define MYSYS_CHARSET_INTERNAL_H

// What the registry's files share: registration of compiled records, the
// name maps and the reader of definition files.

#include "m_ctype.h"
#include "my_inttypes.h"

// Registers every compiled collation (mysys/charset_compiled.cc).
void init_compiled_charsets(myf flags);
// Maps the record's collation name, and its set name by its PRIMARY and
// BINSORT flags, to its id; a later registration of a key replaces the
// earlier one.
void map_collation_names(CHARSET_INFO *cs);
// get_collation_number without starting the registry: the index file is
// read while the registry starts.
uint collation_number_of(const char *collation_name);
// A slot of all_charsets, read and written whole while other threads look
// records up.
CHARSET_INFO *charset_slot(uint cs_number);
void set_charset_slot(uint cs_number, CHARSET_INFO *cs);
// Reads and parses one definition file; true on failure (reported as the
// flags ask, parse errors always).
bool my_read_charset_file(MY_CHARSET_LOADER *loader, const char *filename,
                          myf flags);

#endif  // MYSYS_CHARSET_INTERNAL_H
