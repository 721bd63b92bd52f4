/*
 * Builds a Material from resource JSON, starting from the defaults and overwriting the fields that
 * are present. Parsing stops at the first field of the wrong type, fills in `error` and drops the
 * partly filled material. Unknown fields are ignored.
 */
#include "platform/world/material.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Writes `out` only after the whole array has passed. Components are not limited to 0..1, and a
// missing alpha becomes 1.
bool ReadColor(const nlohmann::json& v, Color& out) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
  if (!std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) { return n.is_number(); })) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
  return true;
}

}  // namespace

std::optional<Material> ParseMaterial(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "is no JSON object";
    return std::nullopt;
  }
  Material m;
  for (const char* key : {"color", "horizonColor"}) {
    auto it = json.find(key);
    if (it == json.end()) continue;
    // The first letter tells the two keys apart, so another key added to this list needs its own
    // choice of target.
    if (!ReadColor(*it, key[0] == 'c' ? m.color : m.horizonColor)) {
      error = std::string("field \"") + key + "\" is no [r, g, b] or [r, g, b, a] colour";
      return std::nullopt;
    }
  }
  if (auto it = json.find("texture"); it != json.end()) {
    if (!it->is_string()) {
      error = "field \"texture\" is no sprite path";
      return std::nullopt;
    }
    m.texture = it->get<std::string>();
  }
  if (auto it = json.find("lit"); it != json.end()) {
    // The numbers 0 and 1 are refused; only JSON booleans count.
    if (!it->is_boolean()) {
      error = "field \"lit\" is no true or false";
      return std::nullopt;
    }
    m.lit = it->get<bool>();
  }
  return m;
}

}  // namespace platform
