#pragma once
// A perspective camera looking along its node's forward axis (+z), y up. Viewport points run
// from (0, 0) at the bottom left to (1, 1) at the top right, with z the depth in world units
// in front of the camera (negative behind it); screen points are viewport points in pixels.
#include <array>

#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/world/ray.h"

namespace platform {

class Camera : public Component {
 public:
  // The phone's portrait screen, until a screen service tells otherwise.
  static constexpr float DefaultScreenWidth = 1080;
  static constexpr float DefaultScreenHeight = 1920;
  static constexpr int LayerCount = 32;

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Vector2 pixelSize{DefaultScreenWidth, DefaultScreenHeight};
  float aspect = DefaultScreenWidth / DefaultScreenHeight;  // width / height
  // Per layer: objects farther than this are not drawn; 0 means the far plane.
  std::array<float, LayerCount> layerCullDistances{};

  // The first live camera whose node is tagged "MainCamera", or null.
  static Camera* Main();

  // Sets the pixel size and the aspect that follows from it.
  void SetScreenSize(float width, float height);
  // The horizontal view angle in degrees that the vertical one and the aspect give.
  float HorizontalFieldOfView() const;
  // The draw distance of a layer: its cull distance, else the far plane.
  float CullDistance(int layer) const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // From the near plane through the point (its z is ignored).
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  // Fields: fieldOfView, nearClipPlane, farClipPlane, aspect, layerCullDistances (an array of
  // up to 32 numbers, or an object from layer number to distance).
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 ScreenToViewport(Vector3 screen) const;
};

}  // namespace platform
