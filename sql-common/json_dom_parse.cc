// Trees built from JSON text.

#include <string>

#include "sql-common/json_dom.h"
#include "sql-common/json_number.h"
#include "sql-common/json_syntax_check.h"
#include "sql-common/json_text.h"

namespace {

// Builds the tree as the reader reports the items of the text; refusing an
// item stops the reader.
class Rapid_json_handler
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>,
                                          Rapid_json_handler> {
 public:
  explicit Rapid_json_handler(JsonDepthErrorHandler depth_handler)
      : m_depth_handler(std::move(depth_handler)) {}

  // The root; the caller owns it.
  Json_dom_ptr get_built_doc() { return std::move(m_dom_as_built); }
  // Set when RawNumber refused a number that read_json_number rejected, which also stopped the
  // reader at that item.
  bool number_too_big() const { return m_number_too_big; }

  bool Null() { return seeing_scalar(create_dom_ptr<Json_null>()); }
  bool Bool(bool b) { return seeing_scalar(create_dom_ptr<Json_boolean>(b)); }
  // Numbers arrive as their raw text and are converted here. A number too big for a double sets
  // the flag and refuses the item. The DOUBLE case leaves the switch and uses the value below it.
  bool RawNumber(const char *str, rapidjson::SizeType length, bool) {
    Json_text_number number;
    if (!read_json_number(str, length, &number)) {
      m_number_too_big = true;
      return false;
    }
    switch (number.kind) {
      case Json_text_number::INT:
        return seeing_scalar(create_dom_ptr<Json_int>(number.int_value));
      case Json_text_number::UINT:
        return seeing_scalar(create_dom_ptr<Json_uint>(number.uint_value));
      case Json_text_number::DOUBLE:
        break;
    }
    return seeing_scalar(create_dom_ptr<Json_double>(number.double_value));
  }
  bool String(const char *str, rapidjson::SizeType length, bool) {
    return seeing_scalar(create_dom_ptr<Json_string>(str, length));
  }
  bool StartObject() {
    return start_container(create_dom_ptr<Json_object>(), expect_object_key);
  }
  bool EndObject(rapidjson::SizeType) { return end_container(); }
  bool StartArray() {
    return start_container(create_dom_ptr<Json_array>(), expect_array_value);
  }
  bool EndArray(rapidjson::SizeType) { return end_container(); }
  // The key is copied and held until its value arrives, when seeing_value adds the pair. A failed
  // allocation refuses the key.
  bool Key(const char *str, rapidjson::SizeType length, bool) {
    try {
      m_key.assign(str, length);
    } catch (const std::bad_alloc &) {
      return false;
    }
    m_state = expect_object_value;
    return true;
  }

 private:
  // Says where the next value goes: the root, the open array, or the open object after a key.
  // expect_object_key and expect_eof accept no value.
  enum enum_state {
    expect_anything,
    expect_array_value,
    expect_object_key,
    expect_object_value,
    expect_eof
  };

  // A null node refuses the item before any state changes.
  bool seeing_scalar(Json_dom_ptr value) {
    return value != nullptr && seeing_value(std::move(value));
  }

  // Puts a new value where the state says it belongs.
  bool seeing_value(Json_dom_ptr value) {
    switch (m_state) {
      case expect_anything:
        m_dom_as_built = std::move(value);
        m_state = expect_eof;
        return true;
      case expect_array_value:
        // append_alias and add_alias return true on failure, so the result is negated to refuse
        // the item.
        return !static_cast<Json_array *>(m_current_element)
                    ->append_alias(std::move(value));
      case expect_object_value:
        m_state = expect_object_key;
        // A later duplicate key replaces the earlier value.
        return !static_cast<Json_object *>(m_current_element)
                    ->add_alias(m_key, std::move(value));
      // A value where only a key may come is refused, and so is a second value after a complete
      // root.
      case expect_object_key:
      case expect_eof:
        break;
    }
    return false;
  }

  // The container is first placed like any value, becoming the root or a child of the open
  // container; only then is the depth counted and checked. node is taken before the move, because
  // container no longer holds the node afterwards. On success the new container becomes the open
  // one.
  bool start_container(Json_dom_ptr container, enum_state next_state) {
    if (container == nullptr) return false;
    Json_dom *node = container.get();
    if (!seeing_value(std::move(container))) return false;
    m_depth++;
    if (check_json_depth(m_depth, m_depth_handler)) return false;
    m_current_element = node;
    m_state = next_state;
    return true;
  }

  // Steps back to the parent of the closed container and restores the state that parent needs.
  // Closing the root leaves only the end of the text expected.
  bool end_container() {
    m_depth--;
    Json_container *parent = m_current_element->parent();
    m_current_element = parent;
    if (parent == nullptr)
      m_state = expect_eof;
    else if (parent->json_type() == enum_json_type::J_OBJECT)
      m_state = expect_object_key;
    else
      m_state = expect_array_value;
    return true;
  }

  enum_state m_state{expect_anything};
  Json_dom_ptr m_dom_as_built;
  // Does not own its target: it is the innermost open container, and the tree in m_dom_as_built
  // owns it.
  Json_dom *m_current_element{nullptr};
  size_t m_depth{0};
  std::string m_key;
  JsonDepthErrorHandler m_depth_handler;
  bool m_number_too_big{false};
};

}  // namespace

Json_dom_ptr Json_dom::parse(const char *text, size_t length,
                             const JsonParseErrorHandler &error_handler,
                             const JsonDepthErrorHandler &depth_handler) {
  Rapid_json_handler handler(depth_handler);
  std::string message;
  size_t offset;
  // read_json_text returns true when the text is refused. The error handler is optional, and a
  // refused text gives null.
  if (read_json_text(text, length, &handler, &message, &offset)) {
    if (error_handler) error_handler(message.c_str(), offset);
    return nullptr;
  }
  return handler.get_built_doc();
}
