#pragma once
// Advances every live Animator of the engine after Update, in the order they went live.
#include <vector>

#include "platform/engine.h"

namespace platform {

class Animator;

class AnimatorService final : public EngineService {
 public:
  explicit AnimatorService(Engine& engine) : engine_(engine) {}
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  void AfterUpdate() override;
  // Behind the tweens, so an animator sees this frame's tweened values.
  int Order() const override { return 10; }

 private:
  Engine& engine_;
  std::vector<Animator*> animators_;  // null: unregistered during a pass
  bool ticking_ = false;
};

}  // namespace platform
