/*
 * Parses an argument vector against a my_option table ending in a null name, storing each value
 * into the variable its option names and packing the words it does not consume at the front of
 * argv. my_handle_options first sets every variable to its default (unless validating), then reads
 * words in order. Long words are split into key, name and argument and looked up with special
 * prefixes stripped; short words are matched letter by letter against option ids. Both routes
 * reach setval, which parses by variable type and records the source, then the get_one_option
 * callback. Module globals, such as the error switches and the address callback, are shared by
 * every call.
 */
#include "my_getopt.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "my_dtoa.h"
#include "my_sys.h"
#include "mysql/psi/psi_base.h"
#include "mysys/my_getopt_sources.h"
#include "mysys_err.h"

bool my_getopt_print_errors = true;
bool my_getopt_skip_unknown = false;
my_error_reporter my_getopt_error_reporter = my_message_local;

// The implied on and off arguments are recognised by address in is_implied. A "1" typed by the
// user is a different pointer and is treated as real text.
static char enabled_text[] = "1";
static char disabled_text[] = "0";
char *enabled_my_option = enabled_text;
char *disabled_my_option = disabled_text;
bool password_warning_announced = false;

namespace {

// Values equal the indexes into special_opt_prefix, so an index can be cast to this enum.
enum special_prefix {
  OPT_SKIP,
  OPT_DISABLE,
  OPT_ENABLE,
  OPT_MAXIMUM,
  OPT_LOOSE,
  OPT_NONE
};

// Tried in this order; the last one stripped decides the meaning.
const char *special_opt_prefix[] = {"skip", "disable", "enable", "maximum",
                                    "loose", nullptr};
// Lengths of the entries of special_opt_prefix, index for index.
const size_t special_opt_prefix_lengths[] = {4, 7, 6, 7, 5, 0};

// Only these names may carry a key-cache prefix ("cache1.key_buffer_size");
// any other dotted name is an ordinary name containing a dot.
const char *key_cache_names[] = {"key_buffer_size", "key_cache_block_size",
                                 "key_cache_division_limit",
                                 "key_cache_age_threshold", nullptr};

// Set by my_getopt_register_get_addr and consulted only for options marked VT_ASK_ADDR.
my_getopt_value getopt_get_addr = nullptr;

const char *progname() { return my_progname != nullptr ? my_progname : ""; }

// '-' and '_' are the same character in option names.
bool names_equal(const char *s, const char *t, size_t length) {
  // Compares exactly length characters, so callers check lengths first. "key_buffer" equals
  // "key-buffer".
  for (size_t i = 0; i < length; i++) {
    char a = s[i] == '_' ? '-' : s[i];
    char b = t[i] == '_' ? '-' : t[i];
    if (a != b) return false;
  }
  return true;
}

const my_option *findopt(const char *name, size_t length,
                         const my_option *opt) {
  for (; opt->name != nullptr; opt++) {
    // Length equality stops a name from matching a longer option that starts with it.
    if (strlen(opt->name) == length && names_equal(opt->name, name, length))
      return opt;
  }
  return nullptr;
}

bool is_implied(const char *argument) {
  return argument == enabled_my_option || argument == disabled_my_option;
}

void *option_address(const my_option *optp, const char *key, size_t key_length,
                     int *error) {
  // For VT_ASK_ADDR options, the address may depend on the key-cache name. Otherwise the option's
  // fixed pointer is used, which may be null.
  if ((optp->var_type & VT_ASK_ADDR) && getopt_get_addr != nullptr)
    return getopt_get_addr(key, key_length, optp, error);
  return optp->value;
}

void warn_password_once() {
  if (password_warning_announced) return;
  my_getopt_error_reporter(WARNING_LEVEL, EE_USING_PASSWORD_ON_CLI_IS_INSECURE);
  password_warning_announced = true;
}

// A whole-text decimal number, for enumeration and set values given by
// their index.
bool parse_plain_number(const char *text, ulonglong *out) {
  // A leading digit is required so that strtoull's acceptance of whitespace and signs cannot let "
  // 3" or "-1" through. The end check rejects "3x".
  if (*text < '0' || *text > '9') return false;
  char *end;
  errno = 0;
  *out = strtoull(text, &end, 10);
  return errno == 0 && *end == '\0';
}

// value carries the default. For string types it is a pointer cast to an integer, and zero leaves
// the variable untouched.
void init_one_value(const my_option *option, void *variable, longlong value) {
  switch (option->var_type & VT_TYPE_MASK) {
    case VT_BOOL:
      *static_cast<bool *>(variable) = value != 0;
      break;
    case VT_INT:
      *static_cast<int *>(variable) = static_cast<int>(getopt_ll_limit_value(
          static_cast<int>(value), option, nullptr));
      break;
    case VT_UINT:
      *static_cast<uint *>(variable) = static_cast<uint>(getopt_ull_limit_value(
          static_cast<uint32>(value), option, nullptr));
      break;
    case VT_LONG:
    case VT_LL:
      *static_cast<longlong *>(variable) =
          getopt_ll_limit_value(value, option, nullptr);
      break;
    case VT_ULONG:
    case VT_ULL:
      *static_cast<ulonglong *>(variable) = getopt_ull_limit_value(
          static_cast<ulonglong>(value), option, nullptr);
      break;
    case VT_ENUM:
    case VT_SET:
    case VT_FLAGSET:
      *static_cast<ulonglong *>(variable) = static_cast<ulonglong>(value);
      break;
    case VT_STR:
    case VT_PASSWORD:
      if (value != 0)
        *static_cast<char **>(variable) = reinterpret_cast<char *>(value);
      break;
    case VT_STR_ALLOC:
      if (value != 0) {
        char **slot = static_cast<char **>(variable);
        // The earlier allocated string is freed before the default is copied in.
        my_free(*slot);
        *slot = my_strdup(PSI_NOT_INSTRUMENTED,
                          reinterpret_cast<const char *>(value), MF_REPORT);
      }
      break;
    case VT_DOUBLE:
      *static_cast<double *>(variable) =
          getopt_ulonglong2double(static_cast<ulonglong>(value));
      break;
    default:
      break;
  }
}

void init_variables(const my_option *options) {
  for (; options->name != nullptr; options++) {
    // The maximum variable gets max_value before the main variable gets def_value. The address is
    // asked for with an empty key.
    if (options->u_max_value != nullptr)
      init_one_value(options, options->u_max_value,
                     static_cast<longlong>(options->max_value));
    int error = 0;
    void *variable = option_address(options, "", 0, &error);
    if (variable != nullptr) init_one_value(options, variable, options->def_value);
  }
}

// Integer types: the value parsed, limited and stored; a bad number is
// OPTERR_BAD_NUMBER (getopt_ll and getopt_ull reported it).
int store_integer(const my_option *opts, ulonglong var_type, void *value,
                  char *argument) {
  int err = 0;
  // VT_ULONG and VT_ULL fall to the default case and are stored as ulonglong. On a parse error the
  // variable keeps its old value.
  switch (var_type) {
    case VT_INT: {
      longlong v = getopt_ll(argument, opts, &err);
      if (!err) *static_cast<int *>(value) = static_cast<int>(v);
      break;
    }
    case VT_LONG:
    case VT_LL: {
      longlong v = getopt_ll(argument, opts, &err);
      if (!err) *static_cast<longlong *>(value) = v;
      break;
    }
    case VT_UINT: {
      ulonglong v = getopt_ull(argument, opts, &err);
      if (!err) *static_cast<uint *>(value) = static_cast<uint>(v);
      break;
    }
    default: {
      ulonglong v = getopt_ull(argument, opts, &err);
      if (!err) *static_cast<ulonglong *>(value) = v;
      break;
    }
  }
  return err != 0 ? OPTERR_BAD_NUMBER : 0;
}

int store_copied_string(void *value, char *argument) {
  // A bare "--name" brings the implied sentinel, which leaves the string as it was.
  if (is_implied(argument)) return 0;
  // Copy before freeing: a failed copy must not leave the variable
  // pointing at freed memory.
  char *copy = my_strdup(PSI_NOT_INSTRUMENTED, argument, MF_REPORT);
  if (copy == nullptr) return OPTERR_OUT_OF_MEMORY;
  my_free(*static_cast<char **>(value));
  *static_cast<char **>(value) = copy;
  return 0;
}

// A word of the list, or its index.
int store_enum(const my_option *opts, void *value, const char *argument) {
  // A positive result is taken as a 1-based index, a negative one as ambiguous. With words
  // {"a","b","c"}: "b" stores 1, "2" stores 2 by number, and "5" is invalid.
  int type = find_type(argument, opts->typelib, 0);
  ulonglong number;
  if (type > 0)
    *static_cast<ulonglong *>(value) = static_cast<ulonglong>(type - 1);
  else if (type < 0)
    return OPTERR_AMBIGUOUS;
  else if (parse_plain_number(argument, &number) && number < opts->typelib->count)
    *static_cast<ulonglong *>(value) = number;
  else
    return OPTERR_INVALID_ARGUMENT;
  return 0;
}

// Comma-separated words of the list, or the bit pattern as a number.
int store_set(const my_option *opts, void *value, const char *argument) {
  int error_item = 0;
  ulonglong set = find_typeset(argument, opts->typelib, &error_item);
  if (error_item == 0) {
    *static_cast<ulonglong *>(value) = set;
    return 0;
  }
  ulonglong number;
  size_t count = opts->typelib->count;
  // With fewer than 64 words, the number must fit in that many bits: 3 words allow at most 7. With
  // 64 or more words, any number passes and the shift is never evaluated.
  if (!parse_plain_number(argument, &number) || (count < 64 && number >= (1ULL << count)))
    return OPTERR_INVALID_ARGUMENT;
  *static_cast<ulonglong *>(value) = number;
  return 0;
}

int store_double(const my_option *opts, void *value, const char *argument) {
  size_t length = strlen(argument);
  // At most 1000 characters are parsed. Any text beyond that, or trailing junk such as "2.5x",
  // leaves end short of the terminator and is rejected, with the variable set to 0.
  const char *end = argument + (length < 1000 ? length : 1000);
  int error = 0;
  double num = my_strtod(argument, &end, &error);
  if (error != 0 || end != argument + length) {
    my_getopt_error_reporter(ERROR_LEVEL, EE_INVALID_DECIMAL_VALUE_FOR_OPTION,
                             opts->name);
    *static_cast<double *>(value) = 0.0;
    return OPTERR_BAD_NUMBER;
  }
  *static_cast<double *>(value) = getopt_double_limit_value(num, opts, nullptr);
  return 0;
}

// "flag=on,flag=off,default" changes applied to the current flags.
int store_flagset(const my_option *opts, void *value, const char *argument) {
  const char *error_pos = nullptr;
  unsigned int error_len = 0;
  ulonglong *slot = static_cast<ulonglong *>(value);
  // The current flags and the default are passed in, so each "flag=on", "flag=off" or "default" is
  // applied on top of them.
  ulonglong flags = find_set_from_flags(
      opts->typelib, static_cast<int>(opts->typelib->count), *slot,
      static_cast<ulonglong>(opts->def_value), argument,
      static_cast<unsigned int>(strlen(argument)), &error_pos, &error_len);
  if (error_pos != nullptr) return OPTERR_INVALID_ARGUMENT;
  *slot = flags;
  return 0;
}

// Parses the argument by the variable's type and stores it; 0 or an
// OPTERR code.
int store_value(const my_option *opts, ulonglong var_type, void *value,
                char *argument) {
  switch (var_type) {
    case VT_BOOL: {
      bool error = false;
      *static_cast<bool *>(value) = get_bool_argument(argument, &error);
      // A bad boolean only warns and still stores whatever get_bool_argument returned.
      if (error)
        my_getopt_error_reporter(WARNING_LEVEL,
                                 EE_INCORRECT_BOOLEAN_VALUE_FOR_OPTION,
                                 opts->name, argument);
      return 0;
    }
    case VT_INT:
    case VT_LONG:
    case VT_LL:
    case VT_UINT:
    case VT_ULONG:
    case VT_ULL:
      return store_integer(opts, var_type, value, argument);
    case VT_STR:
    case VT_PASSWORD:
      // Stores the argument pointer itself, so the argument text must outlive the variable.
      if (!is_implied(argument)) *static_cast<char **>(value) = argument;
      return 0;
    case VT_STR_ALLOC:
      return store_copied_string(value, argument);
    case VT_ENUM:
      return store_enum(opts, value, argument);
    case VT_SET:
      return store_set(opts, value, argument);
    case VT_DOUBLE:
      return store_double(opts, value, argument);
    case VT_FLAGSET:
      return store_flagset(opts, value, argument);
    default:
      return 0;
  }
}

int setval(const my_option *opts, void *value, char *argument,
           bool set_maximum_value) {
  ulonglong var_type = opts->var_type & VT_TYPE_MASK;
  // An option given with no argument is treated as given the enabled sentinel.
  if (argument == nullptr) argument = enabled_my_option;

  // Numeric, enum and double types reject empty text. Strings, sets, flag sets and booleans accept
  // it.
  if (*argument == '\0' &&
      ((var_type >= VT_INT && var_type <= VT_ULL) || var_type == VT_ENUM ||
       var_type == VT_DOUBLE)) {
    my_getopt_error_reporter(ERROR_LEVEL, EE_OPTION_WITH_EMPTY_VALUE,
                             progname(), opts->name);
    return OPTERR_ARGUMENT_REQUIRED;
  }
  // With no variable, nothing is stored, but the source is still recorded.
  if (value == nullptr) {
    set_variable_source(opts->name, opts->arg_source);
    return 0;
  }
  if (set_maximum_value) {
    // A "maximum-" prefix sends the store to the option's maximum variable instead.
    value = opts->u_max_value;
    if (value == nullptr) {
      my_getopt_error_reporter(ERROR_LEVEL,
                               EE_FAILED_TO_ASSIGN_MAX_VALUE_TO_OPTION,
                               progname(), opts->name);
      return OPTERR_NO_MAXIMUM;
    }
  }

  int res = store_value(opts, var_type, value, argument);
  if (res != 0) {
    my_getopt_error_reporter(ERROR_LEVEL, EE_FAILED_TO_SET_OPTION_VALUE,
                             progname(), argument, opts->name);
    return res;
  }
  // The source is recorded only after a successful store.
  set_variable_source(opts->name, opts->arg_source);
  return 0;
}

// Where the key-cache prefix ends: the '.' of "key.name", when it stands
// after the first character and before both the first '=' and first space.
const char *find_key_dot(const char *text) {
  // The search starts after the first character, so a leading '.' never separates a key.
  // "cache1.key_buffer_size=8M" splits at its dot, while "a=b.c" has '=' first and does not split.
  const char *dot = strchr(text + (*text != '\0' ? 1 : 0), '.');
  if (dot == nullptr) return nullptr;
  const char *eq = strchr(text, '=');
  const char *space = strchr(text, ' ');
  if ((eq != nullptr && eq < dot) || (space != nullptr && space < dot))
    return nullptr;
  return dot;
}

bool is_key_cache_name(const char *name, size_t length) {
  for (const char **k = key_cache_names; *k != nullptr; k++) {
    // Case-insensitive, and the whole length must match.
    if (strlen(*k) == length && strncasecmp(*k, name, length) == 0)
      return true;
  }
  return false;
}

// State of one run over the argument vector.
struct Parse_state {
  const my_option *longopts;
  my_get_one_option get_one_option;
  bool validate_only;
  bool ignore_unknown_option;
  // words aliases argv. The handlers may take the next word as an argument by advancing next.
  // is_cmdline_arg is false while reading option-file words and becomes true at the separator.
  char **words;      // the input words
  int count;         // how many
  int next;          // index of the next word to read
  bool is_cmdline_arg;
};

// A "--[key.]name[=argument]" word taken apart.
struct Long_word {
  const char *text;  // after the dashes
  // key_name is the key-cache prefix, always terminated and empty when there is none. name and
  // length give the option name without the argument.
  char key_name[512];
  size_t key_length = 0;
  const char *name;
  size_t length;
  char *argument;  // null without '='
};

void split_long_word(char *word, Long_word *out) {
  char *text = word + 2;
  out->text = text;
  out->name = text;
  const char *dot = find_key_dot(text);
  if (dot != nullptr) {
    out->key_length = static_cast<size_t>(dot - text);
    // A longer key is cut to 511 characters, leaving room for the terminator.
    if (out->key_length > sizeof(out->key_name) - 1)
      out->key_length = sizeof(out->key_name) - 1;
    memcpy(out->key_name, text, out->key_length);
    out->name = dot + 1;
  }
  out->key_name[out->key_length] = '\0';
  char *eq = strchr(const_cast<char *>(out->name), '=');
  out->length = eq != nullptr ? static_cast<size_t>(eq - out->name) : strlen(out->name);
  out->argument = eq != nullptr ? eq + 1 : nullptr;
  // Only key-cache variables take a key prefix: any other dotted name is
  // the option's whole name.
  if (out->key_length > 0 && !is_key_cache_name(out->name, out->length)) {
    // The whole text becomes the name. For "--plugin.x=1", plugin.x is not a key-cache name, so
    // the name is "plugin.x" with no key.
    out->name = text;
    out->length = eq != nullptr ? static_cast<size_t>(eq - text) : strlen(text);
  }
}

// The option a name stands for, stripping special prefixes ("skip-",
// "loose-", ...) until one matches. *prefix is the last prefix stripped,
// *rest the name without the prefixes.
const my_option *find_long_option(const my_option *longopts, const char *name,
                                  size_t length, special_prefix *prefix,
                                  bool *loose, const char **rest) {
  *prefix = OPT_NONE;
  *loose = false;
  *rest = name;
  size_t rest_length = length;
  const my_option *optp = findopt(name, length, longopts);
  // Strips one prefix per pass until a name matches or none applies. For "loose-skip-foo":
  // "loose-" is stripped and sets loose, then "skip-" is stripped and sets prefix to OPT_SKIP
  // while loose stays true, and "foo" is found. A prefix counts only when followed by '-' or '_',
  // so "skipper" stays whole.
  while (optp == nullptr) {
    bool stripped = false;
    for (int i = 0; special_opt_prefix[i] != nullptr; i++) {
      size_t plen = special_opt_prefix_lengths[i];
      if (rest_length > plen && names_equal(special_opt_prefix[i], *rest, plen) &&
          ((*rest)[plen] == '-' || (*rest)[plen] == '_')) {
        *rest += plen + 1;
        rest_length -= plen + 1;
        *prefix = static_cast<special_prefix>(i);
        if (*prefix == OPT_LOOSE) *loose = true;
        stripped = true;
        optp = findopt(*rest, rest_length, longopts);
        break;
      }
    }
    if (!stripped) break;
  }
  return optp;
}

int report_unknown_long_option(const Parse_state *st, const Long_word &w,
                               bool loose) {
  // A loose option that is not known only warns and succeeds.
  enum loglevel level = loose ? WARNING_LEVEL : ERROR_LEVEL;
  if (w.argument != nullptr) {
    if (my_getopt_print_errors)
      my_getopt_error_reporter(level, EE_UNKNOWN_VARIABLE, w.text);
    // A word carrying '=' is an unknown variable, and ignore_unknown_option does not excuse it.
    return loose ? 0 : OPTERR_UNKNOWN_VARIABLE;
  }
  if (my_getopt_print_errors)
    my_getopt_error_reporter(level, EE_UNKNOWN_OPTION, w.text);
  return loose || st->ignore_unknown_option ? 0 : OPTERR_UNKNOWN_OPTION;
}

// What skip-, disable- and enable- make of the argument; true for maximum-.
bool apply_special_prefix(special_prefix prefix, char **argument) {
  // "0" reverses the prefix: "--skip-foo=0" means on. Any other argument is replaced by a
  // sentinel. "maximum-" keeps its argument.
  const bool zero = *argument != nullptr && strcmp(*argument, "0") == 0;
  switch (prefix) {
    case OPT_SKIP:
    case OPT_DISABLE:
      *argument = zero ? enabled_my_option : disabled_my_option;
      return false;
    case OPT_ENABLE:
      *argument = zero ? disabled_my_option : enabled_my_option;
      return false;
    case OPT_MAXIMUM:
      return true;
    default:
      return false;
  }
}

int call_with_flag(const Parse_state *st, const my_option *optp, bool flag) {
  if (st->get_one_option != nullptr &&
      st->get_one_option(optp->id, optp, flag ? enabled_my_option : disabled_my_option))
    return OPTERR_INVALID_ARGUMENT;
  return 0;
}

// A NO_ARG option given with "=value": only booleans take one.
int apply_no_arg_option_value(const Parse_state *st, const my_option *optp,
                              void *value, const char *argument) {
  if ((optp->var_type & VT_TYPE_MASK) != VT_BOOL) {
    if (my_getopt_print_errors)
      my_getopt_error_reporter(ERROR_LEVEL, EE_OPTION_WITHOUT_ARGUMENT,
                               progname(), optp->name);
    return OPTERR_NO_ARGUMENT_ALLOWED;
  }
  bool bad = false;
  // For example "--foo=off". An unreadable value warns and leaves the option alone.
  bool flag = get_bool_argument(argument, &bad);
  if (bad) {
    my_getopt_error_reporter(WARNING_LEVEL, EE_OPTION_IGNORED_DUE_TO_INVALID_VALUE,
                             progname(), optp->name, argument);
    return 0;
  }
  if (!st->validate_only && value != nullptr) *static_cast<bool *>(value) = flag;
  int res = call_with_flag(st, optp, flag);
  if (res != 0) return res;
  set_variable_source(optp->name, optp->arg_source);
  return 0;
}

// A boolean NO_ARG option given alone switches it on.
int apply_bare_boolean(const Parse_state *st, const my_option *optp, void *value) {
  bool flag = true;
  // Validation reports the current value without changing it.
  if (st->validate_only)
    flag = value != nullptr && *static_cast<bool *>(value);
  else if (value != nullptr)
    *static_cast<bool *>(value) = true;
  return call_with_flag(st, optp, flag);
}

int handle_long_option(Parse_state *st, char *word, char **keep) {
  Long_word w;
  split_long_word(word, &w);
  special_prefix prefix;
  bool loose;
  const char *rest;
  const my_option *optp =
      find_long_option(st->longopts, w.name, w.length, &prefix, &loose, &rest);
  if (optp == nullptr) {
    if (my_getopt_skip_unknown) {
      *keep = word;
      return 0;
    }
    return report_unknown_long_option(st, w, loose);
  }

  char *argument = w.argument;
  const bool set_maximum = apply_special_prefix(prefix, &argument);
  const ulonglong var_type = optp->var_type & VT_TYPE_MASK;
  if (var_type == VT_DISABLED) {
    if (my_getopt_print_errors)
      my_getopt_error_reporter(loose ? WARNING_LEVEL : ERROR_LEVEL,
                               EE_USING_DISABLED_OPTION, progname(), rest);
    return loose ? 0 : OPTERR_DISABLED;
  }
  int error = 0;
  // The key name lets the address callback pick a key-cache instance.
  void *value = option_address(optp, w.key_name, w.key_length, &error);
  if (error != 0) return error;

  // The order matters: a NO_ARG option with "=value" is handled before a bare boolean.
  if (optp->arg_type == NO_ARG && argument != nullptr)
    return apply_no_arg_option_value(st, optp, value, argument);
  if (optp->arg_type == NO_ARG && var_type == VT_BOOL)
    return apply_bare_boolean(st, optp, value);
  if (optp->arg_type == REQUIRED_ARG && argument == nullptr) {
    // Only a command-line word may lend its argument from the next word: an
    // option-file line is one option and its value.
    if (!st->is_cmdline_arg || st->next >= st->count) {
      if (my_getopt_print_errors)
        my_getopt_error_reporter(ERROR_LEVEL, EE_OPTION_REQUIRES_ARGUMENT,
                                 progname(), optp->name);
      return OPTERR_ARGUMENT_REQUIRED;
    }
    // The next word is taken even if it starts with '-'. For example, "--port 3306" consumes
    // "3306".
    argument = st->words[st->next++];
  }
  if (var_type == VT_PASSWORD && st->is_cmdline_arg && argument != nullptr)
    warn_password_once();
  // Validation skips the store, but the callback still runs.
  if (!st->validate_only) {
    int res = setval(optp, value, argument, set_maximum);
    if (res != 0) return res;
  }
  if (st->get_one_option != nullptr &&
      st->get_one_option(optp->id, optp, argument))
    return OPTERR_CALLBACK;
  return 0;
}

int handle_short_options(Parse_state *st, char *word, char **keep) {
  // For "-vp3306": v, a NO_ARG boolean, is set, then p takes "3306" from the rest of the word. For
  // "-p 3306", the next word is consumed instead.
  for (char *p = word + 1; *p != '\0'; p++) {
    bool matched = false;
    bool word_done = false;
    for (const my_option *optp = st->longopts; optp->name != nullptr; optp++) {
      // An id of 0 means the option has no letter. Letters are compared as unsigned char.
      if (optp->id == 0 || optp->id != static_cast<uchar>(*p)) continue;
      matched = true;
      ulonglong var_type = optp->var_type & VT_TYPE_MASK;
      if (var_type == VT_DISABLED) {
        if (my_getopt_print_errors)
          my_getopt_error_reporter(ERROR_LEVEL, EE_USING_DISABLED_SHORT_OPTION,
                                   progname(), *p);
        return OPTERR_DISABLED;
      }
      int error = 0;
      void *value = option_address(optp, "", 0, &error);
      if (error != 0) return error;
      char *argument = nullptr;
      if (var_type == VT_BOOL && optp->arg_type == NO_ARG) {
        if (!st->validate_only && value != nullptr)
          *static_cast<bool *>(value) = true;
        if (st->get_one_option != nullptr &&
            st->get_one_option(optp->id, optp, nullptr))
          return OPTERR_CALLBACK;
        continue;
      }
      if (optp->arg_type == OPT_ARG || optp->arg_type == REQUIRED_ARG) {
        if (p[1] != '\0') {
          argument = p + 1;
          word_done = true;
          if (var_type == VT_PASSWORD && st->is_cmdline_arg)
            warn_password_once();
        } else if (optp->arg_type == OPT_ARG) {
          if (var_type == VT_BOOL && !st->validate_only && value != nullptr)
            *static_cast<bool *>(value) = true;
          if (st->get_one_option != nullptr &&
              st->get_one_option(optp->id, optp, nullptr))
            return OPTERR_CALLBACK;
          continue;
        } else {
          if (st->next >= st->count) {
            if (my_getopt_print_errors)
              my_getopt_error_reporter(ERROR_LEVEL,
                                       EE_SHORT_OPTION_REQUIRES_ARGUMENT,
                                       progname(), *p);
            return OPTERR_ARGUMENT_REQUIRED;
          }
          argument = st->words[st->next++];
          word_done = true;
        }
      }
      if (!st->validate_only) {
        int res = setval(optp, value, argument, false);
        if (res != 0) return res;
      }
      if (st->get_one_option != nullptr &&
          st->get_one_option(optp->id, optp, argument))
        return OPTERR_CALLBACK;
      // After the first matching option that needs an argument, the remaining entries are not
      // checked.
      break;
    }
    if (!matched) {
      if (my_getopt_skip_unknown) {
        // Keep the unknown letter and what follows as a word of its own so
        // that a later parser can read it.
        p[-1] = '-';
        *keep = p - 1;
        return 0;
      }
      if (my_getopt_print_errors)
        my_getopt_error_reporter(ERROR_LEVEL, EE_UNKNOWN_SHORT_OPTION,
                                 progname(), *p);
      return OPTERR_UNKNOWN_OPTION;
    }
    // The argument used up the rest of the word, so no letters are left.
    if (word_done) break;
  }
  return 0;
}

}  // namespace

