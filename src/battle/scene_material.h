#pragma once
// A material as the battle scenes name it: colour, optional texture, lit or unlit. The
// variant's sky, grass and ground are each one of these.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math.h"

namespace platform {
class LayoutFields;
class Node;
}  // namespace platform

namespace battle {

struct SceneMaterial {
  std::string name;
  platform::Color color = platform::Color::White();
  std::string texture;
  bool lit = true;
};

// [{"name": "grass_day", "color": [r, g, b], "texture": "", "lit": true}, ...]; a malformed
// entry logs one warning through `fields` and is kept at the defaults.
void ReadMaterials(const platform::LayoutFields& fields, const nlohmann::json& all, std::string_view key,
                   std::vector<SceneMaterial>& out);

// Puts the material on the node's mesh renderer; a node without one is left alone.
void ApplyMaterial(platform::Node* node, const SceneMaterial& material);

}  // namespace battle
