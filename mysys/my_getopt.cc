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

static char enabled_text[] = "1";
static char disabled_text[] = "0";
char *enabled_my_option = enabled_text;
char *disabled_my_option = disabled_text;
bool password_warning_announced = false;

namespace {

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
const size_t special_opt_prefix_lengths[] = {4, 7, 6, 7, 5, 0};

// Only these names may carry a key-cache prefix ("cache1.key_buffer_size");
// any other dotted name is an ordinary name containing a dot.
const char *key_cache_names[] = {"key_buffer_size", "key_cache_block_size",
                                 "key_cache_division_limit",
                                 "key_cache_age_threshold", nullptr};

my_getopt_value getopt_get_addr = nullptr;

const char *progname() { return my_progname != nullptr ? my_progname : ""; }

// '-' and '_' are the same character in option names.
bool names_equal(const char *s, const char *t, size_t length) {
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
  if (*text < '0' || *text > '9') return false;
  char *end;
  errno = 0;
  *out = strtoull(text, &end, 10);
  return errno == 0 && *end == '\0';
}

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
    if (options->u_max_value != nullptr)
      init_one_value(options, options->u_max_value,
                     static_cast<longlong>(options->max_value));
    int error = 0;
    void *variable = option_address(options, "", 0, &error);
    if (variable != nullptr) init_one_value(options, variable, options->def_value);
  }
}

int setval(const my_option *opts, void *value, char *argument,
           bool set_maximum_value) {
  ulonglong var_type = opts->var_type & VT_TYPE_MASK;
  if (argument == nullptr) argument = enabled_my_option;

  if (*argument == '\0' &&
      ((var_type >= VT_INT && var_type <= VT_ULL) || var_type == VT_ENUM ||
       var_type == VT_DOUBLE)) {
    my_getopt_error_reporter(ERROR_LEVEL, EE_OPTION_WITH_EMPTY_VALUE,
                             progname(), opts->name);
    return OPTERR_ARGUMENT_REQUIRED;
  }
  if (value == nullptr) {
    set_variable_source(opts->name, opts->arg_source);
    return 0;
  }
  if (set_maximum_value) {
    value = opts->u_max_value;
    if (value == nullptr) {
      my_getopt_error_reporter(ERROR_LEVEL,
                               EE_FAILED_TO_ASSIGN_MAX_VALUE_TO_OPTION,
                               progname(), opts->name);
      return OPTERR_NO_MAXIMUM;
    }
  }

  int res = 0;
  int err = 0;
  switch (var_type) {
    case VT_BOOL: {
      bool error = false;
      *static_cast<bool *>(value) = get_bool_argument(argument, &error);
      if (error)
        my_getopt_error_reporter(WARNING_LEVEL,
                                 EE_INCORRECT_BOOLEAN_VALUE_FOR_OPTION,
                                 opts->name, argument);
      break;
    }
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
    case VT_ULONG:
    case VT_ULL: {
      ulonglong v = getopt_ull(argument, opts, &err);
      if (!err) *static_cast<ulonglong *>(value) = v;
      break;
    }
    case VT_STR:
    case VT_PASSWORD:
      if (!is_implied(argument)) *static_cast<char **>(value) = argument;
      break;
    case VT_STR_ALLOC:
      if (!is_implied(argument)) {
        // Copy before freeing: a failed copy must not leave the variable
        // pointing at freed memory.
        char *copy = my_strdup(PSI_NOT_INSTRUMENTED, argument, MF_REPORT);
        if (copy == nullptr) {
          res = OPTERR_OUT_OF_MEMORY;
          break;
        }
        my_free(*static_cast<char **>(value));
        *static_cast<char **>(value) = copy;
      }
      break;
    case VT_ENUM: {
      int type = find_type(argument, opts->typelib, 0);
      ulonglong number;
      if (type > 0)
        *static_cast<ulonglong *>(value) = static_cast<ulonglong>(type - 1);
      else if (type < 0)
        res = OPTERR_AMBIGUOUS;
      else if (parse_plain_number(argument, &number) &&
               number < opts->typelib->count)
        *static_cast<ulonglong *>(value) = number;
      else
        res = OPTERR_INVALID_ARGUMENT;
      break;
    }
    case VT_SET: {
      int error_item = 0;
      ulonglong set = find_typeset(argument, opts->typelib, &error_item);
      if (error_item == 0) {
        *static_cast<ulonglong *>(value) = set;
        break;
      }
      ulonglong number;
      size_t count = opts->typelib->count;
      if (parse_plain_number(argument, &number) &&
          (count >= 64 || number < (1ULL << count)))
        *static_cast<ulonglong *>(value) = number;
      else
        res = OPTERR_INVALID_ARGUMENT;
      break;
    }
    case VT_DOUBLE: {
      size_t length = strlen(argument);
      const char *end = argument + (length < 1000 ? length : 1000);
      int error = 0;
      double num = my_strtod(argument, &end, &error);
      if (error != 0 || end != argument + length) {
        my_getopt_error_reporter(ERROR_LEVEL,
                                 EE_INVALID_DECIMAL_VALUE_FOR_OPTION,
                                 opts->name);
        *static_cast<double *>(value) = 0.0;
        res = OPTERR_BAD_NUMBER;
        break;
      }
      *static_cast<double *>(value) =
          getopt_double_limit_value(num, opts, nullptr);
      break;
    }
    case VT_FLAGSET: {
      const char *error_pos = nullptr;
      unsigned int error_len = 0;
      ulonglong *slot = static_cast<ulonglong *>(value);
      ulonglong flags = find_set_from_flags(
          opts->typelib, static_cast<int>(opts->typelib->count), *slot,
          static_cast<ulonglong>(opts->def_value), argument,
          static_cast<unsigned int>(strlen(argument)), &error_pos,
          &error_len);
      if (error_pos != nullptr)
        res = OPTERR_INVALID_ARGUMENT;
      else
        *slot = flags;
      break;
    }
    default:
      break;
  }
  if (res == 0 && err != 0) res = OPTERR_BAD_NUMBER;
  if (res != 0) {
    my_getopt_error_reporter(ERROR_LEVEL, EE_FAILED_TO_SET_OPTION_VALUE,
                             progname(), argument, opts->name);
    return res;
  }
  set_variable_source(opts->name, opts->arg_source);
  return 0;
}

