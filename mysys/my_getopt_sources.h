#ifndef MYSYS_MY_GETOPT_SOURCES_H
#define MYSYS_MY_GETOPT_SOURCES_H

// Where option values came from (command line, option file, persisted
// file), as far as an option-file reader tells the parser.

#include <map>
#include <string>

#include "my_getopt.h"

struct my_variable_sources {
  std::string m_config_file_name;
  enum_variable_source m_source;
};

// Option name (with '_' for '-') to the source of its value.
extern std::map<std::string, my_variable_sources> variables_hash;
// Option-file path to its kind of source; filled by an option-file reader.
extern std::map<std::string, enum_variable_source> default_paths;
// The data directory, for the path of the persisted option file.
extern char datadir_buffer[];

// Records the sources of the command-line words of an argument vector that
// an option-file reader prepared, and sets *is_cmdline_arg to whether the
// first word is a command-line word (false when a separator is present).
void record_argument_sources(int argc, char **argv, bool *is_cmdline_arg);

#endif  // MYSYS_MY_GETOPT_SOURCES_H
