// JSON values of row images as SQL text, and the partial updates of a JSON
// column written as the JSON function calls that apply them.

#include <cstring>
#include <vector>

#include "sql-common/json_binary.h"
#include "sql-common/json_dom.h"
#include "sql-common/json_wrapper.h"
#include "sql-common/sql_string.h"
#include "sql/event_print_helpers.h"
#include "sql/log_event_print_value.h"

namespace {

// First byte of each diff.
enum enum_json_diff_operation { REPLACE = 0, INSERT = 1, REMOVE = 2 };

constexpr const char *LINE_SEPARATOR = "\n###      ";

// The bytes of the diffs, consumed front to back; every read is bounded
// by what is left.
struct Diff_reader {
  const uchar *pos;
  size_t left;

  bool read_byte(uchar *out) {
    if (left == 0) return true;
    *out = *pos++;
    left--;
    return false;
  }
  bool read_length(size_t *out) {
    return net_field_length_checked(&pos, &left, out);
  }
  // The next `length` bytes; null when fewer are left.
  const uchar *take(size_t length) {
    if (length > left) return nullptr;
    const uchar *start = pos;
    pos += length;
    left -= length;
    return start;
  }
};

const char *function_name(uchar operation, const uchar *path,
                          size_t path_length) {
  switch (operation) {
    case REPLACE:
      return "JSON_REPLACE";
    case INSERT:
      // Inserting at an array position shifts the elements after it.
      return path_length > 0 && path[path_length - 1] == ']'
                 ? "JSON_ARRAY_INSERT"
                 : "JSON_INSERT";
    default:
      return "JSON_REMOVE";
  }
}

// First pass: the function name of every diff.
const char *collect_function_names(Diff_reader diffs,
                                   std::vector<const char *> *names) {
  while (diffs.left > 0) {
    uchar operation;
    if (diffs.read_byte(&operation) || operation > REMOVE)
      return "reading operation type (invalid operation code)";
    size_t path_length;
    if (diffs.read_length(&path_length)) return "reading path length to skip";
    const uchar *path = diffs.take(path_length);
    if (path == nullptr) return "skipping path";
    names->push_back(function_name(operation, path, path_length));
    if (operation == REMOVE) continue;
    size_t value_length;
    if (diffs.read_length(&value_length)) return "reading value length to skip";
    if (diffs.take(value_length) == nullptr) return "skipping value";
  }
  return nullptr;
}

// The calls open outermost first, which is the last diff's; consecutive
// diffs of one function share a call.
const char *print_function_names(IO_CACHE *out,
                                 const std::vector<const char *> &names) {
  for (size_t i = names.size(); i-- > 0;) {
    if (i + 1 < names.size() && strcmp(names[i], names[i + 1]) == 0) continue;
    if (i + 1 < names.size() && write_text(out, LINE_SEPARATOR))
      return "printing line separator";
    if (my_b_printf(out, "%s(", names[i]) == (size_t)-1)
      return "printing function name";
  }
  return nullptr;
}

const char *print_diff_value(IO_CACHE *out, Diff_reader *diffs) {
  if (write_text(out, ", ")) return "printing comma";
  size_t value_length;
  if (diffs->read_length(&value_length)) return "reading value length";
  const uchar *value = diffs->take(value_length);
  if (value == nullptr) return "parsing json value";
  const json_binary::Value json = json_binary::parse_binary(
      reinterpret_cast<const char *>(value), value_length);
  if (json.type() == json_binary::Value::ERROR) return "parsing json value";
  String buffer;
  if (json_wrapper_to_string(out, &buffer, Json_wrapper(json), false))
    return "converting json to string";
  return nullptr;
}

// Second pass: the arguments of every diff, closing each call after its
// last diff.
const char *print_diff_arguments(IO_CACHE *out, Diff_reader diffs,
                                 const std::vector<const char *> &names) {
  for (size_t i = 0; i < names.size(); i++) {
    uchar operation;
    size_t path_length;
    if (diffs.read_byte(&operation) || diffs.read_length(&path_length))
      return "reading path length";
    const uchar *path = diffs.take(path_length);
    if (path == nullptr || my_b_write_quoted(out, path, (uint)path_length))
      return "printing path";
    if (operation != REMOVE) {
      const char *error = print_diff_value(out, &diffs);
      if (error != nullptr) return error;
    }
    if ((i + 1 == names.size() || strcmp(names[i], names[i + 1]) != 0) &&
        write_text(out, ")"))
      return "printing closing parenthesis";
    if (diffs.left > 0 &&
        my_b_printf(out, ",%s", LINE_SEPARATOR) == (size_t)-1)
      return "printing comma";
  }
  return nullptr;
}

}  // namespace

bool json_wrapper_to_string(IO_CACHE *out, String *buffer,
                            const Json_wrapper &wrapper, bool whole) {
  // Nesting deeper than the limit leaves the text unmade; the caller says
  // so in the printout.
  if (wrapper.to_string(buffer, false, "json_wrapper_to_string", [] {}))
    return true;
  const uchar *text = reinterpret_cast<const uchar *>(buffer->ptr());
  const uint length = (uint)buffer->length();
  if (whole) return my_b_write_quoted(out, text, length);
  switch (wrapper.type()) {
    case enum_json_type::J_NULL:
    case enum_json_type::J_DECIMAL:
    case enum_json_type::J_INT:
    case enum_json_type::J_UINT:
    case enum_json_type::J_DOUBLE:
    case enum_json_type::J_BOOLEAN:
      return my_b_write(out, text, length);
    case enum_json_type::J_OBJECT:
    case enum_json_type::J_ARRAY:
      return write_text(out, "CAST(") || my_b_write_quoted(out, text, length) ||
             write_text(out, " AS JSON)");
    default:
      return my_b_write_quoted(out, text, length);
  }
}

const char *print_json_diff(IO_CACHE *out, const uchar *data, size_t length,
                            const char *col_name) {
  const Diff_reader diffs{data, length};
  std::vector<const char *> names;
  const char *error = collect_function_names(diffs, &names);
  if (error == nullptr) error = print_function_names(out, names);
  if (error != nullptr) return error;
  if (write_text(out, col_name)) return "printing column id";
  if (names.empty()) return nullptr;
  if (write_text(out, ", ")) return "printing comma";
  return print_diff_arguments(out, diffs, names);
}
