#pragma once
// The laser sight drawn from the gun: a line from StartPoint along its forward axis that
// stops at the first thing a ray hits, where the red dot shows; with nothing in reach the
// line runs its full length and the dot hides. Layout fields: "StartPoint" and "redPoint"
// (node paths below this node), "lineLength"; the line is this node's LineRenderer.
#include <array>
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/world/physics.h"

namespace platform {
class LineRenderer;
class Node;
}  // namespace platform

namespace battle {

class Infrared final : public platform::Component {
 public:
  platform::Handle<platform::Node> StartPoint;
  std::optional<platform::RaycastHit> _hit;
  platform::Handle<platform::LineRenderer> _lineRenderer;
  float lineLength = 1000;
  std::array<platform::Vector3, 2> posArray{};
  platform::Handle<platform::Node> redPoint;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Draw();
  std::string startPath_;
  std::string redPointPath_;
};

}  // namespace battle
