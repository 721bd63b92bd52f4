#include "platform/world/line_renderer.h"

#include <algorithm>
#include <cassert>

#include <nlohmann/json.hpp>

#include "platform/node.h"
#include "platform/world/json_fields.h"

namespace platform {

void LineRenderer::SetPosition(std::size_t index, Vector3 position) {
  assert(index < positions_.size() && "LineRenderer::SetPosition beyond PositionCount: call SetPositionCount first");
  positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(std::size_t index) const {
  assert(index < positions_.size() && "LineRenderer::GetPosition beyond PositionCount");
  return positions_[index];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vector3> world;
  world.reserve(positions_.size());
  for (Vector3 p : positions_) world.push_back(GetNode().TransformPoint(p));
  return world;
}

float LineRenderer::WidthAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  return startWidth + (endWidth - startWidth) * t;
}

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, std::clamp(t, 0.0f, 1.0f)); }

void LineRenderer::Deserialize(const nlohmann::json& f) {
  fields::Read(f, "startWidth", startWidth);
  fields::Read(f, "endWidth", endWidth);
  fields::Read(f, "startColor", startColor);
  fields::Read(f, "endColor", endColor);
  fields::Read(f, "useWorldSpace", useWorldSpace);
  bool enabled = true;
  fields::Read(f, "enabled", enabled);
  SetEnabled(enabled);
  if (auto it = f.find("positions"); it != f.end()) {
    std::vector<Vector3> points;
    bool ok = it->is_array();
    for (std::size_t i = 0; ok && i < it->size(); ++i) ok = fields::ToVector3((*it)[i], points.emplace_back());
    if (ok) positions_ = std::move(points);
    else fields::WrongType("positions", "an array of [x, y, z] points");
  }
}

}  // namespace platform
