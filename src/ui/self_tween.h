#pragma once
// A node that walks a looping path of local positions and waits at chosen waypoints.
// Each time the node is shown it starts over from the first point, one frame later.
// Layout fields: "path" [[x, y, z], ...], "time" [seconds by waypoint index, 0 = no wait],
// "speed" (units per second), "ease" (an ease name), "loopType" ("Yoyo" or "Restart").
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/motion/ease.h"
#include "platform/motion/tween.h"
#include "platform/routine.h"

namespace ui {

class SelfTween final : public platform::Component {
 public:
  std::vector<platform::Vector3> path;
  std::vector<float> time;
  float speed = 1;
  platform::Ease ease = platform::Ease::Linear;
  // Yoyo: every other loop walks the path backwards.
  platform::LoopType loopType = platform::LoopType::Yoyo;

  // Stops every tween on the node.
  void KillTween();
  // Stops every tween on the node and hides it.
  void OnTweenComplete();

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;

 private:
  platform::Routine Walk();
  platform::Routine WaitAt(float seconds);
  void OnWaypoint(int index);
};

}  // namespace ui
