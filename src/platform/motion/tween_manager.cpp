#include "platform/motion/tween_manager.h"

#include <algorithm>

#include "platform/motion/tween.h"

namespace platform {

TweenManager& TweenManager::Current() { return Engine::Current().Service<TweenManager>(); }

void TweenManager::AfterUpdate() {
  const FrameTime& time = engine_.GetTime();
  Tick(time.deltaTime, time.unscaledDeltaTime);
}

void TweenManager::Tick(double scaledSeconds, double realSeconds) {
  ticking_ = true;
  // Nothing is appended to or erased from tweens_ during the pass. Every tween that ends,
  // in the pass or since the last one, tells the pool, so a pass where all go on sweeps
  // nothing.
  const double seconds[2] = {scaledSeconds, realSeconds};  // by IsUnscaled, with no branch
  for (Tween* tween : tweens_) tween->Advance(seconds[tween->IsUnscaled()]);
  ticking_ = false;
  if (pool_.TakeEnded() || !added_.empty()) Sweep();
}

void TweenManager::Sweep() {
  std::erase_if(tweens_, [this](Tween* t) {
    if (t->IsActive()) return false;
    pool_.Free(*t);
    return true;
  });
  for (Tween* t : added_) {
    if (t->IsActive())
      tweens_.push_back(t);
    else
      pool_.Free(*t);
  }
  added_.clear();
}

template <class F>
int TweenManager::ForTarget(const void* target, F&& f) {
  if (!target) return 0;
  int count = 0;
  // Callbacks run by `f` may add tweens; index loops stay valid while the lists grow, and
  // nothing is freed before the next sweep.
  for (auto* list : {&tweens_, &added_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      Tween* t = (*list)[i];
      if (t->Target() == target && t->IsActive()) {
        f(*t);
        ++count;
      }
    }
  }
  return count;
}

int TweenManager::Kill(const void* target, bool complete) {
  return ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::Pause(const void* target) {
  return ForTarget(target, [](Tween& t) { t.Pause(); });
}

int TweenManager::Play(const void* target) {
  return ForTarget(target, [](Tween& t) { t.Play(); });
}

void TweenManager::KillAll(bool complete) {
  for (auto* list : {&tweens_, &added_})
    for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->Kill(complete);
}

bool TweenManager::IsTweening(const void* target) const {
  auto match = [target](const Tween* t) { return t->Target() == target && t->IsActive(); };
  return target &&
         (std::any_of(tweens_.begin(), tweens_.end(), match) || std::any_of(added_.begin(), added_.end(), match));
}

std::size_t TweenManager::ActiveCount() const {
  auto active = [](const Tween* t) { return t->IsActive(); };
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), active) +
                                  std::count_if(added_.begin(), added_.end(), active));
}

}  // namespace platform
