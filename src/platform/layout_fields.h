#pragma once
// Reading component fields from layout JSON. A missing field keeps the current value; a field
// of the wrong type or an unknown enum name logs one warning naming the layout, node and field,
// and keeps the current value, so a bad layout never throws.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace platform {

class Component;

class LayoutFields {
 public:
  LayoutFields(const nlohmann::json& fields, const Component& owner) : fields_(fields), owner_(owner) {}

  void Read(std::string_view key, float& out) const;
  void Read(std::string_view key, int& out) const;
  void Read(std::string_view key, bool& out) const;
  void Read(std::string_view key, std::string& out) const;
  void Read(std::string_view key, Vector2& out) const;               // [x, y]
  void Read(std::string_view key, Vector3& out) const;               // [x, y, z]
  void Read(std::string_view key, Color& out) const;                 // [r, g, b] or [r, g, b, a], 0..1
  void Read(std::string_view key, std::array<float, 4>& out) const;  // four numbers
  void Read(std::string_view key, std::vector<float>& out) const;    // [1.5, 0, ...]
  void Read(std::string_view key, std::vector<Vector3>& out) const;  // [[x, y, z], ...]

  // An enum by the name of its value: {"Horizontal", Horizontal}, ...
  template <class E, std::size_t N>
  void ReadEnum(std::string_view key, E& out, const std::pair<std::string_view, E> (&names)[N]) const {
    ReadEnum(key, out, [&names](std::string_view s) -> std::optional<E> {
      for (const auto& [name, value] : names)
        if (name == s) return value;
      return std::nullopt;
    });
  }

  // An enum through its own name lookup (`EaseFromName`): a callable string_view -> optional<E>.
  template <class E, class FromName>
  void ReadEnum(std::string_view key, E& out, FromName fromName) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_string())
      if (std::optional<E> value = fromName(v->get_ref<const std::string&>())) {
        out = *value;
        return;
      }
    Warn(key, "an unknown value " + v->dump());
  }

  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  // For fields the readers above do not cover: "layout <file>: node <name>: field '<key>' has
  // <problem>; kept the default".
  void Warn(std::string_view key, const std::string& problem) const;

 private:
  const nlohmann::json* Find(std::string_view key) const;

  const nlohmann::json& fields_;
  const Component& owner_;
};

}  // namespace platform
