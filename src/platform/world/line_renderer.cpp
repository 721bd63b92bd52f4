/*
 * Holds the points of a line and answers what a renderer asks of them: world positions, and width
 * and colour along the way. Being enabled or disabled adds the line to or removes it from the
 * Renderables service.
 */
#include "platform/world/line_renderer.h"

#include <algorithm>
#include <cassert>

#include <nlohmann/json.hpp>

#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/world/renderables.h"

namespace platform {

void LineRenderer::SetPosition(std::size_t index, Vector3 position) {
  // Setting a point never grows the list; the bound is checked by assertion only, so callers must
  // size the list first.
  assert(index < positions_.size() && "LineRenderer::SetPosition beyond PositionCount: call SetPositionCount first");
  positions_[index] = position;
}

void LineRenderer::OnEnable() { Engine::Current().Service<Renderables>().Add(*this); }

void LineRenderer::OnDisable() { Engine::Current().Service<Renderables>().Remove(*this); }

Vector3 LineRenderer::GetPosition(std::size_t index) const {
  assert(index < positions_.size() && "LineRenderer::GetPosition beyond PositionCount");
  return positions_[index];
}

// Returns a fresh copy. Local points go through the node's transform as it is at the call, so a
// kept result goes stale once the node moves.
std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vector3> world;
  world.reserve(positions_.size());
  for (Vector3 p : positions_) world.push_back(GetNode().TransformPoint(p));
  return world;
}

float LineRenderer::WidthAt(float t) const {
  // Out-of-range t sticks to the nearer end: from width 2 to 4, t 0.25 gives 2.5 and t 1.5 gives
  // 4.
  t = std::clamp(t, 0.0f, 1.0f);
  return startWidth + (endWidth - startWidth) * t;
}

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, std::clamp(t, 0.0f, 1.0f)); }

void LineRenderer::Deserialize(const nlohmann::json& f) {
  const LayoutFields fields(f, *this);
  fields.Read("startWidth", startWidth);
  fields.Read("endWidth", endWidth);
  fields.Read("startColor", startColor);
  fields.Read("endColor", endColor);
  fields.Read("useWorldSpace", useWorldSpace);
  // Starts from true, not from the component's present state.
  bool enabled = true;
  fields.Read("enabled", enabled);
  SetEnabled(enabled);
  fields.Read("positions", positions_);
}

}  // namespace platform
