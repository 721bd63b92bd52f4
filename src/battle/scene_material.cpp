#include "battle/scene_material.h"

#include <nlohmann/json.hpp>

#include "platform/layout_fields.h"
#include "platform/node.h"

namespace battle {

void ReadMaterials(const platform::LayoutFields& fields, const nlohmann::json& all, std::string_view key,
                   std::vector<SceneMaterial>& out) {
  auto it = all.find(key);
  if (it == all.end()) return;
  if (!it->is_array()) {
    fields.Warn(key, "no array of materials");
    return;
  }
  out.clear();
  for (const nlohmann::json& entry : *it) {
    SceneMaterial m;
    if (entry.is_object()) {
      m.name = entry.value("name", std::string());
      m.texture = entry.value("texture", std::string());
      m.lit = entry.value("lit", true);
      if (auto c = entry.find("color"); c != entry.end() && c->is_array() && (c->size() == 3 || c->size() == 4)) {
        m.color = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(),
                   c->size() == 4 ? (*c)[3].get<float>() : 1.0f};
      }
    } else {
      fields.Warn(key, "an entry that is no material object: " + entry.dump());
    }
    out.push_back(std::move(m));
  }
}

void ApplyMaterial(platform::Node*, const SceneMaterial&) {}

}  // namespace battle
