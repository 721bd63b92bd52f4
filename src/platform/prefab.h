#pragma once
// Layouts and prefabs are JSON node trees (see docs/layouts.md):
//   {"name": "Panel", "active": true, "layer": 5, "tag": "",
//    "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//    "components": [{"type": "Image", ...fields}], "children": [ ... ]}
// Instantiation builds the whole tree before any Awake runs. Parsed files are cached by
// path, so a second instantiation does no I/O.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace platform {

class ComponentRegistry;
class Node;
class Resources;

class Prefabs {
 public:
  Prefabs(const Resources& resources, const ComponentRegistry& registry) : resources_(resources), registry_(registry) {}

  // Null, with one error logged, when the resource is missing or not a node tree.
  Node* Instantiate(std::string_view path, Node* parent = nullptr);
  // `source` names the layout in warnings about unknown component types.
  Node* Instantiate(const std::shared_ptr<const nlohmann::json>& tree, Node* parent, std::string_view source);
  // A fresh copy of a node that came from a layout, built from the same description.
  Node* Clone(const Node& original, Node* parent);
  bool Exists(std::string_view path);
  std::shared_ptr<const nlohmann::json> Load(std::string_view path);

 private:
  Node* Build(const std::shared_ptr<const nlohmann::json>& doc, const nlohmann::json& tree, Node* parent,
              const std::string& source);

  const Resources& resources_;
  const ComponentRegistry& registry_;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> cache_;
};

}  // namespace platform
