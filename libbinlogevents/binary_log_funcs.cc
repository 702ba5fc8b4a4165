/*
 * Computes how many bytes a column value takes in a row event, and a column's largest display
 * length, from its type code and the 16-bit metadata of the table map. calc_field_size returns a
 * constant for fixed-width types and defers to the packed-temporal and decimal helpers for those
 * forms. For variable-length types it reads the length prefix at master_data and adds the prefix
 * size. For CHAR columns it first asks max_display_length_for_field whether the prefix is 1 or 2
 * bytes. Types with no stored form yield NO_SIZE.
 */
#include "libbinlogevents/binary_log_funcs.h"

#include "my_byteorder.h"

namespace {

// Bytes needed for 0-8 leftover decimal digits.
const int dig2bytes[10] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
constexpr int DIG_PER_DEC1 = 9;
constexpr int DEC1_BYTES = 4;
constexpr uint32_t NO_SIZE = 0xFFFFFFFFu;

}  // namespace

unsigned int my_time_binary_length(unsigned int dec) {
  // Two fractional digits share a byte: dec 3 gives 3 + 2 = 5 bytes, dec 6 gives 3 + 3 = 6.
  return 3 + (dec + 1) / 2;
}

unsigned int my_datetime_binary_length(unsigned int dec) {
  return 5 + (dec + 1) / 2;
}

unsigned int my_timestamp_binary_length(unsigned int dec) {
  return 4 + (dec + 1) / 2;
}

// Whole groups of nine digits take 4 bytes each, and the leftover digits of each side take
// dig2bytes bytes. For DECIMAL(14,4): intg 10 is one group plus 1 digit, so 4 + 1; the scale of 4
// is no full group plus 4 digits, so 2 more. The total is 7.
int decimal_binary_size(int precision, int scale) {
  int intg = precision - scale;
  int intg0 = intg / DIG_PER_DEC1;
  int frac0 = scale / DIG_PER_DEC1;
  int intg0x = intg - intg0 * DIG_PER_DEC1;
  int frac0x = scale - frac0 * DIG_PER_DEC1;
  // A scale above the precision in corrupt metadata must not index outside
  // the table.
  if (intg0x < 0 || frac0x < 0) return 0;
  return intg0 * DEC1_BYTES + dig2bytes[intg0x] + frac0 * DEC1_BYTES +
         dig2bytes[frac0x];
}

unsigned int max_display_length_for_field(enum_field_types sql_type,
                                          unsigned int metadata) {
  switch (sql_type) {
    case MYSQL_TYPE_NEWDECIMAL:
      // The high byte of the metadata holds the precision.
      return metadata >> 8;
    case MYSQL_TYPE_FLOAT:
      return 12;
    case MYSQL_TYPE_DOUBLE:
      return 22;
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_ENUM:
      return metadata & 0x00ff;
    case MYSQL_TYPE_STRING: {
      unsigned char type = (unsigned char)(metadata >> 8);
      if (type == MYSQL_TYPE_SET || type == MYSQL_TYPE_ENUM)
        return metadata & 0xff;
      // Lengths above 255 keep their two high bits, inverted, in the type
      // byte.
      return (((metadata >> 4) & 0x300) ^ 0x300) + (metadata & 0x00ff);
    }
    case MYSQL_TYPE_YEAR:
    case MYSQL_TYPE_TINY:
      return 4;
    case MYSQL_TYPE_SHORT:
      return 6;
    case MYSQL_TYPE_INT24:
      return 9;
    case MYSQL_TYPE_LONG:
      return 11;
    case MYSQL_TYPE_LONGLONG:
      return 20;
    case MYSQL_TYPE_NULL:
      return 0;
    case MYSQL_TYPE_NEWDATE:
      return 3;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2:
      return 3;
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_TIMESTAMP2:
      return 4;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_DATETIME2:
      return 8;
    case MYSQL_TYPE_BIT:
      // The high byte counts whole bytes and the low byte counts extra bits: 0x0203 gives 8 * 2 +
      // 3 = 19.
      return 8 * (metadata >> 8U) + (metadata & 0x00ff);
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
      return metadata;
    case MYSQL_TYPE_TINY_BLOB:
      return 255;
    case MYSQL_TYPE_MEDIUM_BLOB:
      return 16777215;
    case MYSQL_TYPE_BLOB: {
      // 2^(8 * metadata) - 1 in 32 bits.
      unsigned int bits = 8 * metadata;
      // Here the metadata is the number of length bytes: 2 gives 65535. At 4 the shift would reach
      // 32 bits, which C++ leaves undefined, so that case is capped at all ones.
      return bits >= 32 ? 0xFFFFFFFFu : (1U << bits) - 1;
    }
    default:
      return NO_SIZE;
  }
}

