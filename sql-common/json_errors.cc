// The two numbered errors of the JSON code. Their texts are registered on
// first use, so that a program that never set up messages of its own still
// shows them rather than "Unknown error"; a program that registered these
// numbers first keeps its own texts.

#include "my_error.h"
#include "sql-common/json_error_handler.h"

namespace {

const char *json_error_format(int nr) {
  switch (nr) {
    case ER_INTERNAL_ERROR:
      return "%s";
    case ER_INVALID_JSON_BINARY_DATA:
      return "The JSON binary value contains invalid data.";
    default:
      return nullptr;
  }
}

void ensure_registered(int nr) {
  if (my_get_err_msg(nr) == nullptr) my_error_register(json_error_format, nr, nr);
}

}  // namespace

void raise_json_internal_error(const char *what) {
  ensure_registered(ER_INTERNAL_ERROR);
  my_error(ER_INTERNAL_ERROR, 0, what);
}

void raise_invalid_json_binary_data() {
  ensure_registered(ER_INVALID_JSON_BINARY_DATA);
  my_error(ER_INVALID_JSON_BINARY_DATA, 0);
}
