#pragma once
// The steps a triangle takes from the camera's view space (x right, y up, z the depth ahead,
// camera at the origin) to the target: facing, clipping at the near plane, projection.
#include <array>
#include <cstddef>

#include "platform/math.h"

namespace app::render {

// A view-space point with the colour and texture coordinates it carries.
struct ViewVertex {
  platform::Vector3 position;
  platform::Vector2 uv;
};

// A triangle faces the camera when its corners run clockwise as the camera sees them.
inline bool FacesCamera(platform::Vector3 a, platform::Vector3 b, platform::Vector3 c) {
  return platform::Vector3::Dot(platform::Vector3::Cross(b - a, c - a), a) < 0;
}

// The part of the triangle at or beyond depth `nearZ`, as a convex polygon of up to 4
// corners in the triangle's winding; returns the corner count (below 3: nothing with an
// area is left).
std::size_t ClipNear(const std::array<ViewVertex, 3>& triangle, float nearZ, std::array<ViewVertex, 4>& out);

// Where the camera's projection puts view-space points: `tanHalfHeight` is the tangent of
// half the vertical view angle, `aspect` width over height; target pixels of a stage
// `width` × `height` whose upper-left corner is at (`left`, `top`).
struct Projection {
  float tanHalfHeight = 0.577f, aspect = 1;
  float left = 0, top = 0, width = 1, height = 1;

  // The viewport point (0..1, y up) of a point in front of the camera.
  platform::Vector2 ToViewport(platform::Vector3 p) const {
    const float halfH = tanHalfHeight * p.z, halfW = halfH * aspect;
    return {(p.x / halfW + 1) * 0.5f, (p.y / halfH + 1) * 0.5f};
  }
  platform::Vector2 ToTarget(platform::Vector3 p) const {
    const platform::Vector2 v = ToViewport(p);
    return {left + v.x * width, top + (1 - v.y) * height};
  }
};

}  // namespace app::render