uint32_t calc_field_size(unsigned char col, const unsigned char *master_data,
                         unsigned int metadata) {
  switch (col) {
    case MYSQL_TYPE_NEWDECIMAL:
      return (uint32_t)decimal_binary_size(metadata >> 8, metadata & 0xff);
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
      return metadata;
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_STRING: {
      unsigned char type = (unsigned char)(metadata >> 8U);
      if (type == MYSQL_TYPE_SET || type == MYSQL_TYPE_ENUM)
        return metadata & 0x00ff;
      // A CHAR longer than 255 has a 2-byte length prefix, otherwise a 1-byte one; the size counts
      // the prefix and the data.
      if (max_display_length_for_field(MYSQL_TYPE_STRING, metadata) > 255)
        return (uint32_t)uint2korr(master_data) + 2;
      return (uint32_t)*master_data + 1;
    }
    case MYSQL_TYPE_YEAR:
    case MYSQL_TYPE_TINY:
      return 1;
    case MYSQL_TYPE_SHORT:
      return 2;
    case MYSQL_TYPE_INT24:
      return 3;
    case MYSQL_TYPE_LONG:
      return 4;
    case MYSQL_TYPE_LONGLONG:
      return 8;
    case MYSQL_TYPE_NULL:
      return 0;
    case MYSQL_TYPE_NEWDATE:
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_TIME:
      return 3;
    case MYSQL_TYPE_TIME2:
      return my_time_binary_length(metadata);
    case MYSQL_TYPE_TIMESTAMP:
      return 4;
    case MYSQL_TYPE_TIMESTAMP2:
      return my_timestamp_binary_length(metadata);
    case MYSQL_TYPE_DATETIME:
      return 8;
    case MYSQL_TYPE_DATETIME2:
      return my_datetime_binary_length(metadata);
    case MYSQL_TYPE_BIT: {
      unsigned int from_len = metadata >> 8U;
      unsigned int from_bit_len = metadata & 0x00ff;
      // For BIT metadata 0x0203 this gives 2 whole bytes plus 1 for the 3 spare bits, so 3.
      return from_len + (from_bit_len > 0 ? 1 : 0);
    }
    case MYSQL_TYPE_VARCHAR:
      // Here the metadata is the declared maximum length, which decides whether the prefix is 1 or
      // 2 bytes.
      if (metadata > 255) return (uint32_t)uint2korr(master_data) + 2;
      return (uint32_t)*master_data + 1;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_JSON:
      // The metadata is the width of the length prefix (1 to 4 bytes), so metadata 3 yields the
      // 3-byte length plus 3.
      switch (metadata) {
        case 1:
          return *master_data + 1;
        case 2:
          return uint2korr(master_data) + 2;
        case 3:
          return uint3korr(master_data) + 3;
        case 4:
          // The sum wraps in 32 bits for a length near 4 GiB; callers
          // compare the size with the bytes they hold.
          return (uint32_t)(uint4korr(master_data) + 4U);
        default:
          // Any other width is returned as is.
          return metadata;
      }
    default:
      return NO_SIZE;
  }
}
