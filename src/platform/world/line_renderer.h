#pragma once
// A polyline for the renderer to draw: points, a width and a colour that run linearly from
// the first point to the last. Drawn only while the component is enabled.
#include <cstddef>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

class LineRenderer : public Component {
 public:
  float startWidth = 1;
  float endWidth = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  // Points are world positions; otherwise they are in the node's local space.
  bool useWorldSpace = true;

  std::size_t PositionCount() const { return positions_.size(); }
  // New points are placed at the origin.
  void SetPositionCount(std::size_t count) { positions_.resize(count); }
  void SetPosition(std::size_t index, Vector3 position);
  Vector3 GetPosition(std::size_t index) const;
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& Positions() const { return positions_; }
  // The points in world space, whichever space they are given in.
  std::vector<Vector3> WorldPositions() const;

  // At `t` from 0 (first point) to 1 (last point).
  float WidthAt(float t) const;
  Color ColorAt(float t) const;

  // Fields: positions ([[x, y, z], ...]), startWidth, endWidth, startColor, endColor,
  // useWorldSpace, enabled.
  void Deserialize(const nlohmann::json& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace platform
