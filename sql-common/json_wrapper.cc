/*
 * Implements Json_wrapper, which holds one JSON value either as a tree pointer with an ownership
 * flag or as a json_binary::Value view, with m_is_dom selecting which member of the union is live.
 * Every query dispatches on that flag, reading the binary view directly or casting the tree node
 * to the class its json_type names. Copy and move keep ownership single: a copy clones an owned
 * tree, and a move hands it over and leaves the source an alias. Within this file an owned tree is
 * deleted only in release_dom, and to_dom turns a binary view into an owned tree in place. The
 * object iterator walks either the binary object's indexed members or the tree's map, building
 * each member only when it is read.
 */
#include "sql-common/json_wrapper.h"

Json_wrapper::Json_wrapper(Json_dom *dom, bool alias)
    : m_dom{dom, alias || dom == nullptr}, m_is_dom(true) {}

Json_wrapper::Json_wrapper(const Json_wrapper &other) : m_is_dom(other.m_is_dom) {
  if (!other.m_is_dom) {
    // The union member is not built by the initializer list, so the binary view is constructed in
    // place here.
    new (&m_value) json_binary::Value(other.m_value);
    return;
  }
  if (other.m_dom.m_alias) {
    m_dom = other.m_dom;
    return;
  }
  // If clone yields null, the flag below marks the copy as an alias, so it becomes an empty
  // J_ERROR wrapper and nothing is deleted later.
  Json_dom_ptr copy = other.m_dom.m_value->clone();
  m_dom.m_value = copy.release();
  m_dom.m_alias = m_dom.m_value == nullptr;
}

Json_wrapper::Json_wrapper(Json_wrapper &&other) noexcept
    : m_is_dom(other.m_is_dom) {
  if (!other.m_is_dom) {
    new (&m_value) json_binary::Value(other.m_value);
    return;
  }
  // Both wrappers briefly hold the same pointer; marking the source as an alias keeps the tree
  // deleted only once, by this wrapper.
  m_dom = other.m_dom;
  other.m_dom.m_alias = true;
}

Json_wrapper &Json_wrapper::operator=(const Json_wrapper &other) {
  if (this == &other) return *this;
  // Building the copy first means a clone is made before this wrapper's own tree is released; the
  // move assignment then takes it over.
  Json_wrapper copy(other);
  return *this = std::move(copy);
}

Json_wrapper &Json_wrapper::operator=(Json_wrapper &&other) noexcept {
  if (this == &other) return *this;
  // This frees any owned tree before the union is overwritten, and leaves the wrapper in the empty
  // alias state if nothing else is set.
  release_dom();
  m_is_dom = other.m_is_dom;
  if (!other.m_is_dom) {
    new (&m_value) json_binary::Value(other.m_value);
  } else {
    m_dom = other.m_dom;
    other.m_dom.m_alias = true;
  }
  return *this;
}

Json_wrapper::~Json_wrapper() { release_dom(); }

void Json_wrapper::release_dom() {
  if (m_is_dom && !m_dom.m_alias) delete m_dom.m_value;
  // After the reset the union holds the tree struct with a null alias, so a second call or the
  // destructor does nothing.
  m_is_dom = true;
  m_dom.m_value = nullptr;
  m_dom.m_alias = true;
}

enum_json_type Json_wrapper::type() const {
  if (m_is_dom) {
    return m_dom.m_value == nullptr ? enum_json_type::J_ERROR
                                    : m_dom.m_value->json_type();
  }
  switch (m_value.type()) {
    case json_binary::Value::OBJECT:
      return enum_json_type::J_OBJECT;
    case json_binary::Value::ARRAY:
      return enum_json_type::J_ARRAY;
    case json_binary::Value::STRING:
      return enum_json_type::J_STRING;
    case json_binary::Value::INT:
      return enum_json_type::J_INT;
    case json_binary::Value::UINT:
      return enum_json_type::J_UINT;
    case json_binary::Value::DOUBLE:
      return enum_json_type::J_DOUBLE;
    case json_binary::Value::LITERAL_NULL:
      return enum_json_type::J_NULL;
    case json_binary::Value::LITERAL_TRUE:
    case json_binary::Value::LITERAL_FALSE:
      return enum_json_type::J_BOOLEAN;
    // Opaque binary values carry a column type. NEWDECIMAL gives J_DECIMAL, and a temporal type
    // gives its own JSON type. Any other column type makes json_type_of_temporal return J_NULL,
    // which is reported as J_OPAQUE.
    case json_binary::Value::OPAQUE: {
      const enum_field_types ft = m_value.field_type();
      if (ft == MYSQL_TYPE_NEWDECIMAL) return enum_json_type::J_DECIMAL;
      const enum_json_type temporal = json_type_of_temporal(ft);
      return temporal != enum_json_type::J_NULL ? temporal
                                                : enum_json_type::J_OPAQUE;
    }
    case json_binary::Value::ERROR:
      break;
  }
  return enum_json_type::J_ERROR;
}

