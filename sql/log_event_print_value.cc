// Column values of row images in readable form. Every renderer first
// works out how many bytes its value takes and refuses a value that would
// run past the bytes the row holds for it: the size the table definition
// gives and the renderer's own reading of type and metadata may disagree
// in a damaged event.

#include "sql/log_event_print_value.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "decimal.h"
#include "libbinlogevents/binary_log_funcs.h"
#include "field_types.h"
#include "my_byteorder.h"
#include "my_time.h"
#include "sql-common/json_binary.h"
#include "sql-common/json_wrapper.h"
#include "sql-common/sql_string.h"
#include "sql/event_print_helpers.h"

namespace {

// Fraction digits beyond microseconds exist only in damaged metadata; the
// text writers are given at most six.
constexpr uint MAX_FRACTION_DIGITS = 6;

// The C library's formatting: the cache's own printf has no floating-point
// or long long conversions.
__attribute__((format(printf, 2, 3))) void write_formatted(IO_CACHE *file,
                                                           const char *format,
                                                           ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  const int length = vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  if (length > 0)
    my_b_write(file, reinterpret_cast<const uchar *>(text),
               length < (int)sizeof(text) ? (size_t)length : sizeof(text) - 1);
}

// The error text of a value that needs more bytes than its column holds.
size_t value_too_long(IO_CACHE *file, size_t needed, size_t length) {
  write_formatted(file,
              "***Corrupted replication event was detected: field size is "
              "set to %u, but there are only %u bytes left of the event. Not "
              "printing the value***\n",
              (uint)needed, (uint)length);
  return 0;
}

size_t unknown_type(IO_CACHE *file, uint type, uint meta) {
  char hex[16];
  snprintf(hex, sizeof(hex), "%04x", meta);
  write_formatted(file, "!! Don't know how to handle column type=%d meta=%d (%s)\n",
              (int)type, (int)meta, hex);
  return 0;
}

// A little-endian length of `prefix` bytes (1 to 4).
size_t read_length(const uchar *ptr, uint prefix) {
  switch (prefix) {
    case 1: return *ptr;
    case 2: return uint2korr(ptr);
    case 3: return uint3korr(ptr);
    default: return uint4korr(ptr);
  }
}

// Bytes of a value made of a `prefix`-byte length and the data it counts;
// more than `length` when the prefix itself does not fit.
size_t prefixed_size(const uchar *ptr, uint prefix, size_t length) {
  if (length < prefix) return prefix;
  return prefix + read_length(ptr, prefix);
}

// The name the verbose comment gives the type; empty for a type that has
// no renderer.
void set_type_name(char *typestr, size_t size, uint type, uint meta,
                   uint string_length) {
  static const char *const blob_names[] = {
      "TINYBLOB/TINYTEXT", "BLOB/TEXT", "MEDIUMBLOB/MEDIUMTEXT",
      "LONGBLOB/LONGTEXT"};
  const char *fixed = nullptr;
  switch (type) {
    case MYSQL_TYPE_TINY: fixed = "TINYINT"; break;
    case MYSQL_TYPE_SHORT: fixed = "SHORTINT"; break;
    case MYSQL_TYPE_INT24: fixed = "MEDIUMINT"; break;
    case MYSQL_TYPE_LONG: fixed = "INT"; break;
    case MYSQL_TYPE_LONGLONG: fixed = "LONGINT"; break;
    case MYSQL_TYPE_FLOAT: fixed = "FLOAT"; break;
    case MYSQL_TYPE_DOUBLE: fixed = "DOUBLE"; break;
    case MYSQL_TYPE_TIMESTAMP: fixed = "TIMESTAMP"; break;
    case MYSQL_TYPE_DATETIME: fixed = "DATETIME"; break;
    case MYSQL_TYPE_TIME: fixed = "TIME"; break;
    case MYSQL_TYPE_NEWDATE: fixed = "DATE"; break;
    case MYSQL_TYPE_YEAR: fixed = "YEAR"; break;
    case MYSQL_TYPE_JSON: fixed = "JSON"; break;
    case MYSQL_TYPE_NEWDECIMAL:
      snprintf(typestr, size, "DECIMAL(%d,%d)", (int)(meta >> 8),
               (int)(meta & 0xFF));
      return;
    case MYSQL_TYPE_TIMESTAMP2:
      snprintf(typestr, size, "TIMESTAMP(%d)", (int)meta);
      return;
    case MYSQL_TYPE_DATETIME2:
      snprintf(typestr, size, "DATETIME(%d)", (int)meta);
      return;
    case MYSQL_TYPE_TIME2:
      snprintf(typestr, size, "TIME(%d)", (int)meta);
      return;
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
      snprintf(typestr, size, "VARSTRING(%d)", (int)meta);
      return;
    case MYSQL_TYPE_STRING:
      snprintf(typestr, size, "STRING(%d)", (int)string_length);
      return;
    case MYSQL_TYPE_BIT:
      snprintf(typestr, size, "BIT(%d)",
               (int)((meta >> 8) * 8 + (meta & 0xFF)));
      return;
    case MYSQL_TYPE_ENUM:
      if ((meta & 0xFF) == 1 || (meta & 0xFF) == 2)
        fixed = (meta & 0xFF) == 1 ? "ENUM(1 byte)" : "ENUM(2 bytes)";
      break;
    case MYSQL_TYPE_SET:
      snprintf(typestr, size, "SET(%d bytes)", (int)(meta & 0xFF));
      return;
    case MYSQL_TYPE_BLOB:
      if (meta >= 1 && meta <= 4) fixed = blob_names[meta - 1];
      break;
    default:
      break;
  }
  snprintf(typestr, size, "%s", fixed != nullptr ? fixed : "");
}

size_t print_integer(IO_CACHE *file, const uchar *ptr, uint type) {
  switch (type) {
    case MYSQL_TYPE_TINY:
      my_b_write_sint32_and_uint32(file, (int8)*ptr, *ptr);
      return 1;
    case MYSQL_TYPE_SHORT:
      my_b_write_sint32_and_uint32(file, (int16)uint2korr(ptr),
                                   uint2korr(ptr));
      return 2;
    case MYSQL_TYPE_INT24:
      my_b_write_sint32_and_uint32(file, sint3korr(ptr), uint3korr(ptr));
      return 3;
    case MYSQL_TYPE_LONG:
      my_b_write_sint32_and_uint32(file, (int32)uint4korr(ptr),
                                   uint4korr(ptr));
      return 4;
    default: {
      const longlong si = (longlong)uint8korr(ptr);
      write_formatted(file, "%lld", si);
      if (si < 0) write_formatted(file, " (%llu)", (ulonglong)si);
      return 8;
    }
  }
}

size_t print_decimal(IO_CACHE *file, const uchar *ptr, uint meta,
                     size_t length) {
  const int precision = (int)(meta >> 8);
  const int scale = (int)(meta & 0xFF);
  if (precision < 1 || scale > precision)
    return unknown_type(file, MYSQL_TYPE_NEWDECIMAL, meta);
  const size_t size = (size_t)decimal_bin_size(precision, scale);
  if (size > length) return value_too_long(file, size, length);
  // 255 digits in words of nine: the largest metadata fits.
  decimal_digit_t words[32];
  decimal_t dec;
  dec.buf = words;
  dec.len = 32;
  // The text is bounded as for decimal variables and JSON decimals: 81
  // digits (nine words), sign, point and terminator. No server writes more
  // than 65 digits; a column whose metadata claims more loses fraction
  // digits to the bound, and one whose integer digits alone do not fit
  // ends the row as a column type that cannot be handled.
  char text[200];
  int text_length = 84;
  if (bin2decimal(ptr, &dec, precision, scale) > E_DEC_TRUNCATED ||
      decimal2string(&dec, text, &text_length, 0, 0) > E_DEC_TRUNCATED)
    return unknown_type(file, MYSQL_TYPE_NEWDECIMAL, meta);
  my_b_write(file, reinterpret_cast<const uchar *>(text), (size_t)text_length);
  return size;
}

// TIMESTAMP2, DATETIME2 and TIME2 with `meta` fraction digits.
size_t print_temporal2(IO_CACHE *file, const uchar *ptr, uint type, uint meta,
                       size_t length) {
  const uint size = type == MYSQL_TYPE_TIMESTAMP2 ? my_timestamp_binary_length(meta)
                    : type == MYSQL_TYPE_DATETIME2 ? my_datetime_binary_length(meta)
                                                   : my_time_binary_length(meta);
  if (size > length) return value_too_long(file, size, length);
  const uint dec = meta < MAX_FRACTION_DIGITS ? meta : MAX_FRACTION_DIGITS;
  char text[128];
  if (type == MYSQL_TYPE_TIMESTAMP2) {
    my_timeval tm;
    my_timestamp_from_binary(&tm, ptr, meta);
    my_timeval_to_str(&tm, text, dec);
    write_text(file, text);
    return size;
  }
  MYSQL_TIME ltime;
  if (type == MYSQL_TYPE_DATETIME2) {
    TIME_from_longlong_datetime_packed(
        &ltime, my_datetime_packed_from_binary(ptr, meta));
    my_datetime_to_str(ltime, text, dec);
  } else {
    TIME_from_longlong_time_packed(&ltime, my_time_packed_from_binary(ptr, meta));
    my_time_to_str(ltime, text, dec);
  }
  my_b_write_quoted(file, reinterpret_cast<const uchar *>(text),
                    (uint)strlen(text));
  return size;
}

// The fixed-size temporal forms of old servers.
size_t print_old_temporal(IO_CACHE *file, const uchar *ptr, uint type) {
  switch (type) {
    case MYSQL_TYPE_TIMESTAMP:
      write_formatted(file, "%d", (int)uint4korr(ptr));
      return 4;
    case MYSQL_TYPE_DATETIME: {
      const ulonglong v = uint8korr(ptr);
      const ulonglong d = v / 1000000, t = v % 1000000;
      write_formatted(file, "%04d-%02d-%02d %02d:%02d:%02d", (int)(d / 10000),
                  (int)(d % 10000 / 100), (int)(d % 100), (int)(t / 10000),
                  (int)(t % 10000 / 100), (int)(t % 100));
      return 8;
    }
    case MYSQL_TYPE_TIME: {
      const uint v = uint3korr(ptr);
      write_formatted(file, "'%02d:%02d:%02d'", (int)(v / 10000),
                  (int)(v % 10000 / 100), (int)(v % 100));
      return 3;
    }
    case MYSQL_TYPE_NEWDATE: {
      const uint v = uint3korr(ptr);
      char text[16];
      snprintf(text, sizeof(text), "%04u:%02u:%02u", (v >> 9) % 10000,
               (v >> 5) & 15, v & 31);
      write_formatted(file, "'%s'", text);
      return 3;
    }
    default:
      write_formatted(file, "%04d", (int)*ptr + 1900);
      return 1;
  }
}

// A string with a 1-byte length prefix when `limit` is below 256, else 2.
size_t print_string(IO_CACHE *file, const uchar *ptr, uint limit,
                    size_t length) {
  const size_t size = prefixed_size(ptr, limit < 256 ? 1 : 2, length);
  if (size > length) return value_too_long(file, size, length);
  return my_b_write_quoted_with_length(file, ptr, limit);
}

size_t print_bits(IO_CACHE *file, const uchar *ptr, uint nbits,
                  size_t length) {
  const size_t size = (nbits + 7) / 8;
  if (size > length) return value_too_long(file, size, length);
  my_b_write_bit(file, ptr, nbits);
  return size;
}

size_t print_enum(IO_CACHE *file, const uchar *ptr, uint meta, size_t length) {
  const uint packlen = meta & 0xFF;
  if (packlen != 1 && packlen != 2) {
    write_formatted(file, "!! Unknown ENUM packlen=%d", (int)packlen);
    return 0;
  }
  if (packlen > length) return value_too_long(file, packlen, length);
  write_formatted(file, "%d", packlen == 1 ? (int)*ptr : (int)uint2korr(ptr));
  return packlen;
}

size_t print_blob(IO_CACHE *file, const uchar *ptr, uint meta, size_t length) {
  if (meta < 1 || meta > 4) {
    write_formatted(file, "!! Unknown BLOB packlen=%d", (int)meta);
    return 0;
  }
  const size_t size = prefixed_size(ptr, meta, length);
  if (size > length) return value_too_long(file, size, length);
  my_b_write_quoted(file, ptr + meta, (uint)(size - meta));
  return size;
}

// The length prefix has the size the metadata gives, as for a BLOB, so
// that the value ends where the table definition says it ends.
size_t print_json(IO_CACHE *file, const uchar *ptr, uint meta,
                  const char *col_name, bool is_partial, size_t length) {
  if (meta < 1 || meta > 4) return unknown_type(file, MYSQL_TYPE_JSON, meta);
  const size_t size = prefixed_size(ptr, meta, length);
  if (size > length) return value_too_long(file, size, length);
  const uchar *data = ptr + meta;
  const size_t data_length = size - meta;
  if (is_partial) {
    const char *error = print_json_diff(file, data, data_length, col_name);
    if (error != nullptr)
      write_formatted(file, "Error %s while printing JSON diff\n", error);
    return size;
  }
  const json_binary::Value value = json_binary::parse_binary(
      reinterpret_cast<const char *>(data), data_length);
  if (value.type() == json_binary::Value::ERROR) {
    write_text(file, "Invalid JSON\n");
    return 0;
  }
  String buffer;
  if (json_wrapper_to_string(file, &buffer, Json_wrapper(value), true))
    write_text(file, "Failed to format JSON object as string.\n");
  return size;
}

// The fixed sizes of the types that have one.
size_t fixed_size(uint type) {
  switch (type) {
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_YEAR: return 1;
    case MYSQL_TYPE_SHORT: return 2;
    case MYSQL_TYPE_INT24: case MYSQL_TYPE_TIME: case MYSQL_TYPE_NEWDATE:
      return 3;
    case MYSQL_TYPE_LONG: case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_TIMESTAMP:
      return 4;
    case MYSQL_TYPE_LONGLONG: case MYSQL_TYPE_DOUBLE: case MYSQL_TYPE_DATETIME:
      return 8;
    default:
      return 0;
  }
}

size_t print_fixed_size_value(IO_CACHE *file, const uchar *ptr, uint type) {
  switch (type) {
    case MYSQL_TYPE_FLOAT: {
      float f;
      memcpy(&f, ptr, sizeof(f));
      write_formatted(file, "%-20g", (double)f);
      return 4;
    }
    case MYSQL_TYPE_DOUBLE: {
      double d;
      memcpy(&d, ptr, sizeof(d));
      write_formatted(file, "%-.20g", d);
      return 8;
    }
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG: case MYSQL_TYPE_LONGLONG:
      return print_integer(file, ptr, type);
    default:
      return print_old_temporal(file, ptr, type);
  }
}

}  // namespace

