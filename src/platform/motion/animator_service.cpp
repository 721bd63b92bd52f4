/*
 * Walks the registered animators once per frame with the frame's time step. Animators may register
 * or unregister from callbacks during the walk, so slots keep their positions until it ends.
 */
#include "platform/motion/animator_service.h"

#include <algorithm>

#include "platform/motion/animator.h"

namespace platform {

void AnimatorService::Register(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorService::Unregister(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  // Erasing here would shift later animators down and leave the pass's count too high; AfterUpdate
  // sweeps the nulls.
  if (ticking_)
    *it = nullptr;
  else
    animators_.erase(it);
}

void AnimatorService::AfterUpdate() {
  const double dt = engine_.GetTime().deltaTime;
  ticking_ = true;
  // Animators going live during the pass start on the next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Animator* a = animators_[i]) a->Advance(dt);
  ticking_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace platform
