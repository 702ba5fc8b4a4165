/*
 * Resolves path legs against actual arrays, writes legs and whole paths back as text, and stores
 * the legs a path owns. A path copies each appended leg, and a member's name, into its arena and
 * keeps pointers to the copies, so clear drops the pointers along with the arena. Member names are
 * written unquoted only when is_ecmascript_identifier accepts them.
 */
#include "sql-common/json_path.h"

#include <cstring>
#include <new>
#include <string>

#include "m_ctype.h"
#include "m_ctype_unicode.h"
#include "sql-common/json_text.h"
#include "sql-common/sql_string.h"

Json_path_leg::Array_range Json_path_leg::get_array_range(
    size_t array_length) const {
  if (m_leg_type == jpl_array_cell_wildcard) return {0, array_length};
  const Json_array_index first = first_array_index(array_length);
  size_t end;
  // The end is exclusive. For length 5, [1 to last-1] gives end 5 - 1 = 4, so positions 1 to 3. A
  // from-end last past the array gives an empty range, and a from-start one is cut to the length.
  if (m_last_array_index_from_end) {
    end = m_last_array_index < array_length
              ? array_length - m_last_array_index
              : 0;
  } else {
    end = m_last_array_index < array_length ? m_last_array_index + 1
                                            : array_length;
  }
  return {first.position(), end};
}

bool Json_path_leg::is_autowrap() const {
  switch (m_leg_type) {
    case jpl_array_cell:
      // The from-end flag is not checked: [0] and [last] both hold 0 and select the only element
      // of a one-element array.
      return m_first_array_index == 0;
    case jpl_array_range: {
      // Resolved against one element: [0 to last] gives 0 to 1 and wraps, while [1 to 3] gives 1
      // to 1 and does not.
      const Array_range range = get_array_range(1);
      return range.m_begin < range.m_end;
    }
    default:
      return false;
  }
}

namespace {

bool append_index(String *buf, size_t index, bool from_end) {
  if (!from_end) return buf->append_ulonglong(index);
  if (buf->append("last", 4)) return true;
  // Writes last for 0 counted from the end and last-2 for 2. The String appends return true on
  // failure.
  return index != 0 && (buf->append('-') || buf->append_ulonglong(index));
}

}  // namespace

bool Json_path_leg::to_string(String *buf) const {
  switch (m_leg_type) {
    case jpl_member:
      if (buf->append('.')) return true;
      if (is_ecmascript_identifier(m_member_name))
        return buf->append(m_member_name.data(), m_member_name.size());
      return double_quote(m_member_name.data(), m_member_name.size(), buf);
    case jpl_array_cell:
      return buf->append('[') ||
             append_index(buf, m_first_array_index,
                          m_first_array_index_from_end) ||
             buf->append(']');
    case jpl_array_range:
      return buf->append('[') ||
             append_index(buf, m_first_array_index,
                          m_first_array_index_from_end) ||
             buf->append(" to ", 4) ||
             append_index(buf, m_last_array_index,
                          m_last_array_index_from_end) ||
             buf->append(']');
    case jpl_member_wildcard:
      return buf->append(".*", 2);
    case jpl_array_cell_wildcard:
      return buf->append("[*]", 3);
    case jpl_ellipsis:
      return buf->append("**", 2);
  }
  // Reached only for a type outside the enum, which counts as failure.
  return true;
}

bool Json_path::append(const Json_path_leg &leg) {
  std::string_view name = leg.get_member_name();
  Json_path_leg copy = leg;
  if (leg.get_type() == jpl_member) {
    char *stored = static_cast<char *>(m_mem_root.Alloc(name.size() + 1));
    if (stored == nullptr) return true;
    // An empty view may have a null data pointer, which must not be passed to memcpy.
    if (!name.empty()) memcpy(stored, name.data(), name.size());
    copy = Json_path_leg(std::string_view(stored, name.size()));
  }
  void *place = m_mem_root.Alloc(sizeof(Json_path_leg));
  if (place == nullptr) return true;
  try {
    // The leg is built in the arena and never destroyed on its own. Only the pointer goes into the
    // vector, whose growth may throw.
    m_path_legs.push_back(new (place) Json_path_leg(copy));
  } catch (const std::bad_alloc &) {
    return true;
  }
  return false;
}

void Json_path::clear() {
  // The vector is emptied along with the arena so that no pointer to a released leg or name
  // remains.
  m_path_legs.clear();
  m_mem_root.ClearForReuse();
}

bool Json_path::to_string(String *buf) const {
  if (buf->append('$')) return true;
  for (const Json_path_leg *leg : m_path_legs) {
    if (leg->to_string(buf)) return true;
  }
  return false;
}

bool Json_path::can_match_many() const {
  for (const Json_path_leg *leg : m_path_legs) {
    switch (leg->get_type()) {
      case jpl_array_range:
      case jpl_member_wildcard:
      case jpl_array_cell_wildcard:
      case jpl_ellipsis:
        return true;
      default:
        break;
    }
  }
  return false;
}

namespace {

// Letters and digits are judged by utf8mb4_bin's class table at the low
// byte of the code point, as the path syntax has always done.
bool is_letter(my_wc_t wc) {
  // So U+0141 counts as a letter, because its low byte is 0x41, which the table classes as A.
  return my_isalpha(&my_charset_utf8mb4_bin, static_cast<uchar>(wc & 0xFF));
}

bool is_digit(my_wc_t wc) {
  return my_isdigit(&my_charset_utf8mb4_bin, static_cast<uchar>(wc & 0xFF));
}

// Code points accepted after the first character but never as the first.
bool is_connector_or_mark(my_wc_t wc) {
  return (wc >= 0x300 && wc <= 0x36F) || wc == 0x200C || wc == 0x200D ||
         wc == 0x203F || wc == 0x2040 || wc == 0x2054 || wc == 0xFE33 ||
         wc == 0xFE34 || (wc >= 0xFE4D && wc <= 0xFE4F) || wc == 0xFF3F;
}

}  // namespace

bool is_ecmascript_identifier(std::string_view name) {
  if (name.empty()) return false;
  const CHARSET_INFO *cs = &my_charset_utf8mb4_bin;
  const uchar *p = reinterpret_cast<const uchar *>(name.data());
  const uchar *end = p + name.size();
  bool first = true;
  while (p < end) {
    my_wc_t wc;
    const int length = cs->cset->mb_wc(cs, &wc, p, end);
    // Invalid or cut-off UTF-8 means the name cannot stand unquoted.
    if (length <= 0) return false;
    p += length;
    const bool start_char = is_letter(wc) || wc == '$' || wc == '_';
    // The first character must be a letter, $ or _. Later ones may also be digits or connectors,
    // so $x and a1 pass and 1a does not.
    if (first ? !start_char
              : !(start_char || is_digit(wc) || is_connector_or_mark(wc)))
      return false;
    first = false;
  }
  return true;
}