enum_field_types Json_wrapper::field_type() const {
  if (!m_is_dom) return m_value.field_type();
  if (m_dom.m_value == nullptr) return MYSQL_TYPE_NULL;
  switch (m_dom.m_value->json_type()) {
    case enum_json_type::J_OPAQUE:
      return static_cast<const Json_opaque *>(m_dom.m_value)->type();
    case enum_json_type::J_DATE:
    case enum_json_type::J_TIME:
    case enum_json_type::J_DATETIME:
    case enum_json_type::J_TIMESTAMP:
      return static_cast<const Json_datetime *>(m_dom.m_value)->field_type();
    case enum_json_type::J_DECIMAL:
      return MYSQL_TYPE_NEWDECIMAL;
    default:
      return MYSQL_TYPE_NULL;
  }
}

Json_wrapper Json_wrapper::operator[](size_t index) const {
  // For example, a string wrapper indexed at 3 returns a copy of itself, not an error.
  if (type() != enum_json_type::J_ARRAY) return *this;
  if (!m_is_dom) return Json_wrapper(m_value.element(index));
  const auto *array = static_cast<const Json_array *>(m_dom.m_value);
  if (index >= array->size()) return Json_wrapper();
  // The element is wrapped as an alias, so the array keeps owning it and the result must not
  // outlive this wrapper's tree.
  return Json_wrapper((*array)[index], true);
}

const char *Json_wrapper::get_data() const {
  if (!m_is_dom) return m_value.get_data();
  if (m_dom.m_value == nullptr) return nullptr;
  switch (m_dom.m_value->json_type()) {
    case enum_json_type::J_STRING:
      return static_cast<const Json_string *>(m_dom.m_value)->value().data();
    case enum_json_type::J_OPAQUE:
      return static_cast<const Json_opaque *>(m_dom.m_value)->value();
    default:
      return nullptr;
  }
}

size_t Json_wrapper::get_data_length() const {
  if (!m_is_dom) return m_value.get_data_length();
  if (m_dom.m_value == nullptr) return 0;
  switch (m_dom.m_value->json_type()) {
    case enum_json_type::J_STRING:
      return static_cast<const Json_string *>(m_dom.m_value)->size();
    case enum_json_type::J_OPAQUE:
      return static_cast<const Json_opaque *>(m_dom.m_value)->size();
    default:
      return 0;
  }
}

bool Json_wrapper::get_decimal_data(my_decimal *d) const {
  if (!m_is_dom)
    return Json_decimal::convert_from_binary(m_value.get_data(),
                                             m_value.get_data_length(), d);
  *d = *static_cast<const Json_decimal *>(m_dom.m_value)->value();
  return false;
}

double Json_wrapper::get_double() const {
  if (!m_is_dom) return m_value.get_double();
  return static_cast<const Json_double *>(m_dom.m_value)->value();
}

int64_t Json_wrapper::get_int() const {
  if (!m_is_dom) return m_value.get_int64();
  return static_cast<const Json_int *>(m_dom.m_value)->value();
}

uint64_t Json_wrapper::get_uint() const {
  if (!m_is_dom) return m_value.get_uint64();
  return static_cast<const Json_uint *>(m_dom.m_value)->value();
}

bool Json_wrapper::get_boolean() const {
  // In binary form every type other than LITERAL_TRUE, including LITERAL_FALSE, reads as false.
  if (!m_is_dom) return m_value.type() == json_binary::Value::LITERAL_TRUE;
  return static_cast<const Json_boolean *>(m_dom.m_value)->value();
}

