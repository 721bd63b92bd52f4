#pragma once
// Deactivated copies of often-made scene objects (enemies, tiles, effects, tips), kept by
// name and handed out again. An object's pool name is its node name, set by GetPool. The
// oldest idle copy is reused first; the pool's own parent node survives scene loads, while
// pooled objects of a scene die with it and are skipped.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/singleton_self.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/object.h"
#include "platform/text_hash.h"

namespace core {

class PoolManager : public SingletonSelf<PoolManager> {
 public:
  // An active object named `name` at `pos`: an idle copy (scale reset to 1), or a new copy
  // of the resource `path` + `name` under poolParent. Null when the resource is missing
  // (the prefab loader logs it).
  platform::Node* GetPool(std::string_view path, std::string_view name, platform::Vector3 pos);
  // Deactivates `go` and keeps it for reuse; an object that never came from GetPool is
  // only deactivated. Null or destroyed objects are ignored; returning twice keeps one entry.
  void AddPool(platform::Node* go);
  void ClearPool(std::string_view name);
  void ClearScene();

  platform::Node* PoolParent() const { return poolParent.Get(); }
  std::size_t IdleCount(std::string_view name) const;
  std::size_t ActiveCount(std::string_view name) const;

 private:
  template <class V>
  using ByName = std::unordered_map<std::string, V, platform::TextHash, std::equal_to<>>;

  platform::Node& EnsurePoolParent();
  std::vector<platform::Handle<platform::Node>>& IdleList(std::string_view name);
  std::vector<platform::Handle<platform::Node>>& ActiveList(std::string_view name);

  platform::Handle<platform::Node> poolParent;
  platform::Node* returning_ = nullptr;  // being deactivated by AddPool right now
  // Oldest first. A vector, not a deque: taking from the front and returning to the back
  // then reuses its memory, where a deque would allocate a block every few round trips.
  ByName<std::vector<platform::Handle<platform::Node>>> poolGameObjects;
  ByName<std::vector<platform::Handle<platform::Node>>> activeObjects;
};

}  // namespace core
