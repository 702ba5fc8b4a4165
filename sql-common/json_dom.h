#ifndef SQL_COMMON_JSON_DOM_H
#define SQL_COMMON_JSON_DOM_H

// JSON values as a tree of nodes in memory.
//
// A container owns its children, and each child points back at its
// container. Nodes come from my_malloc through Json_dom's own operator new
// (always the nothrow form: a node that cannot be allocated is null), so
// create them with create_dom_ptr.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field_types.h"
#include "my_time.h"
#include "sql-common/json_error_handler.h"
#include "sql-common/malloc_allocator.h"
#include "sql-common/my_decimal.h"

namespace json_binary {
class Value;
}
class Json_seekable_path;

enum class enum_json_type {
  J_NULL,
  J_DECIMAL,
  J_INT,
  J_UINT,
  J_DOUBLE,
  J_STRING,
  J_OBJECT,
  J_ARRAY,
  J_BOOLEAN,
  J_DATE,
  J_TIME,
  J_DATETIME,
  J_TIMESTAMP,
  J_OPAQUE,
  J_ERROR
};

class Json_dom;
class Json_container;
using Json_dom_ptr = std::unique_ptr<Json_dom>;
// Hits of a path search in a tree (the nodes stay in the tree).
using Json_dom_vector = std::vector<Json_dom *, Malloc_allocator<Json_dom *>>;

// A new node of type T, or null when memory runs out; the caller owns it.
template <typename T, typename... Args>
std::unique_ptr<T> create_dom_ptr(Args &&... args) {
  try {
    return std::unique_ptr<T>(new (std::nothrow)
                                  T(std::forward<Args>(args)...));
  } catch (const std::bad_alloc &) {  // the node's own bytes (a string)
    return nullptr;
  }
}

class Json_dom {
 public:
  virtual ~Json_dom() = default;

  static void *operator new(size_t size, const std::nothrow_t &) noexcept;
  static void operator delete(void *ptr) noexcept;
  static void operator delete(void *ptr, const std::nothrow_t &) noexcept;

  void set_parent(Json_container *parent) { m_parent = parent; }
  Json_container *parent() const { return m_parent; }

  virtual enum_json_type json_type() const = 0;
  virtual bool is_scalar() const { return false; }
  virtual bool is_number() const { return false; }
  // 1 for a scalar or an empty container, else 1 + the deepest child.
  virtual uint32_t depth() const = 0;
  // A deep copy, or null when memory runs out; the caller owns it.
  virtual Json_dom_ptr clone() const = 0;

  // The tree of a binary value, or null (error 3142 raised for invalid
  // data); the caller owns it.
  static Json_dom_ptr parse(const json_binary::Value &v);
  // The tree of a JSON text, or null after error_handler was called; the
  // caller owns it.
  static Json_dom_ptr parse(const char *text, size_t length,
                            const JsonParseErrorHandler &error_handler,
                            const JsonDepthErrorHandler &depth_handler);

  // Appends to hits the nodes that the first `legs` legs of path select,
  // each once; only_need_one stops at the first hit. True on failure.
  bool seek(const Json_seekable_path &path, size_t legs,
            Json_dom_vector *hits, bool auto_wrap, bool only_need_one);

 private:
  Json_container *m_parent{nullptr};
};

class Json_container : public Json_dom {
 public:
  // Puts newv where oldv stands (oldv is deleted); nothing when oldv is not
  // a child.
  virtual void replace_dom_in_container(const Json_dom *oldv,
                                        Json_dom_ptr newv) = 0;
};

// Member order everywhere: shorter keys first, then by bytes.
struct Json_key_comparator {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return a.size() < b.size();
    return a.compare(b) < 0;
  }
};

using Json_object_map =
    std::map<std::string, Json_dom_ptr, Json_key_comparator,
             Malloc_allocator<std::pair<const std::string, Json_dom_ptr>>>;

class Json_object final : public Json_container {
 public:
  enum_json_type json_type() const override { return enum_json_type::J_OBJECT; }
  uint32_t depth() const override;
  Json_dom_ptr clone() const override;
  void replace_dom_in_container(const Json_dom *oldv,
                                Json_dom_ptr newv) override;

  size_t cardinality() const { return m_map.size(); }
  Json_dom *get(std::string_view key) const;
  // Stores value under key, replacing (and deleting) a value already
  // there. True when value is null or memory runs out.
  bool add_alias(std::string_view key, Json_dom_ptr value);
  bool add_alias(std::string_view key, Json_dom *value) {
    return add_alias(key, Json_dom_ptr(value));
  }
  // True when a member was removed.
  bool remove(std::string_view key);
  // RFC 7396 merge of patch into this object; true when memory runs out.
  bool merge_patch(std::unique_ptr<Json_object> patch);
  void clear() { m_map.clear(); }

  Json_object_map::const_iterator begin() const { return m_map.begin(); }
  Json_object_map::const_iterator end() const { return m_map.end(); }

 private:
  Json_object_map m_map;
};

class Json_array final : public Json_container {
 public:
  enum_json_type json_type() const override { return enum_json_type::J_ARRAY; }
  uint32_t depth() const override;
  Json_dom_ptr clone() const override;
  void replace_dom_in_container(const Json_dom *oldv,
                                Json_dom_ptr newv) override;

