#pragma once
// Reading widget fields from layout JSON. A field of the wrong type or an unknown enum
// name logs one warning naming the layout, node and field, and keeps the current value.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace platform {
class Component;
}

namespace platform::ui {

class LayoutFields {
 public:
  LayoutFields(const nlohmann::json& fields, const Component& owner) : fields_(fields), owner_(owner) {}

  void Read(std::string_view key, float& out) const;
  void Read(std::string_view key, int& out) const;
  void Read(std::string_view key, bool& out) const;
  void Read(std::string_view key, std::string& out) const;
  void Read(std::string_view key, Vector2& out) const;
  void Read(std::string_view key, Color& out) const;
  void Read(std::string_view key, std::array<float, 4>& out) const;  // [r, g, b] or [r, g, b, a], 0..1

  // An enum by the name of its value: {"Horizontal", Horizontal}, ...
  template <class E, std::size_t N>
  void ReadEnum(std::string_view key, E& out, const std::pair<std::string_view, E> (&names)[N]) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_string()) {
      const auto& s = v->get_ref<const std::string&>();
      for (const auto& [name, value] : names)
        if (name == s) {
          out = value;
          return;
        }
    }
    Warn(key, "an unknown value " + v->dump());
  }

  bool Has(std::string_view key) const { return Find(key) != nullptr; }

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void Warn(std::string_view key, const std::string& problem) const;

  const nlohmann::json& fields_;
  const Component& owner_;
};

}  // namespace platform::ui
