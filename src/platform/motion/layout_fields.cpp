/*
 * Each reader looks its key up with Find, checks the JSON type and only then converts, so a wrong
 * type ends in a warning and the fallback instead of an exception from the JSON library. A key
 * that is absent gives the fallback silently.
 */
#include "platform/motion/layout_fields.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace platform::layout_fields {

namespace {

// A value that is not an object counts as having no fields, so the readers fall back without a
// warning. A key present with a JSON null is found, and then fails the reader's type check.
const nlohmann::json* Find(const nlohmann::json& fields, std::string_view key) {
  if (!fields.is_object()) return nullptr;
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &*it;
}

void Malformed(const std::string& where, std::string_view key, std::string_view expected) {
  Log::Warning(where + ": field '" + std::string(key) + "' should be " + std::string(expected) + "; using the default");
}

// Both size limits are inclusive, and one element that is not a number rejects the list, which
// lets callers index and convert without further checks.
bool NumberList(const nlohmann::json& v, std::size_t min, std::size_t max) {
  if (!v.is_array() || v.size() < min || v.size() > max) return false;
  for (const auto& x : v)
    if (!x.is_number()) return false;
  return true;
}

}  // namespace

float ReadFloat(const nlohmann::json& fields, std::string_view key, float fallback, const std::string& where) {
  const auto* v = Find(fields, key);
  if (!v) return fallback;
  // Integers count as numbers too, so 2 reads as 2.0.
  if (!v->is_number()) {
    Malformed(where, key, "a number");
    return fallback;
  }
  return v->get<float>();
}

bool ReadBool(const nlohmann::json& fields, std::string_view key, bool fallback, const std::string& where) {
  const auto* v = Find(fields, key);
  if (!v) return fallback;
  // Only true and false pass; 0 and 1 are malformed here.
  if (!v->is_boolean()) {
    Malformed(where, key, "true or false");
    return fallback;
  }
  return v->get<bool>();
}

std::string ReadString(const nlohmann::json& fields, std::string_view key, std::string fallback,
                       const std::string& where) {
  const auto* v = Find(fields, key);
  if (!v) return fallback;
  if (!v->is_string()) {
    Malformed(where, key, "a text");
    return fallback;
  }
  return v->get<std::string>();
}

Vector3 ReadVector3(const nlohmann::json& fields, std::string_view key, Vector3 fallback, const std::string& where) {
  const auto* v = Find(fields, key);
  if (!v) return fallback;
  if (!NumberList(*v, 3, 3)) {
    Malformed(where, key, "[x, y, z]");
    return fallback;
  }
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

Color ReadColor(const nlohmann::json& fields, std::string_view key, Color fallback, const std::string& where) {
  const auto* v = Find(fields, key);
  if (!v) return fallback;
  if (!NumberList(*v, 3, 4)) {
    Malformed(where, key, "[r, g, b] or [r, g, b, a]");
    return fallback;
  }
  // Alpha is opaque when left out: [1, 0, 0] gives (1, 0, 0, 1).
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() > 3 ? (*v)[3].get<float>() : 1.0f};
}

Ease ReadEase(const nlohmann::json& fields, std::string_view key, Ease fallback, const std::string& where) {
  const auto* v = Find(fields, key);
  if (!v) return fallback;
  // A value that is not a string and a name that matches no ease both fall through to the same
  // warning.
  if (v->is_string())
    if (auto e = EaseFromName(v->get<std::string>())) return *e;
  Malformed(where, key, "an ease name such as \"OutQuad\"");
  return fallback;
}

}  // namespace platform::layout_fields
