#pragma once
// How a surface is coloured: a colour (multiplied with each face's own), an optional texture
// (a sprite path, laid over faces by their texture coordinates), and whether the sun shades
// it. Skies use `color` at the top of the sky and `horizonColor` down at the horizon.
//
// The resource format ("Materials/<Name>", JSON), every field optional:
//   {"color": [r, g, b, a], "texture": "Sprites/...", "lit": true, "horizonColor": [r, g, b]}
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/math.h"

namespace platform {

struct Material {
  Color color = Color::White();
  std::string texture;  // empty: none
  bool lit = true;
  Color horizonColor = Color::White();

  bool operator==(const Material&) const = default;
};

// A material from its resource JSON; nothing, with the first fault in `error`, when a field
// has the wrong shape.
std::optional<Material> ParseMaterial(const nlohmann::json& json, std::string& error);

}  // namespace platform
