#ifndef LIBBINLOGEVENTS_BINARY_LOG_FUNCS_H
#define LIBBINLOGEVENTS_BINARY_LOG_FUNCS_H

// Sizes of column values as row events store them back to back: a reader
// finds where a value ends from its type and the metadata of the table map.

#include <cstdint>

#include "field_types.h"

// Bytes of the packed TIME2, DATETIME2 and TIMESTAMP2 forms with `dec`
// fractional digits (0-6).
unsigned int my_time_binary_length(unsigned int dec);
unsigned int my_datetime_binary_length(unsigned int dec);
unsigned int my_timestamp_binary_length(unsigned int dec);

// Bytes of the binary DECIMAL(precision, scale) form.
int decimal_binary_size(int precision, int scale);

// Bytes of the value of type `col` that starts at `master_data`; all ones
// for a type without a stored form. Variable-length types read their length
// prefix from `master_data`, so the caller must have checked that the
// prefix (at most 4 bytes) lies in its buffer.
uint32_t calc_field_size(unsigned char col, const unsigned char *master_data,
                         unsigned int metadata);

// Largest display length of a column; all ones for an unknown type.
unsigned int max_display_length_for_field(enum_field_types sql_type,
                                          unsigned int metadata);

#endif  // LIBBINLOGEVENTS_BINARY_LOG_FUNCS_H