int handle_options(int *argc, char ***argv, const my_option *longopts,
                   my_get_one_option get_one_option) {
  return my_handle_options(argc, argv, longopts, get_one_option, nullptr,
                           false, false);
}

int my_handle_options(int *argc, char ***argv, const my_option *longopts,
                      my_get_one_option get_one_option,
                      const char **command_list, bool ignore_unknown_option,
                      bool validate_only) {
  (*argc)--;
  (*argv)++;
  if (!validate_only) init_variables(longopts);

  Parse_state st;
  st.longopts = longopts;
  st.get_one_option = get_one_option;
  st.validate_only = validate_only;
  st.ignore_unknown_option = ignore_unknown_option;
  st.words = *argv;
  st.count = *argc;
  st.next = 0;
  st.is_cmdline_arg = true;
  record_argument_sources(*argc, *argv, &st.is_cmdline_arg);

  // out writes into the same array as words. Each pass reads at least one word and keeps at most
  // one, so writing never overtakes reading.
  char **out = *argv;
  int kept = 0;
  bool end_of_options = false;
  while (st.next < st.count) {
    char *word = st.words[st.next++];
    // The separator matters only while reading option-file words. It is passed on only when
    // unknown words are kept, so a later parser sees it too.
    if (!st.is_cmdline_arg && my_getopt_is_args_separator(word)) {
      st.is_cmdline_arg = true;
      if (my_getopt_skip_unknown) out[kept++] = word;
      continue;
    }
    if (my_getopt_is_ro_persist_args_separator(word)) {
      if (my_getopt_skip_unknown) out[kept++] = word;
      continue;
    }
    // Plain words, a lone "-", and everything after "--" are kept. A listed command word ends
    // option parsing, and the rest is copied unchanged.
    if (end_of_options || word[0] != '-' || word[1] == '\0') {
      if (command_list != nullptr) {
        bool is_command = false;
        for (const char **c = command_list; *c != nullptr; c++) {
          if (strcmp(*c, word) == 0) {
            is_command = true;
            break;
          }
        }
        if (is_command) {
          out[kept++] = word;
          while (st.next < st.count) out[kept++] = st.words[st.next++];
          break;
        }
      }
      out[kept++] = word;
      continue;
    }
    if (word[1] == '-' && word[2] == '\0') {
      // "--" itself is dropped.
      end_of_options = true;
      continue;
    }
    char *keep = nullptr;
    int res = word[1] == '-' ? handle_long_option(&st, word, &keep)
                             : handle_short_options(&st, word, &keep);
    if (res != 0) return res;
    if (keep != nullptr) out[kept++] = keep;
  }
  // The packed vector is null-terminated, and argc becomes the number of kept words.
  out[kept] = nullptr;
  *argc = kept;
  return 0;
}

void my_getopt_register_get_addr(my_getopt_value func_addr) {
  getopt_get_addr = func_addr;
}

void *my_getopt_variable_address(const my_option *optp) {
  int error = 0;
  return option_address(optp, "", 0, &error);
}

void my_cleanup_options(const my_option *options) {
  for (; options->name != nullptr; options++) {
    if ((options->var_type & VT_TYPE_MASK) != VT_STR_ALLOC) continue;
    int error = 0;
    char **variable =
        static_cast<char **>(option_address(options, "", 0, &error));
    if (variable != nullptr) {
      // Pointers are nulled after freeing, so a second cleanup, or a later init_one_value that
      // frees the old value, sees null.
      my_free(*variable);
      *variable = nullptr;
    }
    if (options->u_max_value != nullptr) {
      char **max_variable = static_cast<char **>(options->u_max_value);
      my_free(*max_variable);
      *max_variable = nullptr;
    }
  }
}

