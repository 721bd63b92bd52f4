#include "battle/scene_material.h"

#include <nlohmann/json.hpp>

#include "platform/layout_fields.h"
#include "platform/node.h"

namespace battle {

void ReadMaterials(const platform::LayoutFields& fields, const nlohmann::json& all, std::string_view key,
                   std::vector<std::string>& out) {
  auto it = all.find(key);
  if (it == all.end()) return;
  if (!it->is_array()) {
    fields.Warn(key, "no array of material paths");
    return;
  }
  out.clear();
  for (const nlohmann::json& entry : *it) {
    if (entry.is_string()) {
      out.push_back(entry.get<std::string>());
    } else {
      fields.Warn(key, "an entry that is no material path: " + entry.dump());
      out.emplace_back();
    }
  }
}

void ApplyMaterial(platform::Node*, const std::string&) {}

}  // namespace battle
