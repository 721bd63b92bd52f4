#pragma once
// The sky behind the world, on the camera's node: a gradient from the material's colour
// overhead to its horizon colour, which also fills everything below the horizon. A camera
// without one shows the world over the plain stage.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/world/material.h"

namespace platform {

class Skybox : public Component {
 public:
  Material material;

  // Copies the material resource at `path` ("Materials/Sky_Day").
  void SetMaterial(std::string_view path);
  void SetMaterial(const Material& shared) { material = shared; }
  const std::string& MaterialPath() const { return materialPath_; }

  // Fields: material (a resource path, read first), color, horizonColor.
  void Deserialize(const nlohmann::json& fields) override;

 private:
  std::string materialPath_;
};

}  // namespace platform
