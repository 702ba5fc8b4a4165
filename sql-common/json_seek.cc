// Finding the values a JSON path selects: in a tree with duplicate
// elimination when the path needs it, and in the binary form in place
// when it cannot select one value twice.

#include <algorithm>
#include <new>

#include "sql-common/json_binary.h"
#include "sql-common/json_dom.h"
#include "sql-common/json_path.h"
#include "sql-common/json_wrapper.h"

using Leg_iterator = Json_seekable_path::const_iterator;

// Finds the values a path selects, either in a Json_dom tree or directly in a binary value.
// path_gives_duplicates decides whether repeats are possible: only when an ellipsis is later
// followed by another ellipsis, or, with auto_wrap, by a leg that can auto-wrap. For example,
// "$**.a**.b" on {"a":{"a":{"b":1}}} reaches the same b through both a members. Json_dom::seek
// runs Tree_search, which keeps a sorted address list to drop repeats only when they are possible.
// Json_wrapper::seek walks the binary value in place with seek_no_dup_elimination when no repeats
// can occur; otherwise it converts to a tree, seeks there and clones each hit. The seek functions
// return true on error, including when memory runs out.
bool path_gives_duplicates(Leg_iterator begin, Leg_iterator end,
                           bool auto_wrap) {
  const Leg_iterator ellipsis =
      std::find_if(begin, end, [](const Json_path_leg *leg) {
        return leg->get_type() == jpl_ellipsis;
      });
  if (ellipsis == end) return false;
  return std::any_of(ellipsis + 1, end, [auto_wrap](const Json_path_leg *leg) {
    return leg->get_type() == jpl_ellipsis || (auto_wrap && leg->is_autowrap());
  });
}

namespace {

// ---- trees ---------------------------------------------------------------

struct Tree_search {
  // The end of the legs to apply; a node reached with current equal to this is a hit.
  Leg_iterator last;
  bool auto_wrap;
  bool only_need_one;
  Json_dom_vector *duplicates;  // sorted node addresses, or null
  Json_dom_vector *result;

  // Once a hit exists and only one is needed, the loops stop early.
  bool done() const { return only_need_one && !result->empty(); }

  // The binary search keeps duplicates sorted, so a repeated node is found before insertion and
  // skipped. With duplicates null, every hit is kept.
  void add_hit(Json_dom *dom) {
    if (duplicates != nullptr) {
      const auto at = std::lower_bound(duplicates->begin(), duplicates->end(),
                                       dom);
      if (at != duplicates->end() && *at == dom) return;
      duplicates->insert(at, dom);
    }
    result->push_back(dom);
  }

  // Throws std::bad_alloc when memory runs out.
  bool find(Json_dom *dom, Leg_iterator current) {
    // Every leg has matched. false means no error, not no match.
    if (current == last) {
      add_hit(dom);
      return false;
    }
    const Json_path_leg *leg = *current;
    const Leg_iterator next = current + 1;
    const bool is_array = dom->json_type() == enum_json_type::J_ARRAY;
    const bool is_object = dom->json_type() == enum_json_type::J_OBJECT;
    switch (leg->get_type()) {
      case jpl_member: {
        if (!is_object) return false;
        Json_dom *child =
            static_cast<Json_object *>(dom)->get(leg->get_member_name());
        // A missing member is no match rather than an error.
        return child != nullptr && find(child, next);
      }
      case jpl_array_cell: {
        // A non-array under [n] is matched as if it were wrapped in a one-element array, but only
        // when auto_wrap is set and the leg allows it.
        if (!is_array) return auto_wrapped(dom, leg, next);
        auto *array = static_cast<Json_array *>(dom);
        // "last - N" is resolved against the size. An index past the end, such as [5] on three
        // elements, is simply no match.
        const Json_array_index index = leg->first_array_index(array->size());
        return index.within_bounds() && find((*array)[index.position()], next);
      }
      case jpl_array_range:
      case jpl_array_cell_wildcard: {
        if (!is_array) return auto_wrapped(dom, leg, next);
        auto *array = static_cast<Json_array *>(dom);
        const Json_path_leg::Array_range range =
            leg->get_array_range(array->size());
        // get_array_range gives bounds for this array's size, and the loop leaves as soon as
        // done() holds.
        for (size_t i = range.m_begin; i < range.m_end && !done(); i++) {
          if (find((*array)[i], next)) return true;
        }
        return false;
      }
      case jpl_member_wildcard:
        if (!is_object) return false;
        for (const auto &member : *static_cast<Json_object *>(dom)) {
          if (done()) break;
          if (find(member.second.get(), next)) return true;
        }
        return false;
      case jpl_ellipsis:
        return find_everywhere(dom, current, next, is_array, is_object);
    }
    // An unknown leg type is reported as an error.
    return true;  // an unknown leg type
  }

