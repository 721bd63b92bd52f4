#pragma once
// Draws a mesh at its node with a material, while enabled and active. The material is the
// renderer's own copy: SetMaterial copies a shared material resource into it, and layout
// fields after it change the copy only.
//
// Renderers are drawn far to near by their triangles, all of a lower `sortingOrder` before
// any of a higher one: the ground lies under everything standing on it whatever the depths
// say (give ground tiles a negative order).
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/world/material.h"
#include "platform/world/mesh.h"

namespace platform {

class MeshRenderer : public Component {
 public:
  Material material;
  int sortingOrder = 0;

  // "Primitive/Box", "Models/Enemy1", ...; a path that cannot be loaded logs an error and
  // draws nothing.
  void SetMesh(std::string_view path);
  const std::string& MeshPath() const { return meshPath_; }
  const Mesh* GetMesh() const { return mesh_; }

  // Copies the material resource at `path` ("Materials/Grass_Day").
  void SetMaterial(std::string_view path);
  void SetMaterial(const Material& shared) { material = shared; }
  // The resource the material was last copied from; empty when it was never set by path.
  const std::string& MaterialPath() const { return materialPath_; }

  // Fields: mesh, material (a resource path, read first), color, texture, lit,
  // sortingOrder, enabled.
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string meshPath_;
  const Mesh* mesh_ = nullptr;
  std::string materialPath_;
};

}  // namespace platform