bool Json_wrapper::get_datetime(MYSQL_TIME *t) const {
  if (m_is_dom) {
    *t = *static_cast<const Json_datetime *>(m_dom.m_value)->value();
    return false;
  }
  // A shorter value would be read past its end.
  if (m_value.get_data_length() < Json_datetime::PACKED_SIZE) {
    raise_invalid_json_binary_data();
    return true;
  }
  Json_datetime::from_packed(m_value.get_data(), m_value.field_type(), t);
  return false;
}

size_t Json_wrapper::length() const {
  if (!m_is_dom) {
    // A binary scalar, including an ERROR value, counts as 1; only the empty tree form gives 0.
    return m_value.type() == json_binary::Value::OBJECT ||
                   m_value.type() == json_binary::Value::ARRAY
               ? m_value.element_count()
               : 1;
  }
  if (m_dom.m_value == nullptr) return 0;
  switch (m_dom.m_value->json_type()) {
    case enum_json_type::J_OBJECT:
      return static_cast<const Json_object *>(m_dom.m_value)->cardinality();
    case enum_json_type::J_ARRAY:
      return static_cast<const Json_array *>(m_dom.m_value)->size();
    default:
      return 1;
  }
}

Json_dom *Json_wrapper::to_dom() {
  // The tree is returned whether or not this wrapper owns it.
  if (m_is_dom) return m_dom.m_value;
  Json_dom_ptr dom = Json_dom::parse(m_value);
  // On a failed parse the wrapper keeps its binary view unchanged.
  if (dom == nullptr) return nullptr;
  m_is_dom = true;
  m_dom.m_value = dom.release();
  m_dom.m_alias = false;
  return m_dom.m_value;
}

Json_dom_ptr Json_wrapper::clone_dom() const {
  // Both paths produce a fresh tree the caller owns; the empty wrapper gives null.
  if (!m_is_dom) return Json_dom::parse(m_value);
  return m_dom.m_value == nullptr ? nullptr : m_dom.m_value->clone();
}

// ---- Json_wrapper_object_iterator ----------------------------------------

Json_wrapper_object_iterator::Json_wrapper_object_iterator(
    const Json_wrapper &object, bool begin)
    : m_binary_value(object.is_dom() ? nullptr : &object.get_binary_value()) {
  if (m_binary_value != nullptr) {
    // In binary form, positions run from 0 to element_count, and element_count marks the end.
    m_current_element_index = begin ? 0 : m_binary_value->element_count();
    return;
  }
  // In tree form the wrapper must hold a J_OBJECT, whose map iterators are used directly.
  const auto *o = static_cast<const Json_object *>(object.get_dom());
  m_iter = begin ? o->begin() : o->end();
}

bool Json_wrapper_object_iterator::operator==(
    const Json_wrapper_object_iterator &other) const {
  // Only the position is compared, so both iterators must come from the same object.
  if (m_binary_value != nullptr)
    return m_current_element_index == other.m_current_element_index;
  return m_iter == other.m_iter;
}

Json_wrapper_object_iterator &Json_wrapper_object_iterator::operator++() {
  if (m_binary_value != nullptr)
    m_current_element_index++;
  else
    ++m_iter;
  // Clearing the flag makes the next dereference rebuild the member at the new position.
  m_current_member_initialized = false;
  return *this;
}

void Json_wrapper_object_iterator::initialize_current_member() {
  // The member is cached until the next increment, so repeated dereferences build it only once.
  if (m_current_member_initialized) return;
  if (m_binary_value != nullptr) {
    const json_binary::Value key = m_binary_value->key(m_current_element_index);
    m_current_member.first =
        key.type() == json_binary::Value::ERROR
            ? std::string_view()
            : std::string_view(key.get_data(), key.get_data_length());
    m_current_member.second =
        Json_wrapper(m_binary_value->element(m_current_element_index));
  } else {
    m_current_member.first = m_iter->first;
    // Assigning releases the previous member's wrapper. The new one aliases the map's child, so
    // the object keeps ownership.
    m_current_member.second = Json_wrapper(m_iter->second.get(), true);
  }
  m_current_member_initialized = true;
}