size_t log_event_print_value(IO_CACHE *file, const uchar *ptr, uint type,
                             uint meta, char *typestr, size_t typestr_length,
                             const char *col_name, bool is_partial,
                             size_t length) {
  uint string_length = meta;
  if (type == MYSQL_TYPE_STRING && meta >= 256) {
    const uint byte0 = meta >> 8, byte1 = meta & 0xFF;
    if ((byte0 & 0x30) != 0x30) {
      // Lengths above 255 keep their two high bits, inverted, in the type
      // byte.
      string_length = byte1 | (((byte0 & 0x30) ^ 0x30) << 4);
      type = byte0 | 0x30;
    } else {
      string_length = byte1;
    }
  }
  set_type_name(typestr, typestr_length, type, meta, string_length);
  if (ptr == nullptr) {
    write_text(file, "NULL");
    return 1;
  }

  const size_t fixed = fixed_size(type);
  if (fixed != 0) {
    if (fixed > length) return value_too_long(file, fixed, length);
    return print_fixed_size_value(file, ptr, type);
  }
  switch (type) {
    case MYSQL_TYPE_NEWDECIMAL:
      return print_decimal(file, ptr, meta, length);
    case MYSQL_TYPE_TIMESTAMP2:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIME2:
      return print_temporal2(file, ptr, type, meta, length);
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
      return print_string(file, ptr, meta, length);
    case MYSQL_TYPE_STRING:
      return print_string(file, ptr, string_length, length);
    case MYSQL_TYPE_BIT:
      return print_bits(file, ptr, (meta >> 8) * 8 + (meta & 0xFF), length);
    case MYSQL_TYPE_ENUM:
      return print_enum(file, ptr, meta, length);
    case MYSQL_TYPE_SET:
      return print_bits(file, ptr, (meta & 0xFF) * 8, length);
    case MYSQL_TYPE_BLOB:
      return print_blob(file, ptr, meta, length);
    case MYSQL_TYPE_JSON:
      return print_json(file, ptr, meta, col_name, is_partial, length);
    default:
      return unknown_type(file, type, meta);
  }
}
