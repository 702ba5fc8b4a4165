/*
 * Parses the test printer's command line and prints binary logs event by event through each
 * event's own print operation. print_binlogs builds one PRINT_EVENT_INFO for the whole run, so
 * printing state carries from one file to the next. print_one_file reads events in order, writes a
 * "# at" line into the head cache, lets the event print, and flushes the caches to the output once
 * a statement is complete. A file that cannot be opened or read to its end gets an error comment
 * and makes the run return 1.
 */
#include "tests/tools/binlog_print_run.h"

#include <cstring>
#include <memory>

#include "client/orvane_reader.h"
#include "libbinlogevents/binlog_event.h"
#include "my_io_cache.h"
#include "sql/binlog_event_allocator.h"
#include "sql/log_event.h"
#include "sql/rows_log_event.h"

namespace {

// 1073741824 bytes is 2^30, passed to the reader as its event size limit.
constexpr unsigned int max_event_size = 1073741824;

struct Base64_mode_name {
  const char *name;
  enum_base64_output_mode mode;
};

const Base64_mode_name base64_modes[] = {
    {"never", BASE64_OUTPUT_NEVER},
    {"auto", BASE64_OUTPUT_AUTO},
    {"unspec", BASE64_OUTPUT_UNSPEC},
    {"decode-rows", BASE64_OUTPUT_DECODE_ROWS}};

// On a match, *rest points at the text after the prefix: "--delimiter=//" with prefix
// "--delimiter=" gives "//"; on a mismatch *rest is left untouched.
bool starts_with(const char *text, const char *prefix, const char **rest) {
  const size_t length = strlen(prefix);
  if (strncmp(text, prefix, length) != 0) return false;
  *rest = text + length;
  return true;
}

// The match is exact and case-sensitive; an unknown name leaves the mode unchanged and returns
// false.
bool parse_base64_mode(const char *value, Binlog_print_options *options) {
  for (const Base64_mode_name &entry : base64_modes) {
    if (strcmp(value, entry.name) == 0) {
      options->base64_output_mode = entry.mode;
      return true;
    }
  }
  return false;
}

// Copies a cache's content to `out` and empties it for the next event.
void flush_cache(IO_CACHE *cache, FILE *out) {
  // Nothing is copied when the cache position is 0, that is, when nothing was written.
  if (my_b_tell(cache) != 0) my_b_copy_to_file(cache, out);
  // Reinitialising as a write cache at offset 0 is what empties it, so the next event starts
  // fresh.
  reinit_io_cache(cache, WRITE_CACHE, 0, false, true);
}

void flush_caches(PRINT_EVENT_INFO *info, FILE *out) {
  // Head, body, footer is the order their text must appear in the printout.
  flush_cache(&info->head_cache, out);
  flush_cache(&info->body_cache, out);
  flush_cache(&info->footer_cache, out);
}

// A table map, a Rows_query or a rows event that does not end its
// statement leaves the statement's BINLOG text open in the body cache; the
// caches are flushed once the statement is complete, so that the comment
// lines of all its events come before the one BINLOG statement.
bool leaves_statement_open(Log_event *ev) {
  switch (ev->common_header->type_code) {
    case binary_log::TABLE_MAP_EVENT:
    case binary_log::ROWS_QUERY_LOG_EVENT:
      return true;
    default:
      break;
  }
  // A rows event counts as open only while STMT_END_F is clear; one carrying the flag closes its
  // statement.
  Rows_log_event *rows = dynamic_cast<Rows_log_event *>(ev);
  return rows != nullptr &&
         (rows->get_flags() & binary_log::Rows_event::STMT_END_F) == 0;
}

void apply_options(const Binlog_print_options &options,
                   PRINT_EVENT_INFO *info) {
  info->verbose = options.verbose;
  info->base64_output_mode = options.base64_output_mode;
  info->short_form = options.short_form;
  info->skip_gtids = options.skip_gtids;
  info->print_table_metadata = options.print_table_metadata;
  // strncpy leaves the copy unterminated when the source fills the buffer, so the last byte is set
  // to NUL.
  strncpy(info->delimiter, options.delimiter.c_str(),
          sizeof(info->delimiter) - 1);
  info->delimiter[sizeof(info->delimiter) - 1] = '\0';
}

// The printer's events keep their own bytes: Base64 bodies and hex dumps are
// written from them, after trimwell's reader would have reused its buffer.
using Print_file_reader =
    Basic_binlog_file_reader<Orvane_ifile, Orvane_event_data_istream,
                             Binlog_event_object_istream,
                             Default_binlog_event_allocator>;

int print_one_file(const std::string &name, const Binlog_print_options &options,
                   PRINT_EVENT_INFO *info, FILE *out) {
  Print_file_reader reader(true, max_event_size);
  if (reader.open(name.c_str())) {
    fprintf(out, "# Error: %s: %s\n", name.c_str(), reader.get_error_str());
    return 1;
  }
  for (;;) {
    // Taken before the read, so it is the event's start offset, used for the "# at" line and the
    // hex dump.
    const my_off_t pos = reader.position();
    std::unique_ptr<Log_event> ev(reader.read_event_object());
    // A null event ends the loop both at a clean end and on a read error; the two are told apart
    // after the loop.
    if (ev == nullptr) break;
    if (ev->common_header->type_code == binary_log::FORMAT_DESCRIPTION_EVENT)
      info->common_header_len = reader.format_description_event().common_header_len;
    if (options.hexdump) info->hexdump_from = pos;
    if (!info->short_form)
      my_b_printf(&info->head_cache, "# at %llu\n", (unsigned long long)pos);
    ev->print(out, info);
    if (!leaves_statement_open(ev.get())) flush_caches(info, out);
  }
  // Writes out any statement still open when the file ends.
  flush_caches(info, out);
  if (reader.error().has_fatal_error()) {
    fprintf(out, "# Error: could not read the event at %llu: %s\n",
            (unsigned long long)reader.event_start_pos(),
            reader.get_error_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Arguments are taken in order, and the first unknown option or bad value stops parsing, leaving
// options partly filled. A lone "-", any word not starting with "-", and everything after "--" are
// file names.
bool parse_binlog_print_options(int argc, const char *const *argv,
                                Binlog_print_options *options,
                                std::string *error) {
  bool files_only = false;
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    const char *value = nullptr;
    if (files_only || arg[0] != '-' || arg[1] == '\0') {
      options->files.push_back(arg);
    } else if (strcmp(arg, "--") == 0) {
      files_only = true;
    } else if (strcmp(arg, "-v") == 0 || strcmp(arg, "--verbose") == 0) {
      // Counts accumulate: "-v -vv" gives 1 + 2 = 3.
      options->verbose++;
    } else if (strcmp(arg, "-vv") == 0) {
      options->verbose += 2;
    } else if (starts_with(arg, "--base64-output=", &value)) {
      if (!parse_base64_mode(value, options)) {
        *error = std::string("unknown --base64-output value: ") + value;
        return false;
      }
    } else if (strcmp(arg, "--short-form") == 0) {
      options->short_form = true;
    } else if (strcmp(arg, "--hexdump") == 0) {
      options->hexdump = true;
    } else if (starts_with(arg, "--delimiter=", &value)) {
      if (strlen(value) == 0 || strlen(value) > 15) {
        *error = "the delimiter must have 1 to 15 characters";
        return false;
      }
      options->delimiter = value;
    } else if (strcmp(arg, "--skip-gtids") == 0) {
      options->skip_gtids = true;
    } else if (strcmp(arg, "--print-table-metadata") == 0) {
      options->print_table_metadata = true;
    } else {
      *error = std::string("unknown option: ") + arg;
      return false;
    }
  }
  // Options without any file are an error.
  if (options->files.empty()) {
    *error = "no binary log named";
    return false;
  }
  return true;
}

int print_binlogs(const Binlog_print_options &options, FILE *out) {
  // The printed server id is the event's own: nothing here narrows it.
  opt_server_id_mask = ~0UL;
  // One printing state serves every file, so settings and the common header length carry across
  // files.
  PRINT_EVENT_INFO info;
  // Nothing is printed when the printing state could not be set up.
  if (!info.is_valid()) return 1;
  apply_options(options, &info);
  int result = 0;
  for (const std::string &name : options.files)
    result |= print_one_file(name, options, &info, out);
  fflush(out);
  return result;
}
