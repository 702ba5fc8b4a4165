#ifndef SQL_COMMON_JSON_PATH_H
#define SQL_COMMON_JSON_PATH_H

// JSON paths: "$" for the whole document, then legs such as .name, [3],
// [last-1], [1 to 3], .*, [*] and **. The parser gives the byte where a
// bad path stops; the writer gives the text back.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "my_alloc.h"
#include "sql-common/json_error_handler.h"
#include "sql-common/malloc_allocator.h"

class String;

enum enum_json_path_leg_type {
  jpl_member,
  jpl_array_cell,
  jpl_array_range,
  jpl_member_wildcard,
  jpl_array_cell_wildcard,
  jpl_ellipsis
};

// A position resolved against an actual array.
class Json_array_index {
 public:
  Json_array_index(size_t index, bool from_end, size_t array_length)
      : m_index(from_end ? (index < array_length ? array_length - index - 1 : 0)
                         : (index < array_length ? index : array_length)),
        m_within_bounds(index < array_length) {}
  size_t position() const { return m_index; }
  bool within_bounds() const { return m_within_bounds; }

 private:
  size_t m_index;
  bool m_within_bounds;
};

class Json_path_leg {
 public:
  // A half-open range of array positions.
  struct Array_range {
    size_t m_begin;
    size_t m_end;
  };

  // A wildcard or an ellipsis.
  explicit Json_path_leg(enum_json_path_leg_type leg_type)
      : m_leg_type(leg_type) {}
  // A cell; from_end counts back from the last element (0 is the last).
  Json_path_leg(size_t index, bool from_end)
      : m_leg_type(jpl_array_cell),
        m_first_array_index(index),
        m_first_array_index_from_end(from_end),
        m_last_array_index(index),
        m_last_array_index_from_end(from_end) {}
  Json_path_leg(size_t first, bool first_from_end, size_t last,
                bool last_from_end)
      : m_leg_type(jpl_array_range),
        m_first_array_index(first),
        m_first_array_index_from_end(first_from_end),
        m_last_array_index(last),
        m_last_array_index_from_end(last_from_end) {}
  // A member; the name is borrowed (a path stores its own copy).
  explicit Json_path_leg(std::string_view member_name)
      : m_leg_type(jpl_member), m_member_name(member_name) {}

  enum_json_path_leg_type get_type() const { return m_leg_type; }
  std::string_view get_member_name() const { return m_member_name; }
  Json_array_index first_array_index(size_t array_length) const {
    return Json_array_index(m_first_array_index, m_first_array_index_from_end,
                            array_length);
  }
  Json_array_index last_array_index(size_t array_length) const {
    return Json_array_index(m_last_array_index, m_last_array_index_from_end,
                            array_length);
  }
  Array_range get_array_range(size_t array_length) const;
  // Whether a value that is not an array may stand for a one-element
  // array for this leg.
  bool is_autowrap() const;
  // Appends the leg's text; true on failure.
  bool to_string(String *buf) const;

 private:
  enum_json_path_leg_type m_leg_type;
  size_t m_first_array_index{0};
  bool m_first_array_index_from_end{false};
  size_t m_last_array_index{0};
  bool m_last_array_index_from_end{false};
  std::string_view m_member_name;
};

// The legs of a path, as pointers.
class Json_seekable_path {
 public:
  using Leg_vector = std::vector<const Json_path_leg *,
                                 Malloc_allocator<const Json_path_leg *>>;
  using const_iterator = Leg_vector::const_iterator;

  size_t leg_count() const { return m_path_legs.size(); }
  const_iterator begin() const { return m_path_legs.begin(); }
  const_iterator end() const { return m_path_legs.end(); }
  const Json_path_leg *last_leg() const {
    return m_path_legs.empty() ? nullptr : m_path_legs.back();
  }

 protected:
  Leg_vector m_path_legs;
};

// A path that owns its legs, kept in an arena of 256-byte blocks.
class Json_path : public Json_seekable_path {
 public:
  explicit Json_path(PSI_memory_key key = 0)
      : m_mem_root(key, 256), m_psi_key(key) {}
  Json_path(Json_path &&) = default;
  Json_path &operator=(Json_path &&) = default;

  // Copies leg (and its member name) into the path; true when out of
  // memory.
  bool append(const Json_path_leg &leg);
  void clear();
  bool to_string(String *buf) const;
  // Whether the path can select more than one value.
  bool can_match_many() const;

 private:
  MEM_ROOT m_mem_root;
  PSI_memory_key m_psi_key;
};

// Parses the path_length bytes at path_expression into path; true on a
// syntax error (or when memory runs out), with *bad_index the offset where
// parsing stopped (0 on success). Member names are read with the JSON text
// reader, which is given depth_handler.
bool parse_path(size_t path_length, const char *path_expression,
                Json_path *path, size_t *bad_index,
                const JsonDepthErrorHandler &depth_handler);

// Whether the legs [begin, end) can reach one value by two routes: an
// ellipsis followed by another one or (with auto_wrap) by a leg that can
// auto-wrap.
bool path_gives_duplicates(Json_seekable_path::const_iterator begin,
                           Json_seekable_path::const_iterator end,
                           bool auto_wrap);

// Whether name may stand unquoted in a path.
bool is_ecmascript_identifier(std::string_view name);

#endif  // SQL_COMMON_JSON_PATH_H
