/*
 * Reads typed values out of a layout's JSON object into variables that already hold their
 * defaults. The Read overloads look the key up through Find, check the JSON type and only then
 * assign, so a refused value leaves the output as it was. WrongType words the warning for a key
 * that is present but unusable.
 */
#include "platform/world/json_fields.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace platform::fields {

namespace {

// Null stands for a missing key and also for a container that is no object, and neither is warned
// about. A key holding JSON null is found, and so ends in a type warning. The pointer refers into
// `fields` and lives no longer than that.
const nlohmann::json* Find(const nlohmann::json& fields, std::string_view key) {
  if (!fields.is_object()) return nullptr;
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &*it;
}

}  // namespace

void WrongType(std::string_view key, std::string_view expected) {
  Log::Warning("layout field '" + std::string(key) + "' is not " + std::string(expected) + "; the default is kept");
}

void Read(const nlohmann::json& fields, std::string_view key, float& out) {
  if (const auto* v = Find(fields, key)) {
    // Whole numbers pass too: 2 is read as 2.0.
    if (v->is_number()) out = v->get<float>();
    else WrongType(key, "a number");
  }
}

void Read(const nlohmann::json& fields, std::string_view key, int& out) {
  if (const auto* v = Find(fields, key)) {
    // A number written with a fraction is refused, even 2.0.
    if (v->is_number_integer()) out = v->get<int>();
    else WrongType(key, "an integer");
  }
}

void Read(const nlohmann::json& fields, std::string_view key, bool& out) {
  if (const auto* v = Find(fields, key)) {
    if (v->is_boolean()) out = v->get<bool>();
    else WrongType(key, "true or false");
  }
}

void Read(const nlohmann::json& fields, std::string_view key, std::string& out) {
  if (const auto* v = Find(fields, key)) {
    if (v->is_string()) out = v->get<std::string>();
    else WrongType(key, "a text");
  }
}

bool ToVector3(const nlohmann::json& value, Vector3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  // All three elements are checked before `out` is written, so a failure never leaves it half
  // changed.
  for (const auto& e : value)
    if (!e.is_number()) return false;
  out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  return true;
}

void Read(const nlohmann::json& fields, std::string_view key, Vector3& out) {
  if (const auto* v = Find(fields, key))
    if (!ToVector3(*v, out)) WrongType(key, "an array of three numbers");
}

void Read(const nlohmann::json& fields, std::string_view key, Color& out) {
  const auto* v = Find(fields, key);
  if (!v) return;
  bool ok = v->is_array() && (v->size() == 3 || v->size() == 4);
  if (ok)
    for (const auto& e : *v) ok = ok && e.is_number();
  if (!ok) {
    WrongType(key, "an array of three or four numbers");
    return;
  }
  // Alpha defaults to opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
}

}  // namespace platform::fields
