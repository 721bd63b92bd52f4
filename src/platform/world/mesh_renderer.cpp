#include "platform/world/mesh_renderer.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/world/renderables.h"
#include "platform/world/world_assets.h"

namespace platform {

namespace {
// Room the path texts keep from their first setting, so that a pooled renderer given another
// path later (a tile laid again as the roadside) does not reach the heap.
constexpr std::size_t PathRoom = 64;

void KeepPath(std::string& kept, std::string_view path) {
  if (kept.capacity() < PathRoom) kept.reserve(PathRoom);
  kept = path;
}
}  // namespace

void MeshRenderer::SetMesh(std::string_view path) {
  KeepPath(meshPath_, path);
  mesh_ = path.empty() ? nullptr : Engine::Current().Service<WorldAssets>().GetMesh(path);
}

void MeshRenderer::SetMaterial(std::string_view path) {
  KeepPath(materialPath_, path);
  material = Engine::Current().Service<WorldAssets>().GetMaterial(path);
}

void MeshRenderer::OnEnable() { Engine::Current().Service<Renderables>().Add(*this); }

void MeshRenderer::OnDisable() { Engine::Current().Service<Renderables>().Remove(*this); }

void MeshRenderer::Deserialize(const nlohmann::json& f) {
  const LayoutFields fields(f, *this);
  std::string path;
  fields.Read("mesh", path);
  if (!path.empty()) SetMesh(path);
  std::string materialPath;
  fields.Read("material", materialPath);
  if (!materialPath.empty()) SetMaterial(materialPath);
  fields.Read("color", material.color);
  fields.Read("texture", material.texture);
  fields.Read("lit", material.lit);
  fields.Read("sortingOrder", sortingOrder);
  bool enabled = Enabled();
  fields.Read("enabled", enabled);
  SetEnabled(enabled);
}

}  // namespace platform