  bool auto_wrapped(Json_dom *dom, const Json_path_leg *leg,
                    Leg_iterator next) {
    return auto_wrap && leg->is_autowrap() && find(dom, next);
  }

  // The node itself, then every descendant through the same ellipsis.
  bool find_everywhere(Json_dom *dom, Leg_iterator ellipsis, Leg_iterator next,
                       bool is_array, bool is_object) {
    // First the ellipsis matches zero levels. Then each child is searched with the ellipsis still
    // current, so it matches at any depth. For "$**.b" on {"a":{"b":1}}, the root fails .b and the
    // a object then yields 1.
    if (find(dom, next)) return true;
    if (is_array) {
      auto *array = static_cast<Json_array *>(dom);
      for (size_t i = 0; i < array->size() && !done(); i++) {
        if (find((*array)[i], ellipsis)) return true;
      }
    } else if (is_object) {
      for (const auto &member : *static_cast<Json_object *>(dom)) {
        if (done()) break;
        if (find(member.second.get(), ellipsis)) return true;
      }
    }
    return false;
  }
};

// ---- binary values in place ----------------------------------------------

struct Json_seek_params {
  Leg_iterator m_last_leg;
  Json_wrapper_vector *m_hits;
  bool m_auto_wrap;
  bool m_only_need_one;
  // Set after a hit when m_only_need_one is set; the element loops test it to stop.
  bool m_is_done;
};

bool seek_no_dup_elimination(const json_binary::Value &value,
                             Leg_iterator current, Json_seek_params *params);

bool is_container(const json_binary::Value &v) {
  return v.type() == json_binary::Value::ARRAY ||
         v.type() == json_binary::Value::OBJECT;
}

// Calls visit for value and then for its descendants depth-first in
// position order, until visit fails or the search is done. Values nested
// deeper than documents may be are refused rather than walked.
template <typename Visit>
bool for_each_node(const json_binary::Value &value, const Visit &visit,
                   const Json_seek_params &params, size_t depth) {
  if (visit(value)) return true;
  if (!is_container(value)) return false;
  // Going past the depth limit is an error (true) rather than a walk.
  if (depth >= JSON_DOCUMENT_MAX_DEPTH) return true;
  for (size_t i = 0; i < value.element_count() && !params.m_is_done; i++) {
    if (for_each_node(value.element(i), visit, params, depth + 1)) return true;
  }
  return false;
}

bool seek_elements(const json_binary::Value &value, size_t begin, size_t end,
                   Leg_iterator next, Json_seek_params *params) {
  for (size_t i = begin; i < end && !params->m_is_done; i++) {
    if (seek_no_dup_elimination(value.element(i), next, params)) return true;
  }
  return false;
}

bool seek_no_dup_elimination(const json_binary::Value &value,
                             Leg_iterator current, Json_seek_params *params) {
  if (current == params->m_last_leg || (*current)->get_type() > jpl_ellipsis) {
    // The hit is stored as a wrapper around the binary value, with no tree built.
    params->m_hits->emplace_back(value);
    params->m_is_done = params->m_only_need_one;
    return false;
  }
  const Json_path_leg *leg = *current;
  const Leg_iterator next = current + 1;
  const bool auto_wraps = params->m_auto_wrap && leg->is_autowrap();
  switch (leg->get_type()) {
    case jpl_member: {
      // An empty object is ruled out before the member lookup.
      if (!value.is_object() || value.element_count() == 0) return false;
      const std::string_view name = leg->get_member_name();
      const size_t pos = value.lookup_index(name.data(), name.size());
      // A position not below element_count() means there is no such member.
      return pos < value.element_count() &&
             seek_no_dup_elimination(value.element(pos), next, params);
    }
    case jpl_array_cell: {
      if (!value.is_array())
        return auto_wraps && seek_no_dup_elimination(value, next, params);
      const Json_array_index index =
          leg->first_array_index(value.element_count());
      return index.within_bounds() &&
             seek_no_dup_elimination(value.element(index.position()), next,
                                     params);
    }
    case jpl_array_range:
    case jpl_array_cell_wildcard: {
      if (!value.is_array())
        return auto_wraps && seek_no_dup_elimination(value, next, params);
      const Json_path_leg::Array_range range =
          leg->get_array_range(value.element_count());
      return seek_elements(value, range.m_begin, range.m_end, next, params);
    }
    case jpl_member_wildcard:
      if (!value.is_object()) return false;
      return seek_elements(value, 0, value.element_count(), next, params);
    case jpl_ellipsis:
      // The visitor applies the legs after the ellipsis to the value and to each of its
      // descendants, starting at depth 0.
      return for_each_node(
          value,
          [next, params](const json_binary::Value &v) {
            return seek_no_dup_elimination(v, next, params);
          },
          *params, 0);
  }
  return true;
}

}  // namespace

