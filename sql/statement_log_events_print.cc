// Printing of the events that set up a statement's context: Intvar, Rand
// and User_var.

#include <cstdio>
#include <cstring>

#include "decimal.h"
#include "m_ctype.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/event_print_helpers.h"
#include "sql/intvar_log_event.h"
#include "sql/print_event_info.h"
#include "sql/rand_log_event.h"
#include "sql/user_var_log_event.h"

namespace {

// Largest text of a DECIMAL value.
constexpr int decimal_text_size = 84;
// Words of the widest decimal a variable can hold (81 digits).
constexpr int decimal_words = 9;

// Names the session variable that the SET line restores; an unknown type still prints, as
// INVALID_INT.
const char *intvar_name(uint8 type) {
  switch (type) {
    case binary_log::Intvar_event::LAST_INSERT_ID_EVENT:
      return "LAST_INSERT_ID";
    case binary_log::Intvar_event::INSERT_ID_EVENT:
      return "INSERT_ID";
    default:
      return "INVALID_INT";
  }
}

// The bytes a value of `type` needs; values are read with fixed widths, so
// a shorter value in a damaged event must not be read at all.
bool user_var_value_fits(binary_log::Item_result type, const uchar *val,
                         uint32 val_len) {
  switch (type) {
    case binary_log::REAL_RESULT:
    case binary_log::INT_RESULT:
      // Both are read as eight bytes: a double by memcpy, an integer by uint8korr or sint8korr.
      return val_len >= 8;
    case binary_log::DECIMAL_RESULT: {
      // The first two bytes hold precision and scale. A precision of 0, or a scale above it (say 5
      // and 7), is refused before decimal_bin_size sizes the rest.
      if (val_len < 2) return false;
      const int precision = val[0];
      const int scale = val[1];
      if (precision < 1 || scale > precision) return false;
      return val_len - 2 >= (uint32)decimal_bin_size(precision, scale);
    }
    default:
      // Strings are printed with val_len as their length, so any size fits.
      return true;
  }
}

// Writes ":=<value><delimiter>\n" for the fixed-width value types.
void print_number_value(IO_CACHE *head, binary_log::Item_result type,
                        const uchar *val, bool is_unsigned,
                        const char *delimiter) {
  // Large enough for the longest decimal text, and so for any %.14g double or 64-bit integer.
  char text[decimal_text_size + 1];
  switch (type) {
    case binary_log::REAL_RESULT: {
      double real;
      // memcpy, because the value bytes carry no alignment for a double.
      memcpy(&real, val, sizeof(real));
      snprintf(text, sizeof(text), "%.14g", real);
      break;
    }
    case binary_log::INT_RESULT:
      if (is_unsigned)
        snprintf(text, sizeof(text), "%llu", (unsigned long long)uint8korr(val));
      else
        snprintf(text, sizeof(text), "%lld", (long long)sint8korr(val));
      break;
    case binary_log::DECIMAL_RESULT: {
      decimal_digit_t words[decimal_words];
      decimal_t dec;
      // Nine words of 9 digits each hold the 81 digits a variable can have; len gives that
      // capacity.
      dec.len = decimal_words;
      dec.buf = words;
      bin2decimal(val + 2, &dec, val[0], val[1]);
      int length = decimal_text_size;
      // length goes in as the buffer's room and comes back as the text's length.
      decimal2string(&dec, text, &length, 0, 0);
      break;
    }
    default:
      return;
  }
  my_b_printf(head, ":=%s%s\n", text, delimiter);
}

// Writes the hex literal with its character set and collation; false when
// the buffer for it could not be had.
bool print_string_value(IO_CACHE *head, const char *val, uint32 val_len,
                        uint32 charset_number, const char *delimiter) {
  // Two hex digits per value byte plus three more characters.
  char *hex = static_cast<char *>(
      my_malloc(key_memory_log_event, 2 * (size_t)val_len + 3, MF_REPORT));
  if (hex == nullptr) return false;
  str_to_hex(hex, val, val_len);
  const CHARSET_INFO *cs = get_charset(charset_number, 0);
  if (cs != nullptr)
    my_b_printf(head, ":=_%s %s COLLATE `%s`%s\n", cs->csname, hex,
                cs->m_coll_name, delimiter);
  else
    my_b_printf(head, ":=???%s\n", delimiter);
  my_free(hex);
  return true;
}

}  // namespace

void Intvar_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  IO_CACHE *const head = &info->head_cache;
  if (!info->short_form) {
    print_header(head, info, false);
    my_b_printf(head, "\tIntvar\n");
  }
  // 24 bytes hold the 20 characters of the most negative 64-bit value plus its terminator.
  char value[24];
  snprintf(value, sizeof(value), "%lld", (long long)val);
  my_b_printf(head, "SET %s=%s%s\n", intvar_name(type), value,
              info->delimiter);
}

void Rand_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  IO_CACHE *const head = &info->head_cache;
  if (!info->short_form) {
    print_header(head, info, false);
    my_b_printf(head, "\tRand\n");
  }
  char seed1_text[24];
  char seed2_text[24];
  snprintf(seed1_text, sizeof(seed1_text), "%lld", (long long)seed1);
  snprintf(seed2_text, sizeof(seed2_text), "%lld", (long long)seed2);
  my_b_printf(head, "SET @@RAND_SEED1=%s, @@RAND_SEED2=%s%s\n", seed1_text,
              seed2_text, info->delimiter);
}

void User_var_log_event::print(FILE *, PRINT_EVENT_INFO *info) const {
  IO_CACHE *const head = &info->head_cache;
  if (!info->short_form) {
    print_header(head, info, false);
    my_b_printf(head, "\tUser_var\n");
  }
  const uchar *value = reinterpret_cast<const uchar *>(val);
  // A NULL carries no value bytes to check. A damaged value gets a comment line instead of a SET,
  // so no statement is half printed.
  if (!is_null && !user_var_value_fits(type, value, val_len)) {
    my_b_printf(head,
                "# Error: the value of this User_var (type %d) has only %u "
                "bytes, too few for its type\n",
                (int)type, val_len);
    return;
  }

  // Sized for every name byte written twice plus three more, as quoting the name in backticks may
  // need.
  char *quoted = static_cast<char *>(
      my_malloc(key_memory_log_event, 2 * (size_t)name_len + 3, MF_REPORT));
  // Without that buffer the event prints only its header lines.
  if (quoted == nullptr) return;
  const size_t quoted_len =
      my_strmov_quoted_identifier_helper('`', quoted, name, name_len);
  my_b_write(head, reinterpret_cast<const uchar *>("SET @"), 5);
  my_b_write(head, reinterpret_cast<const uchar *>(quoted), quoted_len);
  // Freed right away; the value printing below needs only head.
  my_free(quoted);

  if (is_null) {
    my_b_printf(head, ":=NULL%s\n", info->delimiter);
  } else if (type == binary_log::STRING_RESULT) {
    print_string_value(head, val, val_len, charset_number, info->delimiter);
  } else {
    // Only REAL, INT and DECIMAL produce text here; other types print nothing after the name.
    print_number_value(head, type, value, flags & UNSIGNED_F, info->delimiter);
  }
}