  size_t size() const { return m_v.size(); }
  Json_dom *operator[](size_t index) const { return m_v[index].get(); }
  // Inserts at index (clamped to the size). True when value is null or
  // memory runs out.
  bool insert_alias(size_t index, Json_dom_ptr value);
  bool append_alias(Json_dom_ptr value) {
    return insert_alias(size(), std::move(value));
  }
  bool append_alias(Json_dom *value) { return append_alias(Json_dom_ptr(value)); }
  // False when index is out of range.
  bool remove(size_t index);
  // Moves every element of other to the end; true on failure.
  bool consume(std::unique_ptr<Json_array> other);
  void clear() { m_v.clear(); }

 private:
  std::vector<Json_dom_ptr, Malloc_allocator<Json_dom_ptr>> m_v;
};

class Json_scalar : public Json_dom {
 public:
  bool is_scalar() const override { return true; }
  uint32_t depth() const override { return 1; }
};

class Json_string final : public Json_scalar {
 public:
  Json_string() = default;
  explicit Json_string(std::string s) : m_str(std::move(s)) {}
  Json_string(const char *data, size_t length) : m_str(data, length) {}
  enum_json_type json_type() const override { return enum_json_type::J_STRING; }
  Json_dom_ptr clone() const override;
  const std::string &value() const { return m_str; }
  size_t size() const { return m_str.size(); }

 private:
  std::string m_str;
};

class Json_number : public Json_scalar {
 public:
  bool is_number() const override { return true; }
};

class Json_decimal final : public Json_number {
 public:
  // Bytes of the largest binary decimal with its precision and scale bytes.
  static constexpr int MAX_BINARY_SIZE = 67;

  explicit Json_decimal(const my_decimal &value) : m_dec(value) {}
  enum_json_type json_type() const override {
    return enum_json_type::J_DECIMAL;
  }
  Json_dom_ptr clone() const override;
  const my_decimal *value() const { return &m_dec; }

  // Reads precision, scale and the binary DECIMAL after them into dec;
  // true (error 3142 raised) when they do not form one.
  static bool convert_from_binary(const char *bin, size_t len,
                                  my_decimal *dec);

 private:
  my_decimal m_dec;
};

class Json_double final : public Json_number {
 public:
  explicit Json_double(double value) : m_f(value) {}
  enum_json_type json_type() const override { return enum_json_type::J_DOUBLE; }
  Json_dom_ptr clone() const override;
  double value() const { return m_f; }

 private:
  double m_f;
};

class Json_int final : public Json_number {
 public:
  explicit Json_int(int64_t value) : m_i(value) {}
  enum_json_type json_type() const override { return enum_json_type::J_INT; }
  Json_dom_ptr clone() const override;
  int64_t value() const { return m_i; }

 private:
  int64_t m_i;
};

class Json_uint final : public Json_number {
 public:
  explicit Json_uint(uint64_t value) : m_i(value) {}
  enum_json_type json_type() const override { return enum_json_type::J_UINT; }
  Json_dom_ptr clone() const override;
  uint64_t value() const { return m_i; }

 private:
  uint64_t m_i;
};

class Json_null final : public Json_scalar {
 public:
  enum_json_type json_type() const override { return enum_json_type::J_NULL; }
  Json_dom_ptr clone() const override;
};

class Json_datetime final : public Json_scalar {
 public:
  // Bytes of the packed form inside an opaque value.
  static constexpr size_t PACKED_SIZE = 8;

  Json_datetime(const MYSQL_TIME &t, enum_field_types ft)
      : m_t(t), m_field_type(ft) {}
  enum_json_type json_type() const override;
  Json_dom_ptr clone() const override;
  const MYSQL_TIME *value() const { return &m_t; }
  enum_field_types field_type() const { return m_field_type; }

  // Unpacks the PACKED_SIZE-byte little-endian packed value at from.
  static void from_packed(const char *from, enum_field_types ft,
                          MYSQL_TIME *to);

 private:
  MYSQL_TIME m_t;
  enum_field_types m_field_type;
};

class Json_opaque final : public Json_scalar {
 public:
  Json_opaque(enum_field_types mytype, const char *data, size_t length)
      : m_mytype(mytype), m_val(data, length) {}
  enum_json_type json_type() const override { return enum_json_type::J_OPAQUE; }
  Json_dom_ptr clone() const override;
  const char *value() const { return m_val.data(); }
  size_t size() const { return m_val.size(); }
  enum_field_types type() const { return m_mytype; }

 private:
  enum_field_types m_mytype;
  std::string m_val;
};

class Json_boolean final : public Json_scalar {
 public:
  explicit Json_boolean(bool value) : m_v(value) {}
  enum_json_type json_type() const override {
    return enum_json_type::J_BOOLEAN;
  }
  Json_dom_ptr clone() const override;
  bool value() const { return m_v; }

 private:
  bool m_v;
};

// The JSON type of a temporal column type (J_NULL for other types).
enum_json_type json_type_of_temporal(enum_field_types ft);

#endif  // SQL_COMMON_JSON_DOM_H
