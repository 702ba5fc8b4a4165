/*
 * Prints a help table of options and a second table of their current values. my_print_help walks
 * the option array up to the entry with a null name. For each option it writes the short and long
 * forms in a left column, pads to name_space and word-wraps the help text through print_comment.
 * my_print_variables_ex sizes its name column from the longest name, then prints each stored value
 * according to its type, using the typelib helpers for enum, set and flag-set bits.
 * my_print_variables sends the same table to stdout.
 */
#include <cstring>

#include "my_getopt.h"
#include "typelib.h"

namespace {

const unsigned int name_space = 22;  // column where help texts start
const unsigned int comment_space = 57;  // width of the help-text column

// Prints a name with '_' shown as '-'; returns its length.
unsigned int print_name(const char *name, FILE *file) {
  unsigned int length = 0;
  for (const char *s = name; *s != '\0'; s++, length++)
    putc(*s == '_' ? '-' : *s, file);
  return length;
}

// Prints spaces from column col up to target; nothing is printed when col is already at or past
// target.
void pad_to(unsigned int col, unsigned int target) {
  for (; col < target; col++) putchar(' ');
}

// Options of these types take a word rather than a number, so help shows "=name" for them instead
// of "=#".
bool is_text_like(ulonglong var_type) {
  switch (var_type) {
    case VT_STR:
    case VT_STR_ALLOC:
    case VT_ENUM:
    case VT_SET:
    case VT_FLAGSET:
    case VT_PASSWORD:
      return true;
    default:
      return false;
  }
}

// Wraps the text at spaces so each printed line fits comment_space characters, indenting
// continuation lines to name_space; a word longer than the column stops the wrapping and the rest
// prints unbroken.
void print_comment(const char *comment) {
  const char *text = comment;
  size_t left = strlen(text);
  while (left > comment_space) {
    // Break at the last space that keeps the line within the column.
    const char *line_end = text + comment_space;
    while (line_end > text && *line_end != ' ') line_end--;
    if (line_end == text) break;  // no space to break at: print it whole
    fwrite(text, 1, static_cast<size_t>(line_end - text), stdout);
    putchar('\n');
    pad_to(0, name_space);
    // The +1 drops the space the line broke at; e.g. 70 characters with the break at 50 print 50,
    // leaving 70 - 51 = 19 starting at offset 51.
    left -= static_cast<size_t>(line_end - text) + 1;
    text = line_end + 1;
  }
  fputs(text, stdout);
}

// Bit nr names typelib entry nr, and a comma follows a name only while higher bits remain; e.g.
// bits 0b101 print entries 0 and 2 as "a,c".
void print_set(FILE *file, ulonglong bits, const TYPELIB *typelib) {
  for (size_t nr = 0; bits != 0 && nr < typelib->count; nr++, bits >>= 1) {
    if (!(bits & 1)) continue;
    fputs(typelib->type_names[nr], file);
    if (bits > 1) putc(',', file);
  }
  putc('\n', file);
}

// Unlike print_set, every flag up to the highest set bit is listed as name=on or name=off; e.g.
// bits 0b10 give "a=off,b=on", and flags above the highest set bit are left out.
void print_flagset(FILE *file, ulonglong bits, const TYPELIB *typelib) {
  const char *separator = "";
  for (size_t nr = 0; bits != 0 && nr < typelib->count; nr++, bits >>= 1) {
    fprintf(file, "%s%s=%s", separator, typelib->type_names[nr],
            (bits & 1) ? "on" : "off");
    separator = ",";
  }
  putc('\n', file);
}

}  // namespace