// Where the key-cache prefix ends: the '.' of "key.name", when it stands
// after the first character and before both the first '=' and first space.
const char *find_key_dot(const char *text) {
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
  char **words;      // the input words
  int count;         // how many
  int next;          // index of the next word to read
  bool is_cmdline_arg;
};

int handle_long_option(Parse_state *st, char *word, char **keep) {
  char *text = word + 2;
  char key_name[512];
  size_t key_length = 0;
  const char *name = text;
  const char *dot = find_key_dot(text);
  if (dot != nullptr) {
    key_length = static_cast<size_t>(dot - text);
    if (key_length > sizeof(key_name) - 1) key_length = sizeof(key_name) - 1;
    memcpy(key_name, text, key_length);
    name = dot + 1;
  }
  key_name[key_length] = '\0';
  char *eq = strchr(const_cast<char *>(name), '=');
  size_t length = eq != nullptr ? static_cast<size_t>(eq - name) : strlen(name);
  char *argument = eq != nullptr ? eq + 1 : nullptr;
  if (key_length > 0 && !is_key_cache_name(name, length)) {
    name = text;
    length = eq != nullptr ? static_cast<size_t>(eq - text) : strlen(text);
  }

  bool loose = false;
  special_prefix prefix = OPT_NONE;
  const my_option *optp = findopt(name, length, st->longopts);
  const char *rest = name;
  size_t rest_length = length;
  while (optp == nullptr) {
    bool stripped = false;
    for (int i = 0; special_opt_prefix[i] != nullptr; i++) {
      size_t plen = special_opt_prefix_lengths[i];
      if (rest_length > plen && names_equal(special_opt_prefix[i], rest, plen) &&
          (rest[plen] == '-' || rest[plen] == '_')) {
        rest += plen + 1;
        rest_length -= plen + 1;
        prefix = static_cast<special_prefix>(i);
        if (prefix == OPT_LOOSE) loose = true;
        stripped = true;
        optp = findopt(rest, rest_length, st->longopts);
        break;
      }
    }
    if (!stripped) break;
  }

  if (optp == nullptr) {
    if (my_getopt_skip_unknown) {
      *keep = word;
      return 0;
    }
    enum loglevel level = loose ? WARNING_LEVEL : ERROR_LEVEL;
    if (argument != nullptr) {
      if (my_getopt_print_errors)
        my_getopt_error_reporter(level, EE_UNKNOWN_VARIABLE, text);
      if (!loose) return OPTERR_UNKNOWN_VARIABLE;
    } else {
      if (my_getopt_print_errors)
        my_getopt_error_reporter(level, EE_UNKNOWN_OPTION, text);
      if (!(loose || st->ignore_unknown_option)) return OPTERR_UNKNOWN_OPTION;
    }
    return 0;
  }

  bool set_maximum = false;
  switch (prefix) {
    case OPT_SKIP:
    case OPT_DISABLE:
      argument = (argument != nullptr && strcmp(argument, "0") == 0)
                     ? enabled_my_option
                     : disabled_my_option;
      break;
    case OPT_ENABLE:
      argument = (argument != nullptr && strcmp(argument, "0") == 0)
                     ? disabled_my_option
                     : enabled_my_option;
      break;
    case OPT_MAXIMUM:
      set_maximum = true;
      break;
    default:
      break;
  }

  ulonglong var_type = optp->var_type & VT_TYPE_MASK;
  if (var_type == VT_DISABLED) {
    if (my_getopt_print_errors)
      my_getopt_error_reporter(loose ? WARNING_LEVEL : ERROR_LEVEL,
                               EE_USING_DISABLED_OPTION, progname(), rest);
    return loose ? 0 : OPTERR_DISABLED;
  }
  int error = 0;
  void *value = option_address(optp, key_name, key_length, &error);
  if (error != 0) return error;

  if (optp->arg_type == NO_ARG) {
    if (argument != nullptr) {
      if (var_type != VT_BOOL) {
        if (my_getopt_print_errors)
          my_getopt_error_reporter(ERROR_LEVEL, EE_OPTION_WITHOUT_ARGUMENT,
                                   progname(), optp->name);
        return OPTERR_NO_ARGUMENT_ALLOWED;
      }
      bool bad = false;
      bool flag = get_bool_argument(argument, &bad);
      if (bad) {
        my_getopt_error_reporter(WARNING_LEVEL,
                                 EE_OPTION_IGNORED_DUE_TO_INVALID_VALUE,
                                 progname(), optp->name, argument);
        return 0;
      }
      if (!st->validate_only && value != nullptr)
        *static_cast<bool *>(value) = flag;
      if (st->get_one_option != nullptr &&
          st->get_one_option(optp->id, optp,
                             flag ? enabled_my_option : disabled_my_option))
        return OPTERR_INVALID_ARGUMENT;
      set_variable_source(optp->name, optp->arg_source);
      return 0;
    }
    if (var_type == VT_BOOL) {
      bool flag = true;
      if (st->validate_only)
        flag = value != nullptr && *static_cast<bool *>(value);
      else if (value != nullptr)
        *static_cast<bool *>(value) = true;
      if (st->get_one_option != nullptr &&
          st->get_one_option(optp->id, optp,
                             flag ? enabled_my_option : disabled_my_option))
        return OPTERR_INVALID_ARGUMENT;
      return 0;
    }
  } else if (optp->arg_type == REQUIRED_ARG && argument == nullptr) {
    // Only a command-line word may lend its argument from the next word: an
    // option-file line is one option and its value.
    if (!st->is_cmdline_arg || st->next >= st->count) {
      if (my_getopt_print_errors)
        my_getopt_error_reporter(ERROR_LEVEL, EE_OPTION_REQUIRES_ARGUMENT,
                                 progname(), optp->name);
      return OPTERR_ARGUMENT_REQUIRED;
    }
    argument = st->words[st->next++];
  }
  if (var_type == VT_PASSWORD && st->is_cmdline_arg && argument != nullptr)
    warn_password_once();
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
  for (char *p = word + 1; *p != '\0'; p++) {
    bool matched = false;
    bool word_done = false;
    for (const my_option *optp = st->longopts; optp->name != nullptr; optp++) {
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

  char **out = *argv;
  int kept = 0;
  bool end_of_options = false;
  while (st.next < st.count) {
    char *word = st.words[st.next++];
    if (!st.is_cmdline_arg && my_getopt_is_args_separator(word)) {
      st.is_cmdline_arg = true;
      if (my_getopt_skip_unknown) out[kept++] = word;
      continue;
    }
    if (my_getopt_is_ro_persist_args_separator(word)) {
      if (my_getopt_skip_unknown) out[kept++] = word;
      continue;
    }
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
      end_of_options = true;
      continue;
    }
    char *keep = nullptr;
    int res = word[1] == '-' ? handle_long_option(&st, word, &keep)
                             : handle_short_options(&st, word, &keep);
    if (res != 0) return res;
    if (keep != nullptr) out[kept++] = keep;
  }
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

