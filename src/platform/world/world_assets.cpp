/*
 * Loads meshes and materials on first request and answers later requests from two maps keyed by
 * path. A failed load is stored as well, as a null mesh or a default material, so it is neither
 * tried nor logged again.
 */
#include "platform/world/world_assets.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/world/primitive_meshes.h"

namespace platform {

namespace {

constexpr std::string_view PrimitivePrefix = "Primitive/";

}  // namespace

const Mesh* WorldAssets::GetMesh(std::string_view path) {
  if (auto it = meshes_.find(path); it != meshes_.end()) return it->second.get();
  const std::string key(path);
  std::unique_ptr<Mesh> loaded;
  // Tested before the resources, so "Primitive/Box" never reaches them; only "Box" is passed on.
  if (path.starts_with(PrimitivePrefix)) {
    if (auto mesh = PrimitiveMesh(path.substr(PrimitivePrefix.size())))
      loaded = std::make_unique<Mesh>(std::move(*mesh));
    else
      Log::Error("mesh " + key + ": no such primitive (Box, Cylinder, Sphere, Plane, Capsule)");
  } else if (!engine_.GetResources().Has(path)) {
    Log::Error("mesh " + key + ": no such resource");
  } else if (auto json = engine_.GetResources().LoadJson(path)) {
    std::string error;
    if (auto mesh = ParseMesh(*json, error))
      loaded = std::make_unique<Mesh>(std::move(*mesh));
    else
      Log::Error("mesh " + key + ": " + error);
  }
  // Stored even when null. The pointer is to the heap mesh, so it survives a rehash of the map.
  return meshes_.emplace(key, std::move(loaded)).first->second.get();
}

const Material& WorldAssets::GetMaterial(std::string_view path) {
  if (auto it = materials_.find(path); it != materials_.end()) return it->second;
  const std::string key(path);
  Material material;
  if (!engine_.GetResources().Has(path)) {
    Log::Error("material " + key + ": no such resource");
  } else if (auto json = engine_.GetResources().LoadJson(path)) {
    std::string error;
    if (auto parsed = ParseMaterial(*json, error))
      material = std::move(*parsed);
    else
      Log::Error("material " + key + ": " + error);
  }
  // A rehash of an unordered_map leaves references to its elements valid, so this one can be held
  // while other materials load.
  return materials_.emplace(key, std::move(material)).first->second;
}

}  // namespace platform
