/*
 * Moves nodes between an idle and an active list, both keyed by name. GetPool takes the first live
 * idle node or instantiates a prefab, and records the result as active; AddPool deactivates a node
 * and files it back under its node name. The lists hold handles that read as null once a node is
 * gone, so dead entries may stay until a later call drops them.
 */
#include "core/pool_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine.h"
#include "platform/motion/tween.h"

namespace core {

platform::Node& PoolManager::EnsurePoolParent() {
  // A parent that has been destroyed reads as null here and is made again.
  if (platform::Node* parent = poolParent.Get()) return *parent;
  platform::Node* parent = platform::Node::Create("poolParent");
  platform::Engine::Current().GetScenes().DontDestroyOnLoad(*parent);
  poolParent = parent;
  return *parent;
}

platform::Node* PoolManager::GetPool(std::string_view path, std::string_view name, platform::Vector3 pos) {
  // Activation and instantiation run hooks that may use the pool, so list references are
  // taken again after them. The active list is made when first needed.
  auto& idle = IdleList(name);
  while (!idle.empty()) {
    platform::Node* reused = idle.front().Get();
    // Taken off the list before activation, so a hook that asks for the same name cannot be handed
    // this node too.
    idle.erase(idle.begin());
    if (!reused || reused->IsDestroyPending()) continue;  // died with its scene
    // Position and scale are set before activation, so hooks run by SetActive already see them. A
    // new copy gets its position only after Instantiate returns.
    reused->SetPosition(pos);
    reused->SetLocalScale(platform::Vector3::One());
    reused->SetActive(true);
    ActiveList(name).emplace_back(reused);
    return reused;
  }

  platform::Node& parent = EnsurePoolParent();
  platform::Node* created =
      platform::Engine::Current().GetPrefabs().Instantiate(std::string(path) + std::string(name), &parent);
  if (!created) return nullptr;
  created->SetPosition(pos);
  // AddPool finds both lists by this name, so renaming a node while it is handed out would leave
  // its entry in the old active list.
  created->SetName(std::string(name));
  ActiveList(name).emplace_back(created);
  return created;
}

std::vector<platform::Handle<platform::Node>>& PoolManager::IdleList(std::string_view name) {
  auto it = poolGameObjects.find(name);
  // The lookup works on the view; a std::string is built only for a name not seen before.
  if (it == poolGameObjects.end()) it = poolGameObjects.try_emplace(std::string(name)).first;
  return it->second;
}

std::vector<platform::Handle<platform::Node>>& PoolManager::ActiveList(std::string_view name) {
  auto it = activeObjects.find(name);
  if (it == activeObjects.end()) it = activeObjects.try_emplace(std::string(name)).first;
  return it->second;
}

void PoolManager::AddPool(platform::Node* go) {
  if (!go || go->IsDestroyPending() || go == returning_) return;
  const platform::Handle<platform::Node> handle(go);
  platform::Tween::KillAll(go);
  // Deactivating runs PoolItemInfo::Recive, which comes back here for the same object;
  // that inner call is skipped and this one files the object, exactly once.
  platform::Node* outer = std::exchange(returning_, go);
  go->SetActive(false);
  // Puts back the previous mark, not null: if deactivating A returns B, A must be marked again
  // once B is done.
  returning_ = outer;
  if (auto active = activeObjects.find(go->Name()); active != activeObjects.end()) {
    auto& list = active->second;
    if (auto it = std::find(list.begin(), list.end(), handle); it != list.end()) list.erase(it);
  }
  // Only looks the list up and never makes it. GetPool creates the idle list for each name it is
  // asked for, so a node whose name was never requested is not kept.
  if (auto idle = poolGameObjects.find(go->Name()); idle != poolGameObjects.end()) {
    auto& list = idle->second;
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
  }
}

void PoolManager::ClearPool(std::string_view name) {
  auto active = activeObjects.find(name);
  if (active == activeObjects.end()) return;
  // Iterates over a copy, because AddPool erases from the active list as it goes.
  const auto handedOut = active->second;
  for (const auto& object : handedOut) AddPool(object.Get());
  // Deactivation hooks may have added names: look the list up again.
  if (auto again = activeObjects.find(name); again != activeObjects.end()) again->second.clear();
}

void PoolManager::ClearScene() {
  for (auto& [name, list] : activeObjects)
    for (const auto& object : list)
      if (platform::Node* node = object.Get()) platform::Node::Destroy(node);
  // The lists are emptied, but the parent node stays for later copies.
  activeObjects.clear();
  for (auto& [name, list] : poolGameObjects)
    for (const auto& object : list)
      if (platform::Node* node = object.Get()) platform::Node::Destroy(node);
  poolGameObjects.clear();
}

// Counts handles, including those of nodes that died and have not yet been skipped by GetPool.
std::size_t PoolManager::IdleCount(std::string_view name) const {
  auto it = poolGameObjects.find(name);
  return it == poolGameObjects.end() ? 0 : it->second.size();
}

std::size_t PoolManager::ActiveCount(std::string_view name) const {
  auto it = activeObjects.find(name);
  return it == activeObjects.end() ? 0 : it->second.size();
}

}  // namespace core