void my_print_help(const my_option *options) {
  for (const my_option *optp = options; optp->name != nullptr; optp++) {
    unsigned int col;
    bool has_long_name = optp->name[0] != '\0';
    ulonglong var_type = optp->var_type & VT_TYPE_MASK;
    bool has_comment = optp->comment != nullptr && optp->comment[0] != '\0';
    // Ids 1 to 255 are shown as a short option letter; col 6 counts the "  -x, " or "  -x  "
    // prefix.
    if (optp->id > 0 && optp->id < 256) {
      printf("  -%c%s", optp->id, has_long_name ? ", " : "  ");
      col = 6;
    } else {
      printf("  ");
      col = 2;
    }
    // The do-loop writes at least one space, even when col has already reached name_space.
    if (!has_long_name) {
      do {
        putchar(' ');
        col++;
      } while (col < name_space);
    } else {
      printf("--");
      col += 2 + print_name(optp->name, stdout);
      // Booleans show no argument, even when arg_type would allow one.
      if (optp->arg_type != NO_ARG && var_type != VT_BOOL) {
        const char *open = optp->arg_type == OPT_ARG ? "[" : "";
        const char *close = optp->arg_type == OPT_ARG ? "]" : "";
        if (is_text_like(var_type)) {
          printf("%s=name%s ", open, close);
          col += 6;
        } else {
          printf("%s=#%s ", open, close);
          col += 3;
        }
        // The two brackets of an optional argument are counted here, e.g. "[=#] " is 3 + 2
        // columns.
        if (optp->arg_type == OPT_ARG) col += 2;
      } else {
        putchar(' ');
        col++;
      }
      // A long name that overruns the column moves its help text to the
      // next line; without help text the line simply ends.
      if (col > name_space) {
        if (has_comment) {
          putchar('\n');
          pad_to(0, name_space);
        }
      } else {
        pad_to(col, name_space);
      }
    }
    if (has_comment) print_comment(optp->comment);
    putchar('\n');
    // A boolean that defaults to on gets a hint about its --skip- form, indented to the help
    // column.
    if (var_type == VT_BOOL && optp->def_value != 0) {
      printf("%*s(Defaults to on; use --skip-", name_space, "");
      print_name(optp->name, stdout);
      printf(" to disable.)\n");
    }
  }
}

void my_print_variables(const my_option *options) {
  my_print_variables_ex(options, stdout);
}

void my_print_variables_ex(const my_option *options, FILE *file) {
  // The name column is at least 34 wide; each name counts one extra character for a separating
  // space.
  size_t width = 34;
  for (const my_option *optp = options; optp->name != nullptr; optp++) {
    size_t length = strlen(optp->name) + 1;
    if (length > width) width = length;
  }
  fprintf(file, "\nVariables (--variable-name=value)\n");
  fprintf(file, "%-*s%s", static_cast<int>(width),
          "and boolean options {FALSE|TRUE}", "Value (after reading options)\n");
  // The rule is 74 dashes with one gap at column width, splitting the name and value headings.
  for (size_t i = 1; i <= 74; i++) putc(i == width ? ' ' : '-', file);
  putc('\n', file);

  for (const my_option *optp = options; optp->name != nullptr; optp++) {
    const void *value = optp->value;
    // VT_ASK_ADDR options have their storage looked up through my_getopt_variable_address; options
    // without storage are skipped.
    if (optp->var_type & VT_ASK_ADDR) value = my_getopt_variable_address(optp);
    if (value == nullptr) continue;
    size_t length = print_name(optp->name, file);
    for (; length < width; length++) putc(' ', file);
    switch (optp->var_type & VT_TYPE_MASK) {
      case VT_NO_ARG:
        fprintf(file, "(No default value)\n");
        break;
      case VT_BOOL:
        fprintf(file, "%s\n",
                *static_cast<const bool *>(value) ? "TRUE" : "FALSE");
        break;
      case VT_INT:
        fprintf(file, "%d\n", *static_cast<const int *>(value));
        break;
      case VT_UINT:
        fprintf(file, "%u\n", *static_cast<const uint *>(value));
        break;
      case VT_LONG:
      case VT_LL:
        fprintf(file, "%lld\n", *static_cast<const longlong *>(value));
        break;
      case VT_ULONG:
      case VT_ULL:
        fprintf(file, "%llu\n", *static_cast<const ulonglong *>(value));
        break;
      case VT_STR:
      case VT_STR_ALLOC:
      case VT_PASSWORD: {
        const char *text = *static_cast<char *const *>(value);
        fprintf(file, "%s\n", text != nullptr ? text : "(No default value)");
        break;
      }
      case VT_ENUM:
        // The stored number is an index into the typelib, turned into its name by get_type.
        fprintf(file, "%s\n",
                get_type(optp->typelib, static_cast<unsigned int>(
                                            *static_cast<const ulonglong *>(value))));
        break;
      case VT_SET:
        print_set(file, *static_cast<const ulonglong *>(value), optp->typelib);
        break;
      case VT_DOUBLE:
        fprintf(file, "%g\n", *static_cast<const double *>(value));
        break;
      case VT_FLAGSET:
        print_flagset(file, *static_cast<const ulonglong *>(value),
                      optp->typelib);
        break;
      default:
        fprintf(file, "(Disabled)\n");
        break;
    }
  }
}
