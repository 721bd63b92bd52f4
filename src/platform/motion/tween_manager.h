#pragma once
// Runs the engine's tweens once per frame after Update, in creation order. A tween made
// during the pass (in a callback) starts moving on the next frame. Killing only marks a
// tween; finished and killed tweens leave the list at the end of the next pass, so no tween
// is freed while one of its callbacks runs. Tweens live in the manager's pool; the pass walks
// a packed list of them.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/motion/tween_pool.h"

namespace platform {

class Tween;

class TweenManager final : public EngineService {
 public:
  explicit TweenManager(Engine& engine) : engine_(engine) {}

  // The current engine's manager.
  static TweenManager& Current();

  // A new tween of kind T (made by the Tween factories), run from the next pass.
  template <class T, class... Args>
  T& Make(Args&&... args) {
    T& tween = pool_.Make<T>(std::forward<Args>(args)...);
    (ticking_ ? added_ : tweens_).push_back(&tween);
    return tween;
  }
  void AfterUpdate() override;
  // One pass: scaled tweens advance by `scaledSeconds`, unscaled ones by `realSeconds`.
  void Tick(double scaledSeconds, double realSeconds);

  // Each returns how many live tweens of `target` it touched.
  int Kill(const void* target, bool complete = false);
  int Pause(const void* target);
  int Play(const void* target);
  void KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  // Running or paused tweens.
  std::size_t ActiveCount() const;
  // Slots the pool holds, used or free: it grows to the busiest moment and stays there.
  std::size_t PooledSlots() const { return pool_.SlotCount(); }

 private:
  template <class F>
  int ForTarget(const void* target, F&& f);
  void Sweep();

  Engine& engine_;
  TweenPool pool_;
  std::vector<Tween*> tweens_;
  std::vector<Tween*> added_;  // made during a pass
  bool ticking_ = false;
};

}  // namespace platform
