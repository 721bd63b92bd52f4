#pragma once
// Layouts and prefabs are JSON node trees (see docs/layouts.md):
//   {"name": "Panel", "active": true, "layer": 5, "tag": "",
//    "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//    "components": [{"type": "Image", ...fields}], "children": [ ... ]}
// Instantiation builds the whole tree before any Awake runs. Parsed files are cached by
// path, so a second instantiation does no I/O.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/component_registry.h"
#include "platform/math.h"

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
  // A fresh copy of a node that came from a layout, built from the same description. The
  // first clone of a description reads it; when every component of it is copyable, the
  // tree as read (before anything woke) is kept, and later clones copy that instead of
  // reading the fields again.
  Node* Clone(const Node& original, Node* parent);
  bool Exists(std::string_view path);
  std::shared_ptr<const nlohmann::json> Load(std::string_view path);

 private:
  // A node tree as its description reads, owned by nobody: what a clone copies.
  struct Blueprint {
    std::string name;
    std::optional<int> layer;  // none: the parent's
    std::string tag;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool active = true;
    std::shared_ptr<const nlohmann::json> sourceTree;
    std::vector<std::pair<ComponentRegistry::Copier, std::unique_ptr<Component>>> components;
    std::vector<Blueprint> children;
  };
  struct KeptClone {
    std::shared_ptr<const nlohmann::json> tree;  // keeps the key alive
    std::unique_ptr<Blueprint> blueprint;        // null: some component is not copyable
  };

  // `capture`, when given, receives the tree as read; `copyable` turns false when some
  // component of it cannot be copied.
  Node* Build(const std::shared_ptr<const nlohmann::json>& doc, const nlohmann::json& tree, Node* parent,
              const std::string& source, Blueprint* capture, bool& copyable);
  Node* Stamp(const Blueprint& blueprint, Node* parent, const std::string& source);

  const Resources& resources_;
  const ComponentRegistry& registry_;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> cache_;
  std::unordered_map<const nlohmann::json*, KeptClone> clones_;
};

}  // namespace platform
