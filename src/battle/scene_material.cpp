/*
 * Copies material paths out of a JSON object and hands one to the renderer or sky on a node.
 * ReadMaterials turns bad entries into empty strings, and ApplyMaterial treats an empty string as
 * nothing to do.
 */
#include "battle/scene_material.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/resources.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/skybox.h"

namespace battle {

void ReadMaterials(const platform::LayoutFields& fields, const nlohmann::json& all, std::string_view key,
                   std::vector<std::string>& out) {
  auto it = all.find(key);
  // A missing key, like a value that is no array, leaves `out` as the caller filled it.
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
      // The empty string holds the entry's place, so later paths keep their JSON index.
      out.emplace_back();
    }
  }
}

void ApplyMaterial(platform::Node* node, const std::string& material) {
  if (!node || material.empty()) return;
  // A variant material the resources lack leaves the colours the prefab gave.
  if (!platform::Engine::Current().GetResources().Has(material)) return;
  if (auto* renderer = node->GetComponent<platform::MeshRenderer>()) renderer->SetMaterial(material);
  if (auto* sky = node->GetComponent<platform::Skybox>()) sky->SetMaterial(material);
}

}  // namespace battle
