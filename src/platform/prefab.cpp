/*
 * Builds live nodes from JSON trees and clones nodes by going back to the tree they came from.
 * Load caches documents by path, and Build turns a tree into nodes recursively. The first Clone of
 * a tree runs Build with a Blueprint to fill; later clones are stamped from that blueprint without
 * reading JSON, or built from the JSON again if the tree proved not copyable. Node creation runs
 * between the lifecycle's BeginBatch and EndBatch, which must stay paired.
 */
#include "platform/prefab.h"

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/resources.h"

namespace platform {

namespace {

// With two numbers, z comes from the fallback, so a scale of [2, 3] keeps the z of Vector3::One().
// An element that is no number throws, which the callers of Build catch.
Vector3 ReadVector(const nlohmann::json& v, Vector3 fallback) {
  if (!v.is_array() || v.size() < 2) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : fallback.z};
}

}  // namespace

std::shared_ptr<const nlohmann::json> Prefabs::Load(std::string_view path) {
  auto key = std::string(path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto json = resources_.LoadJson(path);
  // Failures are not cached, so a later call tries the file again.
  if (!json || !json->is_object()) return nullptr;
  auto doc = std::make_shared<const nlohmann::json>(std::move(*json));
  cache_.emplace(key, doc);
  return doc;
}

// Loads and caches the document, so an Instantiate that follows does not parse it again.
bool Prefabs::Exists(std::string_view path) { return Load(path) != nullptr; }

Node* Prefabs::Instantiate(std::string_view path, Node* parent) {
  auto doc = Load(path);
  if (!doc) {
    Log::Error("prefab " + std::string(path) + " is missing or not a node tree");
    return nullptr;
  }
  return Instantiate(doc, parent, path);
}

Node* Prefabs::Instantiate(const std::shared_ptr<const nlohmann::json>& tree, Node* parent, std::string_view source) {
  if (!tree || !tree->is_object()) return nullptr;
  Lifecycle& lifecycle = Engine::Current().GetLifecycle();
  lifecycle.BeginBatch();
  Node* root = nullptr;
  // Caught here so that EndBatch still runs; `root` is then still null.
  try {
    bool copyable = true;
    root = Build(tree, *tree, parent, std::string(source), nullptr, copyable);
  } catch (const nlohmann::json::exception& e) {
    Log::Error("prefab " + std::string(source) + " is malformed: " + e.what());
  }
  lifecycle.EndBatch();
  return root;
}

// The copy follows the layout, not the original's present state: changes made to the original
// since it was built are not carried over.
Node* Prefabs::Clone(const Node& original, Node* parent) {
  if (!original.sourceTree) {
    Log::Error("cannot clone " + original.Name() + ": it was not built from a layout");
    return nullptr;
  }
  // No entry means this is the tree's first clone; an entry without a blueprint means the tree
  // must be read each time. That case leaves before BeginBatch because Instantiate opens its own
  // batch.
  auto kept = clones_.find(original.sourceTree.get());
  if (kept != clones_.end() && !kept->second.blueprint) return Instantiate(original.sourceTree, parent, original.sourceFile);
  Lifecycle& lifecycle = Engine::Current().GetLifecycle();
  lifecycle.BeginBatch();
  Node* root = nullptr;
  if (kept != clones_.end()) {
    root = Stamp(*kept->second.blueprint, parent, original.sourceFile);
  } else {
    auto blueprint = std::make_unique<Blueprint>();
    bool copyable = true;
    try {
      root = Build(original.sourceTree, *original.sourceTree, parent, original.sourceFile, blueprint.get(), copyable);
    } catch (const nlohmann::json::exception& e) {
      Log::Error("prefab " + original.sourceFile + " is malformed: " + e.what());
      // Keeps a half-filled blueprint from being stamped later.
      copyable = false;
    }
    // The key is a bare address, so the entry also holds the shared tree: while it lives, no other
    // tree can take that address and be given this blueprint.
    clones_[original.sourceTree.get()] = {original.sourceTree, copyable ? std::move(blueprint) : nullptr};
  }
  lifecycle.EndBatch();
  return root;
}

Node* Prefabs::Build(const std::shared_ptr<const nlohmann::json>& doc, const nlohmann::json& tree, Node* parent,
                     const std::string& source, Blueprint* capture, bool& copyable) {
  Node* node = Node::Create(tree.value("name", std::string("Node")), parent);
  // The aliasing pointer keeps the whole document alive while it names this subtree.
  node->sourceTree = std::shared_ptr<const nlohmann::json>(doc, &tree);
  node->sourceFile = source;
  auto layer = tree.find("layer");
  // The tree's own layer wins, then the parent's, then 0.
  node->layer = layer != tree.end() ? layer->get<int>() : parent ? parent->layer : 0;
  node->tag = tree.value("tag", std::string());
  if (auto it = tree.find("position"); it != tree.end()) node->SetLocalPosition(ReadVector(*it, {}));
  if (auto it = tree.find("rotation"); it != tree.end()) node->SetLocalEulerAngles(ReadVector(*it, {}));
  if (auto it = tree.find("scale"); it != tree.end()) node->SetLocalScale(ReadVector(*it, Vector3::One()));
  std::vector<std::pair<ComponentRegistry::Copier, const Component*>> read;  // when capturing
  if (auto it = tree.find("components"); it != tree.end() && it->is_array()) {
    for (const auto& fields : *it) {
      std::string type = fields.value("type", std::string());
      ComponentRegistry::Copier copier;
      Component* c = registry_.Add(*node, type, &copier);
      if (!c) {
        // An unknown type costs only that component; the rest of the node is still built.
        Log::Warning("layout " + source + ": node " + node->Name() + ": unknown component type '" + type + "'");
        continue;
      }
      c->Deserialize(fields);
      if (capture) read.emplace_back(copier, c);
    }
  }
  const bool active = tree.value("active", true);
  // Taken once every component of the node has read its fields: a component may set
  // the node's transform or a neighbour while it reads.
  if (capture && copyable) {
    capture->name = node->Name();
    // Kept only when the tree names a layer. Otherwise a clone must take the layer of its own
    // parent, which may differ from this one's.
    if (layer != tree.end()) capture->layer = node->layer;
    capture->tag = node->tag;
    capture->position = node->LocalPosition();
    capture->rotation = node->LocalRotation();
    capture->scale = node->LocalScale();
    capture->active = active;
    capture->sourceTree = node->sourceTree;
    // A component added by another one while it read would be missed: such a node is
    // read again by every clone.
    copyable = read.size() == node->ComponentCount();
    for (std::size_t i = 0; i < read.size() && copyable; ++i) {
      const auto& [copier, c] = read[i];
      // `copyable` is shared by the whole recursion: one component that cannot be detached stops
      // the capture for all nodes still to come, and Clone then drops the blueprint.
      copyable = copier.detach != nullptr;
      if (copyable) capture->components.emplace_back(copier, copier.detach(*c));
    }
  }
  if (auto it = tree.find("children"); it != tree.end() && it->is_array()) {
    // Reserved so that finished child blueprints are not moved as the list grows.
    if (capture && copyable) capture->children.reserve(it->size());
    for (const auto& child : *it) {
      Blueprint* sub = nullptr;
      if (capture && copyable) sub = &capture->children.emplace_back();
      Build(doc, child, node, source, sub, copyable);
    }
  }
  // Inactive last, so the subtree's components wake up but stay disabled.
  if (!active) node->SetActive(false);
  return node;
}

// The same steps as Build, in the same order, with copies for the fields read.
Node* Prefabs::Stamp(const Blueprint& blueprint, Node* parent, const std::string& source) {
  Node* node = Node::Create(blueprint.name, parent);
  node->sourceTree = blueprint.sourceTree;
  node->sourceFile = source;
  // An empty layer means the tree named none, so the new parent decides.
  node->layer = blueprint.layer ? *blueprint.layer : parent ? parent->layer : 0;
  node->tag = blueprint.tag;
  node->SetLocalPosition(blueprint.position);
  node->SetLocalRotation(blueprint.rotation);
  node->SetLocalScale(blueprint.scale);
  // The twins stay in the blueprint as the source for further clones; attach gets one and the node
  // to put the copy on.
  for (const auto& [copier, twin] : blueprint.components) copier.attach(*twin, *node);
  for (const Blueprint& child : blueprint.children) Stamp(child, node, source);
  // After the children, as in Build.
  if (!blueprint.active) node->SetActive(false);
  return node;
}

}  // namespace platform
