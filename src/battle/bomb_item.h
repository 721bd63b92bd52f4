#pragma once
// The thrown grenade, a pooled object ("Item/Bomb"): OnPlay sends it Distance units ahead of
// the player along a raised curve in MoveDuration seconds; on landing it explodes, and 0.1 s
// later the phone shakes and every enemy spawned so far dies, wherever it stands. The pool's
// self-return component on the object decides how long it stays in sight afterwards.
#include <array>

#include "platform/component.h"
#include "platform/math.h"

#include "platform/motion/ease.h"

namespace battle {

class BombItem final : public platform::Component {
 public:
  bool isMove = false;
  platform::Vector3 targetPos;
  float MoveDuration = 0.6f;
  platform::Ease ease = platform::Ease::Linear;
  float Distance = 10;

  void OnPlay();

  // Fields: "MoveDuration", "Distance", "ease" (an ease's name).
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Update() override;

 private:
  void OnArrive();
  platform::Routine Explode();
};

// The three points of a throw from `from` to `target`: the midpoint raised by one unit
// between them.
std::array<platform::Vector3, 3> ThrowPath(platform::Vector3 from, platform::Vector3 target);

}  // namespace battle