bool Json_dom::seek(const Json_seekable_path &path, size_t legs,
                    Json_dom_vector *hits, bool auto_wrap,
                    bool only_need_one) {
  const Leg_iterator begin = path.begin();
  // legs caps how many legs are used: legs 2 on a five-leg path searches with the first two only.
  const Leg_iterator end = begin + std::min(legs, path.leg_count());
  Json_dom_vector duplicates;
  // The address list lives on this stack frame and is passed only when repeats are possible.
  Tree_search search{end, auto_wrap, only_need_one,
                     path_gives_duplicates(begin, end, auto_wrap)
                         ? &duplicates
                         : nullptr,
                     hits};
  try {
    // A bad_alloc from vector growth during the walk becomes an error return.
    return search.find(this, begin);
  } catch (const std::bad_alloc &) {
    return true;
  }
}

bool Json_wrapper::seek(const Json_seekable_path &path, size_t legs,
                        Json_wrapper_vector *hits, bool auto_wrap,
                        bool only_need_one) {
  const Leg_iterator begin = path.begin();
  const Leg_iterator end = begin + std::min(legs, path.leg_count());
  try {
    // The in-place walk is used only on a binary value whose path cannot select a value twice.
    if (!m_is_dom && !path_gives_duplicates(begin, end, auto_wrap)) {
      Json_seek_params params{end, hits, auto_wrap, only_need_one, false};
      return seek_no_dup_elimination(m_value, begin, &params);
    }
    Json_dom *dom = to_dom();
    // A null tree means the conversion failed.
    if (dom == nullptr) return true;
    Json_dom_vector dom_hits;
    if (dom->seek(path, legs, &dom_hits, auto_wrap, only_need_one))
      return true;
    for (Json_dom *hit : dom_hits) {
      // Each hit is cloned, so the returned wrappers hold their own copies rather than nodes of
      // this wrapper's tree.
      Json_dom_ptr clone = hit->clone();
      if (clone == nullptr) return true;
      hits->emplace_back(std::move(clone));
    }
  } catch (const std::bad_alloc &) {
    return true;
  }
  return false;
}
