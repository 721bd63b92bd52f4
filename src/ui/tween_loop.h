#pragma once
// Replays the node's looping toolkit tweens (those whose settings have isNewLoop) in a
// fixed cycle while the node is shown: the cycle is the sum of their delays, measured when
// the component is created, and the first replay comes one cycle after the node is shown.
#include <vector>

#include "platform/component.h"
#include "platform/motion/ui_tweener.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace ui {

class TweenLoop final : public platform::Component {
 public:
  // The node's toolkit tweens that take part in the cycle.
  std::vector<platform::Handle<platform::UITweener>> tweens;
  float mLoopTime = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine Cycle();
};

}  // namespace ui
