/*
 * Tracks, for each option that reached the argument vector from an option file, which file and
 * kind of source gave it, keyed by option name with '-' turned into '_'. record_argument_sources
 * walks argv: the words after the args_separator pointer come from option files, and the words
 * after the persist separator are charged to mysqld-auto.cnf in datadir_buffer.
 * update_variable_source strips the leading dashes, any value and known prefixes, and records the
 * name only when its file path is a key of default_paths, so default_paths and datadir_buffer must
 * be filled first. set_variable_source later copies an entry into a get_opt_arg_source.
 */
#include "mysys/my_getopt_sources.h"

#include <cstring>

#include "my_path.h"

const char *args_separator = "----args-separator----";
const char *persist_args_separator = "----persist-args-separator----";

std::map<std::string, my_variable_sources> variables_hash;
std::map<std::string, enum_variable_source> default_paths;
char datadir_buffer[FN_REFLEN] = "";

namespace {

// Names that begin with "skip_" as part of the name itself, not as the
// negating prefix.
const char *skip_named_options[] = {
    "skip_name_resolve",     "skip_networking",  "skip_show_database",
    "skip_external_locking", "skip_slave_start", "skip_replica_start",
    nullptr};

bool starts_with(const std::string &s, const char *prefix) {
  return s.compare(0, strlen(prefix), prefix) == 0;
}

bool is_skip_named(const std::string &name) {
  for (const char **n = skip_named_options; *n != nullptr; n++)
    if (name == *n) return true;
  return false;
}

}  // namespace

void set_variable_source(const char *opt_name, get_opt_arg_source *source) {
  if (source == nullptr || opt_name == nullptr) return;
  std::string name(opt_name);
  for (char &c : name)
    if (c == '-') c = '_';
  auto it = variables_hash.find(name);
  // A name with no record leaves *source untouched.
  if (it == variables_hash.end()) return;
  size_t n = it->second.m_config_file_name.size();
  // Cut to fit m_path_name, keeping one byte for the terminator.
  if (n > sizeof(source->m_path_name) - 1) n = sizeof(source->m_path_name) - 1;
  memcpy(source->m_path_name, it->second.m_config_file_name.data(), n);
  source->m_path_name[n] = '\0';
  source->m_source = it->second.m_source;
}

void update_variable_source(const char *opt_name, const char *config_file) {
  // Only words of the form "--name..." count; single-dash words and a bare "--" are ignored.
  if (strncmp(opt_name, "--", 2) != 0 || strlen(opt_name) <= 2) return;
  std::string word(opt_name);
  size_t eq = word.find('=');
  if (eq != std::string::npos) word.resize(eq);
  // "--=x" leaves just "--" here and is ignored.
  if (word.size() < 3) return;
  std::string name = word.substr(2);
  for (char &c : name)
    if (c == '-') c = '_';
  const char *prefixes[] = {"loose_", "disable_", "enable_", "maximum_",
                            "skip_"};
  // Each prefix is tried once, in this order, so "--loose-enable-foo=1" becomes
  // "loose_enable_foo", then "enable_foo", then "foo".
  for (const char *prefix : prefixes) {
    if (!starts_with(name, prefix)) continue;
    // "skip_networking" keeps its "skip_", even after "loose_" was stripped from
    // "loose_skip_networking".
    if (strcmp(prefix, "skip_") == 0 && is_skip_named(name)) continue;
    name.erase(0, strlen(prefix));
  }
  std::string path(config_file != nullptr ? config_file : "");
  auto it = default_paths.find(path);
  if (it == default_paths.end()) return;
  // A later word for the same name replaces the earlier record.
  variables_hash[name] = my_variable_sources{path, it->second};
}

bool my_getopt_is_args_separator(const char *arg) {
  // Compared by address, so a different string with the same text is not a separator.
  return arg == args_separator;
}

bool my_getopt_is_ro_persist_args_separator(const char *arg) {
  return arg == persist_args_separator;
}

void set_persist_args_separator(char **arg) {
  // Recognised by address, so the word must be this very text.
  *arg = const_cast<char *>(persist_args_separator);
}

void record_argument_sources(int argc, char **argv, bool *is_cmdline_arg) {
  int separator = -1;
  for (int i = 0; i < argc; i++) {
    if (my_getopt_is_args_separator(argv[i])) {
      separator = i;
      break;
    }
  }
  *is_cmdline_arg = separator < 0;
  if (separator < 0) return;
  bool persisted = false;
  char persist_path[FN_REFLEN];
  persist_path[0] = '\0';
  for (int i = separator + 1; i < argc; i++) {
    if (my_getopt_is_ro_persist_args_separator(argv[i])) {
      persisted = true;
      // If the path cannot be built, the persisted words are looked up under an empty path.
      if (fn_format(persist_path, "mysqld-auto", datadir_buffer, ".cnf",
                    FF_UNPACK_FILENAME | FF_SAFE_PATH | FF_RELATIVE_PATH) ==
          nullptr)
        persist_path[0] = '\0';
      continue;
    }
    update_variable_source(argv[i], persisted ? persist_path : nullptr);
  }
}
