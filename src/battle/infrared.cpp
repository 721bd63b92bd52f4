/*
 * Casts a ray from the start point every frame and fits the line and the dot to its result. Awake
 * resolves the paths that Deserialize read, Start gives the line its two points, and Draw then
 * moves them.
 */
#include "battle/infrared.h"

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/world/line_renderer.h"

namespace battle {

void Infrared::Deserialize(const nlohmann::json& f) {
  const platform::LayoutFields fields(f, *this);
  fields.Read("StartPoint", startPath_);
  fields.Read("redPoint", redPointPath_);
  fields.Read("lineLength", lineLength);
}

void Infrared::Awake() {
  if (!startPath_.empty()) StartPoint = GetNode().Find(startPath_);
  if (!redPointPath_.empty()) redPoint = GetNode().Find(redPointPath_);
  _lineRenderer = GetNode().GetComponent<platform::LineRenderer>();
}

void Infrared::Start() {
  platform::Node* start = StartPoint.Get();
  platform::LineRenderer* line = _lineRenderer.Get();
  if (!start || !line) return;
  // Full length at first, since no ray has been cast yet; the first Draw shortens it.
  posArray = {start->Position(), start->Position() + start->Forward() * lineLength};
  line->SetPositions({posArray[0], posArray[1]});
}

void Infrared::Update() { Draw(); }

void Infrared::Draw() {
  platform::Node* start = StartPoint.Get();
  if (!start) return;
  const platform::Vector3 from = start->Position();
  const platform::Vector3 forward = start->Forward();
  // The reach equals the line's length, so a hit can't lie beyond the line's unhit end.
  _hit = platform::Engine::Current().Service<platform::Physics>().Raycast(from, forward, lineLength);
  posArray[0] = from;
  posArray[1] = _hit ? _hit->point : from + forward * lineLength;
  // The line is optional here: without a renderer the dot still follows the hit.
  if (platform::LineRenderer* line = _lineRenderer.Get()) {
    if (line->PositionCount() != 2) line->SetPositionCount(2);
    line->SetPosition(0, posArray[0]);
    line->SetPosition(1, posArray[1]);
  }
  platform::Node* dot = redPoint.Get();
  if (!dot) return;
  if (_hit) dot->SetPosition(_hit->point);
  // Switched only when it changes: the dot's enable hooks do not run every frame.
  if (dot->ActiveSelf() != _hit.has_value()) dot->SetActive(_hit.has_value());
}

}  // namespace battle
