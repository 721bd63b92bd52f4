/*
 * Reads JSON arrays from a component's layout fields into vectors, all or nothing. Both readers
 * find the key, check that it holds an array, then check each element as they copy it, and report
 * the first fault through WarnField. An absent key gives an empty list without a warning, so the
 * result alone does not tell absent from malformed.
 */
#include "ui/layout_lists.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/node.h"

namespace ui {

namespace {

// Null stands for a missing key and for fields that are no object. The pointer leads into `fields`
// and is good only while that stays unchanged.
const nlohmann::json* Find(const nlohmann::json& fields, std::string_view key) {
  if (!fields.is_object()) return nullptr;
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &*it;
}

// Integers pass as well as fractions; [1, 2] and [1, 2, "3"] do not.
bool IsVector3(const nlohmann::json& v) {
  return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
}

}  // namespace

void WarnField(const platform::Component& owner, std::string_view key, std::string_view problem) {
  const platform::Node& node = owner.GetNode();
  const std::string file = node.sourceFile.empty() ? std::string("(code)") : node.sourceFile;
  platform::Log::Warning("layout " + file + ": node " + node.Name() + ": field '" + std::string(key) + "' has " +
                         std::string(problem) + "; kept the default");
}

std::vector<platform::Vector3> ReadVector3List(const nlohmann::json& fields, std::string_view key,
                                               const platform::Component& owner) {
  std::vector<platform::Vector3> out;
  const nlohmann::json* v = Find(fields, key);
  if (!v) return out;
  if (!v->is_array()) {
    WarnField(owner, key, "no list of [x, y, z] points");
    return out;
  }
  for (const auto& p : *v) {
    if (!IsVector3(p)) {
      WarnField(owner, key, "no list of [x, y, z] points");
      // One bad point drops those already read: [[0, 0, 0], [1, 2]] gives an empty list, not one
      // point.
      return {};
    }
    out.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
  }
  return out;
}

std::vector<float> ReadFloatList(const nlohmann::json& fields, std::string_view key,
                                 const platform::Component& owner) {
  std::vector<float> out;
  const nlohmann::json* v = Find(fields, key);
  if (!v) return out;
  if (!v->is_array()) {
    WarnField(owner, key, "no list of numbers");
    return out;
  }
  for (const auto& x : *v) {
    if (!x.is_number()) {
      WarnField(owner, key, "no list of numbers");
      // [1.5, "a", 2] reads as empty; skipping the bad entry would move 2 to another index.
      return {};
    }
    out.push_back(x.get<float>());
  }
  return out;
}

}  // namespace ui
