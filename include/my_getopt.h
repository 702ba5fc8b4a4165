#ifndef MY_GETOPT_H
#define MY_GETOPT_H

// Command-line option parsing against a table of my_option rows, and the
// help and variable listings of such a table.

#include <cstdarg>
#include <cstdio>

#include "my_error.h"
#include "my_inttypes.h"
#include "typelib.h"

// Value type codes (low 7 bits of my_option::var_type).
#define VT_NO_ARG 1
#define VT_BOOL 2
#define VT_INT 3
#define VT_UINT 4
#define VT_LONG 5
#define VT_ULONG 6
#define VT_LL 7
#define VT_ULL 8
#define VT_STR 9
#define VT_STR_ALLOC 10
#define VT_DISABLED 11
#define VT_ENUM 12
#define VT_SET 13
#define VT_DOUBLE 14
#define VT_FLAGSET 15
#define VT_PASSWORD 16
#define VT_TYPE_MASK 127U
// Ask the variable's address through getopt_get_addr at parse time.
#define VT_ASK_ADDR 128U

// Results of my_handle_options.
#define OPTERR_CALLBACK 1
#define OPTERR_UNKNOWN_OPTION 2
#define OPTERR_AMBIGUOUS 3
#define OPTERR_NO_ARGUMENT_ALLOWED 4
#define OPTERR_ARGUMENT_REQUIRED 5
#define OPTERR_UNKNOWN_VARIABLE 7
#define OPTERR_OUT_OF_MEMORY 8
#define OPTERR_BAD_NUMBER 9
#define OPTERR_NO_MAXIMUM 10
#define OPTERR_DISABLED 12
#define OPTERR_INVALID_ARGUMENT 13

enum get_opt_arg_type { NO_ARG = 0, OPT_ARG = 1, REQUIRED_ARG = 2 };

// Where an option's value came from.
enum enum_variable_source {
  COMPILED = 1,
  GLOBAL = 2,
  SERVER = 3,
  EXPLICIT = 4,
  EXTRA = 5,
  MYSQL_USER = 6,
  LOGIN = 7,
  COMMAND_LINE = 8,
  PERSISTED = 9,
  DYNAMIC = 10
};

struct get_opt_arg_source {
  char m_path_name[512];
  enum_variable_source m_source;
};

struct my_option {
  const char *name;        // long name ('-' and '_' match alike); "" = none
  int id;                  // one-letter form when 1..255, else an identifier
  const char *comment;     // help text, or null
  void *value;             // receives the value; null stores nothing
  void *u_max_value;       // receives a value given with "maximum-"
  TYPELIB *typelib;        // words of enumeration, set and flag-set rows
  ulonglong var_type;      // VT_* code, maybe with VT_ASK_ADDR
  get_opt_arg_type arg_type;
  longlong def_value;      // text types: address of the default text
  longlong min_value;
  ulonglong max_value;     // 0: only the type's own limit
  get_opt_arg_source *arg_source;  // receives where the value came from
  long block_size;         // values are rounded down to a multiple; 0 = 1
  void *app_type;          // free for the application
};

// Called for each recognised option after its value was stored; true fails.
typedef bool (*my_get_one_option)(int optid, const my_option *opt,
                                  char *argument);
// Gives the variable of a VT_ASK_ADDR row; a nonzero *error is returned by
// the parser.
typedef void *(*my_getopt_value)(const char *key, size_t length,
                                 const my_option *option, int *error);
// Reports parser messages: (level, runtime message number, arguments...).
typedef void (*my_error_reporter)(enum loglevel level, uint ecode, ...);

extern bool my_getopt_print_errors;
extern bool my_getopt_skip_unknown;
extern my_error_reporter my_getopt_error_reporter;
extern char *enabled_my_option;   // "1": an implied true argument
extern char *disabled_my_option;  // "0": an implied false argument
extern bool password_warning_announced;
// Inserted by an option-file reader between option-file and command-line
// words; recognised by address only.
extern const char *args_separator;
extern const char *persist_args_separator;

int handle_options(int *argc, char ***argv, const my_option *longopts,
                   my_get_one_option get_one_option);
int my_handle_options(int *argc, char ***argv, const my_option *longopts,
                      my_get_one_option get_one_option,
                      const char **command_list, bool ignore_unknown_option,
                      bool validate_only);
void my_getopt_register_get_addr(my_getopt_value func_addr);
// The variable of a row: asked through the registered function (with an
// empty key name) for VT_ASK_ADDR rows, else its value field.
void *my_getopt_variable_address(const my_option *optp);
// Frees every VT_STR_ALLOC copy of the table and sets its variable to null.
void my_cleanup_options(const my_option *options);

longlong getopt_ll(char *arg, const my_option *optp, int *err);
ulonglong getopt_ull(char *arg, const my_option *optp, int *err);
// Clamp to the row's limits; with fix non-null only set *fix to whether the
// value changed (no report).
longlong getopt_ll_limit_value(longlong num, const my_option *optp,
                               bool *fix);
ulonglong getopt_ull_limit_value(ulonglong num, const my_option *optp,
                                 bool *fix);
double getopt_double_limit_value(double num, const my_option *optp,
                                 bool *fix);
// "true", "on", "1" and "false", "off", "0" (any case); other words give
// false and set *error.
bool get_bool_argument(const char *argument, bool *error);
// Reinterpret the 64 bits of a double limit stored in an integer field.
ulonglong getopt_double2ulonglong(double v);
double getopt_ulonglong2double(ulonglong v);

// Value-source bookkeeping.
void set_variable_source(const char *opt_name, get_opt_arg_source *source);
void update_variable_source(const char *opt_name, const char *config_file);
bool my_getopt_is_args_separator(const char *arg);
bool my_getopt_is_ro_persist_args_separator(const char *arg);
void set_persist_args_separator(char **arg);

// Help and variable listing.
void my_print_help(const my_option *options);
void my_print_variables(const my_option *options);
void my_print_variables_ex(const my_option *options, FILE *file);

#endif  // MY_GETOPT_H
