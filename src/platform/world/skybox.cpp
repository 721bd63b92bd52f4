/*
 * Fills a sky material from a shared resource or from layout fields, keeping its own copy so that
 * one sky's colours do not change the cached material.
 */
#include "platform/world/skybox.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/world/world_assets.h"

namespace platform {

void Skybox::SetMaterial(std::string_view path) {
  materialPath_ = path;
  material = Engine::Current().Service<WorldAssets>().GetMaterial(path);
}

void Skybox::Deserialize(const nlohmann::json& f) {
  const LayoutFields fields(f, *this);
  std::string path;
  fields.Read("material", path);
  if (!path.empty()) SetMaterial(path);
  // Read after the material, so a colour given in the layout overrides the copied one.
  fields.Read("color", material.color);
  fields.Read("horizonColor", material.horizonColor);
}

}  // namespace platform
