/*
 * Builds and edits the in-memory JSON tree. Nodes are allocated through my_malloc and freed with
 * my_free. add_alias and insert_alias set the child's parent pointer and turn std::bad_alloc into
 * a true result. clone and merge_patch are built on them, so a failure anywhere below yields null
 * or true, and unique_ptr frees whatever had been built.
 */
#include "sql-common/json_dom.h"

#include <algorithm>

#include "my_sys.h"

// Returns null when my_malloc fails, which create_dom_ptr passes on as a null node.
void *Json_dom::operator new(size_t size, const std::nothrow_t &) noexcept {
  return my_malloc(0, size, MF_REPORT);
}

void Json_dom::operator delete(void *ptr) noexcept { my_free(ptr); }

// The language calls this form when a constructor throws after the nothrow new succeeded, for
// instance when copying a Json_string's text runs out of memory.
void Json_dom::operator delete(void *ptr, const std::nothrow_t &) noexcept {
  my_free(ptr);
}

// ---- Json_object ---------------------------------------------------------

Json_dom *Json_object::get(std::string_view key) const {
  // A string_view can be looked up without building a std::string because the comparator is
  // transparent.
  const auto it = m_map.find(key);
  return it == m_map.end() ? nullptr : it->second.get();
}

bool Json_object::add_alias(std::string_view key, Json_dom_ptr value) {
  if (value == nullptr) return true;
  value->set_parent(this);
  try {
    const auto it = m_map.lower_bound(key);
    // lower_bound gives the first key not ordered before key; if key is not ordered before it
    // either, the two are equal. The same iterator then serves as the insertion hint, so only one
    // search is made.
    if (it != m_map.end() && !m_map.key_comp()(key, it->first)) {
      // The last of duplicate keys wins.
      it->second = std::move(value);
    } else {
      m_map.emplace_hint(it, std::string(key), std::move(value));
    }
  } catch (const std::bad_alloc &) {
    return true;
  }
  return false;
}

bool Json_object::remove(std::string_view key) {
  const auto it = m_map.find(key);
  if (it == m_map.end()) return false;
  m_map.erase(it);
  return true;
}

// An empty object gives 1.
uint32_t Json_object::depth() const {
  uint32_t deepest_child = 0;
  for (const auto &member : m_map)
    deepest_child = std::max(deepest_child, member.second->depth());
  return 1 + deepest_child;
}

Json_dom_ptr Json_object::clone() const {
  auto o = create_dom_ptr<Json_object>();
  if (o == nullptr) return nullptr;
  for (const auto &member : m_map) {
    // add_alias returns true for a null child clone, so one failed child fails the whole copy, and
    // the partial copy is freed on return.
    if (o->add_alias(member.first, member.second->clone())) return nullptr;
  }
  return o;
}

void Json_object::replace_dom_in_container(const Json_dom *oldv,
                                           Json_dom_ptr newv) {
  for (auto &member : m_map) {
    if (member.second.get() == oldv) {
      newv->set_parent(this);
      // This assignment deletes the old child. When oldv is not found, newv is deleted on return
      // instead.
      member.second = std::move(newv);
      return;
    }
  }
}

bool Json_object::merge_patch(std::unique_ptr<Json_object> patch) {
  // Values are moved out of the patch, which is destroyed when this returns. Example:
  // {"a":1,"b":2} patched with {"a":null,"c":{"d":3}} becomes {"b":2,"c":{"d":3}}.
  for (auto &member : patch->m_map) {
    const std::string &key = member.first;
    Json_dom_ptr &patch_value = member.second;

    // A null removes the member, and a missing member is not an error.
    if (patch_value->json_type() == enum_json_type::J_NULL) {
      remove(key);
      continue;
    }
    if (patch_value->json_type() != enum_json_type::J_OBJECT) {
      if (add_alias(key, std::move(patch_value))) return true;
      continue;
    }
    // An object merges into the member when that is an object too, and
    // otherwise into an empty object that takes the member's place.
    Json_dom *target = get(key);
    if (target == nullptr || target->json_type() != enum_json_type::J_OBJECT) {
      if (add_alias(key, create_dom_ptr<Json_object>())) return true;
      // add_alias replaced the old member, so target is fetched again to reach the new empty
      // object.
      target = get(key);
    }
    // The cast relies on the J_OBJECT check made above.
    std::unique_ptr<Json_object> sub_patch(
        static_cast<Json_object *>(patch_value.release()));
    if (static_cast<Json_object *>(target)->merge_patch(std::move(sub_patch)))
      return true;
  }
  return false;
}

