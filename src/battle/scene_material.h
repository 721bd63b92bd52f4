#pragma once
// The battle scenes name their materials by resource path ("Materials/Grass_Day"): the
// variant's sky, grass and ground are each one of these.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {
class LayoutFields;
class Node;
}  // namespace platform

namespace battle {

// ["Materials/Sky_Day", ...]; an entry that is no text logs one warning through `fields`
// and reads as no material.
void ReadMaterials(const platform::LayoutFields& fields, const nlohmann::json& all, std::string_view key,
                   std::vector<std::string>& out);

// Puts the material on the node's mesh renderer, or on its sky when it is the camera's; a
// node with neither, or an empty path, is left alone.
void ApplyMaterial(platform::Node* node, const std::string& material);

}  // namespace battle
