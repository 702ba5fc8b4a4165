#ifndef SQL_COMMON_JSON_WRAPPER_H
#define SQL_COMMON_JSON_WRAPPER_H

// Json_wrapper: one JSON value in either form, a tree (owned or aliased) or
// a view of binary bytes, with the queries, iteration and text output that
// do not care which.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "field_types.h"
#include "my_time.h"
#include "sql-common/json_binary.h"
#include "sql-common/json_dom.h"
#include "sql-common/json_error_handler.h"

class String;
class Json_seekable_path;
class Json_wrapper;
// Hits of a path search in a wrapper.
using Json_wrapper_vector =
    std::vector<Json_wrapper, Malloc_allocator<Json_wrapper>>;

class Json_wrapper {
 public:
  // An empty wrapper (type J_ERROR).
  Json_wrapper() : m_dom{nullptr, true}, m_is_dom(true) {}
  // The tree form; the wrapper owns dom unless alias is true. A null dom is
  // always an alias.
  explicit Json_wrapper(Json_dom *dom, bool alias = false);
  explicit Json_wrapper(Json_dom_ptr dom) : Json_wrapper(dom.release()) {}
  // The binary form: a view, so the bytes must outlive the wrapper.
  explicit Json_wrapper(const json_binary::Value &value)
      : m_value(value), m_is_dom(false) {}
  // An owned tree is cloned; an alias or a binary view is copied.
  Json_wrapper(const Json_wrapper &other);
  // The source is left an alias of what it held.
  Json_wrapper(Json_wrapper &&other) noexcept;
  Json_wrapper &operator=(const Json_wrapper &other);
  Json_wrapper &operator=(Json_wrapper &&other) noexcept;
  ~Json_wrapper();

  bool is_dom() const { return m_is_dom; }
  // The tree (null in binary form) and the binary view (binary form only).
  Json_dom *get_dom() const { return m_is_dom ? m_dom.m_value : nullptr; }
  const json_binary::Value &get_binary_value() const { return m_value; }

  enum_json_type type() const;
  // The column type of an opaque or temporal value.
  enum_field_types field_type() const;
  // An element of an array (J_ERROR past its end); any other value gives
  // itself.
  Json_wrapper operator[](size_t index) const;
  // The bytes of a string or opaque value.
  const char *get_data() const;
  size_t get_data_length() const;
  // True (error 3142 raised) when the binary decimal is invalid.
  bool get_decimal_data(my_decimal *d) const;
  double get_double() const;
  int64_t get_int() const;
  uint64_t get_uint() const;
  bool get_boolean() const;
  // True (error 3142 raised) when a binary value is shorter than the
  // packed form.
  bool get_datetime(MYSQL_TIME *t) const;
  // Members or elements of a container, 1 for a scalar, 0 when empty.
  size_t length() const;

  // Switches a binary wrapper to the tree built from it, which the wrapper
  // then owns; the tree, or null (error raised) on failure.
  Json_dom *to_dom();
  // A tree of the value that the caller owns, or null.
  Json_dom_ptr clone_dom() const;

  // Appends the compact text of the value to buffer (which becomes
  // utf8mb4); a top-level string, temporal or opaque value is quoted only
  // when json_quoted. True on failure.
  bool to_string(String *buffer, bool json_quoted, const char *func_name,
                 const JsonDepthErrorHandler &depth_handler) const;
  // The same in the indented form, always quoted.
  bool to_pretty_string(String *buffer, const char *func_name,
                        const JsonDepthErrorHandler &depth_handler) const;
  void dbug_print() const {}

  // Appends to hits the values that the first `legs` legs of path select:
  // views into the binary form when the path cannot select one value
  // twice, else clones that the hits own (the wrapper then holds the
  // tree). True on failure.
  bool seek(const Json_seekable_path &path, size_t legs,
            Json_wrapper_vector *hits, bool auto_wrap, bool only_need_one);

 private:
  void release_dom();

  union {
    struct {
      Json_dom *m_value;
      bool m_alias;
    } m_dom;
    json_binary::Value m_value;
  };
  bool m_is_dom;
};

// The members of an object wrapper in key order, each as its key and a
// wrapper of its value (an alias of the child, or the binary view).
class Json_wrapper_object_iterator {
 public:
  using Member = std::pair<std::string_view, Json_wrapper>;

  // At the first member, or past the last when begin is false. The object
  // must outlive the iterator.
  Json_wrapper_object_iterator(const Json_wrapper &object, bool begin);

  bool operator==(const Json_wrapper_object_iterator &other) const;
  bool operator!=(const Json_wrapper_object_iterator &other) const {
    return !(*this == other);
  }
  Json_wrapper_object_iterator &operator++();
  const Member &operator*() {
    initialize_current_member();
    return m_current_member;
  }
  const Member *operator->() { return &**this; }
  // False when a binary member's key is malformed (its key is then empty
  // with a null data pointer).
  bool key_is_valid() {
    initialize_current_member();
    return m_current_member.first.data() != nullptr;
  }

 private:
  void initialize_current_member();

  Member m_current_member;
  bool m_current_member_initialized{false};
  const json_binary::Value *m_binary_value;
  size_t m_current_element_index{0};
  Json_object_map::const_iterator m_iter;
};

#endif  // SQL_COMMON_JSON_WRAPPER_H
