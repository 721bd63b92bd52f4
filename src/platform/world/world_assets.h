#pragma once
// The meshes and materials of an engine by resource path, each loaded once. "Primitive/<Name>"
// names a built-in mesh; any other mesh or material path is a JSON resource
// ("Models/Enemy1", "Materials/Sky_Day"). A path that cannot be loaded logs one error naming
// the path and the fault, once, and reads as null (mesh) or the plain white material.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/text_hash.h"
#include "platform/world/material.h"
#include "platform/world/mesh.h"

namespace platform {

class WorldAssets : public EngineService {
 public:
  explicit WorldAssets(Engine& engine) : engine_(engine) {}

  // Stays valid while the engine lives.
  const Mesh* GetMesh(std::string_view path);
  const Material& GetMaterial(std::string_view path);

 private:
  template <class V>
  using ByPath = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

  Engine& engine_;
  ByPath<std::unique_ptr<Mesh>> meshes_;  // null: failed
  ByPath<Material> materials_;
};

}  // namespace platform
