/*
 * Decodes a user-variable event: a length-prefixed name, a null flag, then for non-null values the
 * type, character set, length-prefixed value and an optional flags byte. The name is copied and
 * freed by the destructor, while the value points into the event bytes.
 */
#include "libbinlogevents/user_var_event.h"

#include "libbinlogevents/format_description_event.h"
#include "my_sys.h"

namespace binary_log {

User_var_event::User_var_event(const char *buf,
                               const Format_description_event *fde)
    : Binary_log_event(&buf, fde),
      name(nullptr),
      name_len(0),
      val(nullptr),
      val_len(0),
      type(STRING_RESULT),
      charset_number(0),
      is_null(false),
      flags(UNDEF_F) {
  if (!header()->get_is_valid()) return;
  // The event is invalid until the last read succeeds.
  header()->set_is_valid(false);

  // The field list starts after the post-header, whose length comes from the format description.
  m_reader.forward(fde->get_post_header_len(USER_VAR_EVENT));
  name_len = m_reader.read<uint32_t>();
  if (m_reader.has_error()) return;
  if (name_len == 0) {
    m_reader.set_error("Invalid name length");
    return;
  }
  const char *name_bytes = m_reader.ptr(name_len);
  if (m_reader.has_error()) return;
  // The name is copied so it outlives the event buffer; the destructor frees it.
  name = my_strndup(key_memory_log_event, name_bytes, name_len, MF_REPORT);
  if (name == nullptr) {
    m_reader.set_error(Event_reader::OUT_OF_MEMORY);
    return;
  }

  is_null = m_reader.read<uint8_t>() != 0;
  if (m_reader.has_error()) return;
  // A null value has no further fields, so val stays null and val_len stays 0.
  if (is_null) {
    type = STRING_RESULT;
    charset_number = BINARY_CHARSET_NUMBER;
    header()->set_is_valid(true);
    return;
  }

  uint8_t type_byte = m_reader.read<uint8_t>();
  if (m_reader.has_error()) return;
  // Only the types 0, 1, 2 and 4 are accepted.
  if (type_byte > DECIMAL_RESULT || type_byte == ROW_RESULT) {
    m_reader.set_error("Invalid type found while deserializing User_var_event");
    return;
  }
  type = static_cast<Value_type>(type_byte);
  charset_number = m_reader.read<uint32_t>();
  val_len = m_reader.read<uint32_t>();
  if (m_reader.has_error()) return;
  val = m_reader.ptr(val_len);
  if (m_reader.has_error()) return;

  // A DECIMAL value starts with its precision and scale; a value too short
  // to hold both cannot be a DECIMAL and is refused rather than read past.
  if (type == DECIMAL_RESULT &&
      (val_len < 2 || (unsigned char)val[0] < (unsigned char)val[1])) {
    // A precision below the scale is refused as well; for example, first bytes 5 and 7 fail.
    m_reader.set_error(
        "Invalid User value found while deserializing User_var_event");
    return;
  }
  // The flags byte may be absent, which leaves UNDEF_F.
  if (m_reader.available_to_read() > 0) flags = m_reader.read<uint8_t>();
  header()->set_is_valid(!m_reader.has_error());
}

User_var_event::~User_var_event() { my_free(const_cast<char *>(name)); }

}  // namespace binary_log
