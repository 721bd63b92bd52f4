#include "platform/prefab.h"

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/resources.h"

namespace platform {

namespace {

Vector3 ReadVector(const nlohmann::json& v, Vector3 fallback) {
  if (!v.is_array() || v.size() < 2) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : fallback.z};
}

}  // namespace

std::shared_ptr<const nlohmann::json> Prefabs::Load(std::string_view path) {
  auto key = std::string(path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto json = resources_.LoadJson(path);
  if (!json || !json->is_object()) return nullptr;
  auto doc = std::make_shared<const nlohmann::json>(std::move(*json));
  cache_.emplace(key, doc);
  return doc;
}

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
  try {
    root = Build(tree, *tree, parent, std::string(source));
  } catch (const nlohmann::json::exception& e) {
    Log::Error("prefab " + std::string(source) + " is malformed: " + e.what());
  }
  lifecycle.EndBatch();
  return root;
}

Node* Prefabs::Clone(const Node& original, Node* parent) {
  if (!original.sourceTree) {
    Log::Error("cannot clone " + original.Name() + ": it was not built from a layout");
    return nullptr;
  }
  return Instantiate(original.sourceTree, parent, original.sourceFile);
}

Node* Prefabs::Build(const std::shared_ptr<const nlohmann::json>& doc, const nlohmann::json& tree, Node* parent,
                     const std::string& source) {
  Node* node = Node::Create(tree.value("name", std::string("Node")), parent);
  // The aliasing pointer keeps the whole document alive while it names this subtree.
  node->sourceTree = std::shared_ptr<const nlohmann::json>(doc, &tree);
  node->sourceFile = source;
  node->layer = tree.value("layer", parent ? parent->layer : 0);
  node->tag = tree.value("tag", std::string());
  if (auto it = tree.find("position"); it != tree.end()) node->SetLocalPosition(ReadVector(*it, {}));
  if (auto it = tree.find("rotation"); it != tree.end()) node->SetLocalEulerAngles(ReadVector(*it, {}));
  if (auto it = tree.find("scale"); it != tree.end()) node->SetLocalScale(ReadVector(*it, Vector3::One()));
  if (auto it = tree.find("components"); it != tree.end() && it->is_array()) {
    for (const auto& fields : *it) {
      std::string type = fields.value("type", std::string());
      Component* c = registry_.Add(*node, type);
      if (!c) {
        Log::Warning("layout " + source + ": node " + node->Name() + ": unknown component type '" + type + "'");
        continue;
      }
      c->Deserialize(fields);
    }
  }
  if (auto it = tree.find("children"); it != tree.end() && it->is_array())
    for (const auto& child : *it) Build(doc, child, node, source);
  // Inactive last, so the subtree's components wake up but stay disabled.
  if (!tree.value("active", true)) node->SetActive(false);
  return node;
}

}  // namespace platform
