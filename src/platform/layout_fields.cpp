/*
 * Copies typed values out of one component's JSON fields into variables the caller has already
 * filled with defaults. Each reader looks its key up through Find, returns quietly when it is
 * absent, and checks the JSON type before it converts or writes anything. A mismatch goes to Warn
 * instead, so an output is either replaced whole or left untouched.
 */
#include "platform/layout_fields.h"

#include "platform/component.h"
#include "platform/log.h"
#include "platform/node.h"

namespace platform {

const nlohmann::json* LayoutFields::Find(std::string_view key) const {
  // Anything but a JSON object counts as having no keys, so the defaults stay without a warning. A
  // key set to null is still found, and then fails the reader's type check.
  if (!fields_.is_object()) return nullptr;
  auto it = fields_.find(key);
  return it == fields_.end() ? nullptr : &*it;
}

void LayoutFields::Warn(std::string_view key, const std::string& problem) const {
  const Node& node = owner_.GetNode();
  std::string file = node.sourceFile.empty() ? std::string("(code)") : node.sourceFile;
  Log::Warning("layout " + file + ": node " + node.Name() + ": field '" + std::string(key) + "' has " + problem +
               "; kept the default");
}

void LayoutFields::Read(std::string_view key, float& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (v->is_number())
    out = v->get<float>();
  else
    Warn(key, "no number");
}

void LayoutFields::Read(std::string_view key, int& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  // Judged by the JSON form, not the value: 3 is accepted, while 3.0 is held as a float and warns.
  if (v->is_number_integer())
    out = v->get<int>();
  else
    Warn(key, "no whole number");
}

void LayoutFields::Read(std::string_view key, bool& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (v->is_boolean())
    out = v->get<bool>();
  else
    Warn(key, "no true/false");
}

void LayoutFields::Read(std::string_view key, std::string& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (v->is_string())
    out = v->get<std::string>();
  else
    Warn(key, "no text");
}

namespace {

// Both bounds are inclusive, so equal bounds demand an exact length. Readers call this before
// indexing or get<float>(), which would be undefined past the end or throw on a non-number.
bool AllNumbers(const nlohmann::json& v, std::size_t minSize, std::size_t maxSize) {
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  return true;
}

Vector3 ToVector3(const nlohmann::json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

}  // namespace

void LayoutFields::Read(std::string_view key, Vector2& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (AllNumbers(*v, 2, 2))
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
  else
    Warn(key, "no [x, y] pair");
}

void LayoutFields::Read(std::string_view key, Vector3& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (AllNumbers(*v, 3, 3))
    out = ToVector3(*v);
  else
    Warn(key, "no [x, y, z]");
}

void LayoutFields::Read(std::string_view key, Color& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!AllNumbers(*v, 3, 4)) {
    Warn(key, "no [r, g, b, a] colour");
    return;
  }
  // Three numbers mean an opaque colour: [1, 0, 0] gives alpha 1, whatever alpha the default had.
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() > 3 ? (*v)[3].get<float>() : 1.0f};
}

void LayoutFields::Read(std::string_view key, std::array<float, 4>& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!AllNumbers(*v, 4, 4)) {
    Warn(key, "no list of four numbers");
    return;
  }
  for (std::size_t i = 0; i < 4; ++i) out[i] = (*v)[i].get<float>();
}

// A list is taken whole or not at all: one bad entry keeps the default list.
void LayoutFields::Read(std::string_view key, std::vector<float>& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  // The list's own size as upper bound lifts the length limit, so [] passes and replaces the
  // default with an empty list.
  if (!AllNumbers(*v, 0, v->size())) {
    Warn(key, "no list of numbers");
    return;
  }
  out.clear();
  for (const auto& x : *v) out.push_back(x.get<float>());
}

void LayoutFields::Read(std::string_view key, std::vector<Vector3>& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  bool ok = v->is_array();
  // Stops at the first bad point, and never indexes a value that is not an array.
  for (std::size_t i = 0; ok && i < v->size(); ++i) ok = AllNumbers((*v)[i], 3, 3);
  if (!ok) {
    Warn(key, "no list of [x, y, z] points");
    return;
  }
  out.clear();
  for (const auto& p : *v) out.push_back(ToVector3(p));
}

}  // namespace platform
