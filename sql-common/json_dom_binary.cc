// Trees built from binary JSON values, and the decimal and temporal values
// that travel inside binary opaque values.

#include <cstring>

#include "my_byteorder.h"
#include "sql-common/json_binary.h"
#include "sql-common/json_dom.h"

bool Json_decimal::convert_from_binary(const char *bin, size_t len,
                                       my_decimal *dec) {
  // Precision and scale, then the column form of DECIMAL(precision, scale).
  if (len >= 2) {
    const int precision = static_cast<uchar>(bin[0]);
    const int scale = static_cast<uchar>(bin[1]);
    const int bin_size = decimal_bin_size(precision, scale);
    if (bin_size > 0 && static_cast<size_t>(bin_size) == len - 2 &&
        bin2decimal(reinterpret_cast<const uchar *>(bin) + 2, dec, precision,
                    scale, true) == E_DEC_OK)
      return false;
  }
  raise_invalid_json_binary_data();
  return true;
}

void Json_datetime::from_packed(const char *from, enum_field_types ft,
                                MYSQL_TIME *to) {
  TIME_from_longlong_packed(
      to, ft, sint8korr(reinterpret_cast<const uchar *>(from)));
}

namespace {

bool is_temporal_opaque(enum_field_types ft) {
  return json_type_of_temporal(ft) != enum_json_type::J_NULL;
}

// The node of one binary value; for a container an empty one, which the
// caller fills. Null (with an error raised for invalid data) on failure.
Json_dom_ptr json_binary_to_dom_template(const json_binary::Value &v) {
  switch (v.type()) {
    case json_binary::Value::OBJECT:
      return create_dom_ptr<Json_object>();
    case json_binary::Value::ARRAY:
      return create_dom_ptr<Json_array>();
    case json_binary::Value::STRING:
      return create_dom_ptr<Json_string>(v.get_data(), v.get_data_length());
    case json_binary::Value::INT:
      return create_dom_ptr<Json_int>(v.get_int64());
    case json_binary::Value::UINT:
      return create_dom_ptr<Json_uint>(v.get_uint64());
    case json_binary::Value::DOUBLE:
      return create_dom_ptr<Json_double>(v.get_double());
    case json_binary::Value::LITERAL_NULL:
      return create_dom_ptr<Json_null>();
    case json_binary::Value::LITERAL_TRUE:
      return create_dom_ptr<Json_boolean>(true);
    case json_binary::Value::LITERAL_FALSE:
      return create_dom_ptr<Json_boolean>(false);
    case json_binary::Value::OPAQUE: {
      const enum_field_types ft = v.field_type();
      if (is_temporal_opaque(ft)) {
        // A shorter value would be read past its end.
        if (v.get_data_length() < Json_datetime::PACKED_SIZE) break;
        MYSQL_TIME t;
        Json_datetime::from_packed(v.get_data(), ft, &t);
        return create_dom_ptr<Json_datetime>(t, ft);
      }
      if (ft == MYSQL_TYPE_NEWDECIMAL) {
        my_decimal dec;
        if (Json_decimal::convert_from_binary(v.get_data(),
                                              v.get_data_length(), &dec))
          return nullptr;  // already reported
        return create_dom_ptr<Json_decimal>(dec);
      }
      return create_dom_ptr<Json_opaque>(ft, v.get_data(),
                                         v.get_data_length());
    }
    case json_binary::Value::ERROR:
      break;
  }
  raise_invalid_json_binary_data();
  return nullptr;
}

// One container on the path from the root to the value being built.
struct Pending_container {
  Json_container *node;
  json_binary::Value value;
  size_t next;
};

// Adds the element at value's position `pos` to node.
bool add_child(Json_container *node, const json_binary::Value &value,
               size_t pos, Json_dom_ptr child) {
  if (value.type() == json_binary::Value::ARRAY)
    return static_cast<Json_array *>(node)->append_alias(std::move(child));
  const json_binary::Value key = value.key(pos);
  if (key.type() == json_binary::Value::ERROR) {
    raise_invalid_json_binary_data();
    return true;
  }
  return static_cast<Json_object *>(node)->add_alias(
      std::string_view(key.get_data(), key.get_data_length()),
      std::move(child));
}

}  // namespace

// Containers are filled along an explicit path rather than by recursion.
// The server never writes documents nested deeper than the text limit, so
// a deeper value is taken as invalid: that keeps the path in a fixed array
// and every later walk over the tree (output, clone, release) shallow.
Json_dom_ptr Json_dom::parse(const json_binary::Value &v) {
  Json_dom_ptr root = json_binary_to_dom_template(v);
  if (root == nullptr || root->is_scalar()) return root;

  Pending_container path[JSON_DOCUMENT_MAX_DEPTH];
  size_t depth = 0;
  path[depth++] = {static_cast<Json_container *>(root.get()), v, 0};
  while (depth > 0) {
    Pending_container &top = path[depth - 1];
    if (top.next >= top.value.element_count()) {
      depth--;
      continue;
    }
    const size_t pos = top.next++;
    const json_binary::Value element = top.value.element(pos);
    Json_dom_ptr child = json_binary_to_dom_template(element);
    if (child == nullptr) return nullptr;
    Json_dom *child_node = child.get();
    if (add_child(top.node, top.value, pos, std::move(child))) return nullptr;
    if (child_node->is_scalar()) continue;
    if (depth == JSON_DOCUMENT_MAX_DEPTH) {
      raise_invalid_json_binary_data();
      return nullptr;
    }
    path[depth++] = {static_cast<Json_container *>(child_node), element, 0};
  }
  return root;
}
