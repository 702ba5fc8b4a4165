#ifndef LIBBINLOGEVENTS_USER_VAR_EVENT_H
#define LIBBINLOGEVENTS_USER_VAR_EVENT_H

// The User_var event (type 14): the value of one user variable that the
// statement that follows reads.

#include <cstdint>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

// Result type of a value, as the server numbers it.
enum Item_result {
  STRING_RESULT = 0,
  REAL_RESULT = 1,
  INT_RESULT = 2,
  ROW_RESULT = 3,
  DECIMAL_RESULT = 4
};

class User_var_event : public Binary_log_event {
 public:
  using Value_type = Item_result;
  enum { UNDEF_F = 0, UNSIGNED_F = 1 };
  // Character set number of a null value: binary.
  static constexpr uint32_t BINARY_CHARSET_NUMBER = 63;

  // Owned copy, terminated.
  const char *name;
  uint32_t name_len;
  // Points into the event bytes.
  const char *val;
  uint32_t val_len;
  Value_type type;
  uint32_t charset_number;
  bool is_null;
  unsigned char flags;

  User_var_event(const char *buf, const Format_description_event *fde);
  ~User_var_event() override;
  User_var_event(const User_var_event &) = delete;
  User_var_event &operator=(const User_var_event &) = delete;
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_USER_VAR_EVENT_H