// ---- Json_array ----------------------------------------------------------

bool Json_array::insert_alias(size_t index, Json_dom_ptr value) {
  if (value == nullptr) return true;
  value->set_parent(this);
  try {
    // Example: index 10 on an array of 3 inserts at 3, which is an append.
    m_v.emplace(m_v.begin() + std::min(index, m_v.size()), std::move(value));
  } catch (const std::bad_alloc &) {
    return true;
  }
  return false;
}

bool Json_array::remove(size_t index) {
  if (index >= m_v.size()) return false;
  m_v.erase(m_v.begin() + index);
  return true;
}

bool Json_array::consume(std::unique_ptr<Json_array> other) {
  try {
    // Reserving first means the push_back calls below cannot reallocate, so a throw never leaves
    // elements half-moved.
    m_v.reserve(m_v.size() + other->m_v.size());
  } catch (const std::bad_alloc &) {
    return true;
  }
  for (auto &element : other->m_v) {
    element->set_parent(this);
    m_v.push_back(std::move(element));
  }
  // The moved-from entries are null, and clearing them leaves other empty.
  other->m_v.clear();
  return false;
}

uint32_t Json_array::depth() const {
  uint32_t deepest_child = 0;
  for (const auto &element : m_v)
    deepest_child = std::max(deepest_child, element->depth());
  return 1 + deepest_child;
}

Json_dom_ptr Json_array::clone() const {
  auto a = create_dom_ptr<Json_array>();
  if (a == nullptr) return nullptr;
  try {
    a->m_v.reserve(m_v.size());
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
  for (const auto &element : m_v) {
    // As in Json_object::clone, a null child clone fails the whole copy, and the partial array is
    // freed on return.
    if (a->append_alias(element->clone())) return nullptr;
  }
  return a;
}

void Json_array::replace_dom_in_container(const Json_dom *oldv,
                                          Json_dom_ptr newv) {
  for (auto &element : m_v) {
    if (element.get() == oldv) {
      newv->set_parent(this);
      element = std::move(newv);
      return;
    }
  }
}

// ---- scalars -------------------------------------------------------------

Json_dom_ptr Json_string::clone() const {
  // create_dom_ptr catches a bad_alloc from copying the string and returns null.
  return create_dom_ptr<Json_string>(m_str);
}

Json_dom_ptr Json_decimal::clone() const {
  return create_dom_ptr<Json_decimal>(m_dec);
}

Json_dom_ptr Json_double::clone() const {
  return create_dom_ptr<Json_double>(m_f);
}

Json_dom_ptr Json_int::clone() const { return create_dom_ptr<Json_int>(m_i); }

Json_dom_ptr Json_uint::clone() const { return create_dom_ptr<Json_uint>(m_i); }

Json_dom_ptr Json_null::clone() const { return create_dom_ptr<Json_null>(); }

Json_dom_ptr Json_boolean::clone() const {
  return create_dom_ptr<Json_boolean>(m_v);
}

Json_dom_ptr Json_opaque::clone() const {
  return create_dom_ptr<Json_opaque>(m_mytype, m_val.data(), m_val.size());
}

Json_dom_ptr Json_datetime::clone() const {
  return create_dom_ptr<Json_datetime>(m_t, m_field_type);
}

enum_json_type json_type_of_temporal(enum_field_types ft) {
  switch (ft) {
    case MYSQL_TYPE_TIMESTAMP:
      return enum_json_type::J_TIMESTAMP;
    case MYSQL_TYPE_DATE:
      return enum_json_type::J_DATE;
    case MYSQL_TYPE_TIME:
      return enum_json_type::J_TIME;
    case MYSQL_TYPE_DATETIME:
      return enum_json_type::J_DATETIME;
    default:
      // Non-temporal types give J_NULL, so Json_datetime::json_type reports J_NULL for them.
      return enum_json_type::J_NULL;
  }
}

enum_json_type Json_datetime::json_type() const {
  return json_type_of_temporal(m_field_type);
}
