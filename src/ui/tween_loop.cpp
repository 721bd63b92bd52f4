#include "ui/tween_loop.h"

#include "platform/node.h"
#include "ui/tween_settings.h"

namespace ui {

namespace {
constexpr const char* CycleRoutine = "TweenLoop.Cycle";
}  // namespace

void TweenLoop::Awake() {
  const platform::Node& node = GetNode();
  tweens.clear();
  mLoopTime = 0;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* settings = dynamic_cast<TweenSettings*>(node.ComponentAt(i));
    if (!settings || !settings->isNewLoop) continue;
    platform::UITweener* tween = settings->Tweener();
    if (!tween) continue;
    tweens.emplace_back(tween);
    mLoopTime += tween->delay;
  }
}

void TweenLoop::OnEnable() { StartRoutine(Cycle(), CycleRoutine); }

void TweenLoop::OnDisable() { StopRoutine(CycleRoutine); }

platform::Routine TweenLoop::Cycle() {
  // A wait of 0 s still lasts a frame, so a cycle of 0 never spins within one frame.
  while (true) {
    co_await platform::WaitSeconds{mLoopTime};
    for (auto& h : tweens)
      if (platform::UITweener* t = h.Get()) {
        t->ResetToBeginning();
        t->PlayForward();
      }
  }
}

}  // namespace ui
