/*
 * Converts points between world, viewport and screen space for a perspective camera placed by its
 * node's position and rotation. Screen conversions go through the viewport ones, and rays are
 * built from a viewport point put back into the world. Nothing is cached: each call works from the
 * present fields and node, so a changed field of view or aspect counts at once. Enabling and
 * disabling enter and remove the camera in the Cameras service, which Main asks.
 */
#include "platform/world/camera.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/world/cameras.h"

namespace platform {

namespace {

// Depth used for points on the camera plane, where the projection has no finite value.
constexpr float MinDepth = 1e-6f;

}  // namespace

Camera* Camera::Main() { return Engine::Current().Service<Cameras>().Main(); }

void Camera::OnEnable() { Engine::Current().Service<Cameras>().Add(*this); }

void Camera::OnDisable() { Engine::Current().Service<Cameras>().Remove(*this); }

// 1080 by 1920 gives an aspect of 0.5625. A height of 0 or less keeps the old aspect, avoiding the
// division, though pixelSize still changes.
void Camera::SetScreenSize(float width, float height) {
  pixelSize = {width, height};
  if (height > 0) aspect = width / height;
}

float Camera::HorizontalFieldOfView() const {
  float halfV = fieldOfView * 0.5f * Deg2Rad;
  return 2.0f * std::atan(std::tan(halfV) * aspect) * Rad2Deg;
}

float Camera::CullDistance(int layer) const {
  if (layer < 0 || layer >= LayerCount) return farClipPlane;
  float d = layerCullDistances[static_cast<std::size_t>(layer)];
  return d > 0 ? d : farClipPlane;
}

// Divides the camera-space offset by half the view's size at that depth. With a 90 degree view and
// aspect 1, local (5, 0, 10) has half sizes of 10 and gives (0.75, 0.5, 10). Behind the camera the
// half sizes turn negative and mirror x and y, so callers must check z, which is returned as the
// true depth and not the substituted one.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Node& n = GetNode();
  Vector3 local = n.Rotation().Inverse() * (world - n.Position());
  float depth = std::abs(local.z) < MinDepth ? MinDepth : local.z;
  float halfHeight = std::tan(fieldOfView * 0.5f * Deg2Rad) * depth;
  float halfWidth = halfHeight * aspect;
  return {(local.x / halfWidth + 1.0f) * 0.5f, (local.y / halfHeight + 1.0f) * 0.5f, local.z};
}

// The inverse of WorldToViewportPoint for depths away from the camera plane. The z must carry the
// wanted depth: at 0 every viewport point lands on the camera's position.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  float halfHeight = std::tan(fieldOfView * 0.5f * Deg2Rad) * viewport.z;
  float halfWidth = halfHeight * aspect;
  Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
  const Node& n = GetNode();
  return n.Position() + n.Rotation() * local;
}

// A pixel size of 0 yields 0 for that axis instead of a division by zero.
Vector3 Camera::ScreenToViewport(Vector3 screen) const {
  return {pixelSize.x > 0 ? screen.x / pixelSize.x : 0, pixelSize.y > 0 ? screen.y / pixelSize.y : 0, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelSize.x, v.y * pixelSize.y, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewport(screen)); }

// The direction runs from the camera's position to the point on the near plane, so nearClipPlane
// must be above 0 to give a forward direction.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  return {onNear, (onNear - GetNode().Position()).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewport(screen)); }

void Camera::Deserialize(const nlohmann::json& f) {
  const LayoutFields fields(f, *this);
  fields.Read("fieldOfView", fieldOfView);
  fields.Read("nearClipPlane", nearClipPlane);
  fields.Read("farClipPlane", farClipPlane);
  fields.Read("aspect", aspect);
  auto it = f.find("layerCullDistances");
  if (it == f.end()) return;
  // Shared by both forms of the field. A bad entry warns and leaves its layer's distance as it
  // was, and the remaining entries are still read.
  auto set = [this, &fields](int layer, const nlohmann::json& d) {
    if (layer < 0 || layer >= LayerCount || !d.is_number()) {
      fields.Warn("layerCullDistances",
                  "an entry for layer " + std::to_string(layer) + " that is no distance on layers 0 to 31");
      return;
    }
    layerCullDistances[static_cast<std::size_t>(layer)] = d.get<float>();
  };
  if (it->is_array()) {
    for (std::size_t i = 0; i < it->size(); ++i) set(static_cast<int>(i), (*it)[i]);
  } else if (it->is_object()) {
    for (const auto& [key, d] : it->items()) {
      char* end = nullptr;
      // The whole key must be a number: "8" sets layer 8, while "8x" or an empty key becomes -1,
      // which `set` refuses with a warning.
      long layer = std::strtol(key.c_str(), &end, 10);
      set(end && *end == '\0' && !key.empty() ? static_cast<int>(layer) : -1, d);
    }
  } else {
    fields.Warn("layerCullDistances", "no array or object of distances");
  }
}

}  // namespace platform
