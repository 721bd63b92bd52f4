#pragma once
// A tween: a value driven from its value at start to an end value over a duration, on the
// current engine's TweenManager (ticked after Update). Built by the factories below and
// configured by chaining:
//   Tween::Scale(icon, 1.5f, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ... });
// A tween is a small state machine: Running (its delay first), Paused, Finished, Killed.
// Finished and killed tweens leave the manager after the current pass; keep a TweenHandle,
// never a Tween&, past the statement that made it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>

#include "platform/math.h"
#include "platform/motion/ease.h"
#include "platform/motion/ease_curves.h"
#include "platform/motion/tween_path.h"
#include "platform/motion/tween_pool.h"
#include "platform/object.h"

namespace platform {

class Node;
class TweenHandle;

enum class LoopType {
  Restart,  // every loop runs from start to end
  Yoyo,     // every other loop runs back from end to start
};

enum class TweenState { Running, Paused, Finished, Killed };

class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- factories; the start value is read when the tween starts (after its delay)
  static Tween& To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween& To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
  static Tween& To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  // Rotations take the shortest way.
  static Tween& To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                   float duration);
  // A plain number from `from` to `to`, handed to `onValue` every tick.
  static Tween& Value(float from, float to, float duration, std::function<void(float)> onValue);

  // Node shortcuts: their target is the node, and they stop by themselves once it is destroyed.
  static Tween& Move(Node& node, Vector3 end, float duration);
  static Tween& LocalMove(Node& node, Vector3 end, float duration);
  static Tween& LocalMoveX(Node& node, float end, float duration);
  static Tween& LocalMoveY(Node& node, float end, float duration);
  static Tween& LocalMoveZ(Node& node, float end, float duration);
  static Tween& Scale(Node& node, Vector3 end, float duration);
  static Tween& Scale(Node& node, float end, float duration);
  static Tween& Rotate(Node& node, Vector3 endEuler, float duration);
  static Tween& LocalRotate(Node& node, Vector3 endEuler, float duration);
  // Through `points` (local or world positions) at constant speed; OnWaypoint reports each
  // point reached. The points are copied into memory the tween's slot keeps for the next.
  static Tween& Path(Node& node, std::span<const Vector3> points, float duration, PathType type = PathType::Linear,
                     bool local = true, int resolution = 10);
  static Tween& Path(Node& node, std::initializer_list<Vector3> points, float duration,
                     PathType type = PathType::Linear, bool local = true, int resolution = 10) {
    return Path(node, std::span<const Vector3>(points.begin(), points.size()), duration, type, local, resolution);
  }

  // --- every tween of a target on the current engine; each returns how many it touched
  static int KillAll(const void* target, bool complete = false);
  static int PauseAll(const void* target);
  static int PlayAll(const void* target);
  static bool IsTweening(const void* target);

  // --- settings
  // OutQuad unless set.
  Tween& SetEase(Ease ease);
  // Number of passes, -1 for ever; 0 is taken as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // Unscaled tweens run on real time, so they move while the time scale is 0.
  Tween& SetUpdate(bool unscaled);
  // The duration given to the factory is read as a speed (units, or degrees, per second).
  Tween& SetSpeedBased(bool speedBased = true);
  // Any pointer as an id for KillAll/PauseAll; an engine object also links the tween to its
  // life, so the tween stops (silently) once the object is destroyed.
  template <class T>
  Tween& SetTarget(T* target) {
    target_ = static_cast<const void*>(target);
    if constexpr (std::is_base_of_v<Object, T>) {
      if (target)
        link_.Start(*target);
      else
        link_.Stop();
    }
    return *this;
  }
  // Callbacks hold their captures inline (TweenCallback): a few pointers or handles fit.
  Tween& OnComplete(TweenCallback<void()> callback);
  Tween& OnUpdate(TweenCallback<void()> callback);
  Tween& OnStepComplete(TweenCallback<void()> callback);
  // Path tweens: the index of the point just reached (0 when the tween starts).
  Tween& OnWaypoint(TweenCallback<void(int)> callback);

  // --- control
  void Pause();
  void Play();
  // Stops for good; with `complete`, first jumps to the end value and runs OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end of the last loop (the end value of the current loop when endless) and
  // runs OnComplete.
  void Complete();

  // --- state
  TweenState State() const { return state_; }
  bool IsActive() const { return state_ == TweenState::Running || state_ == TweenState::Paused; }
  bool IsPlaying() const { return state_ == TweenState::Running; }
  bool HasStarted() const { return started_; }
  // Seconds advanced since creation, delay included; never reset by loops.
  double Elapsed() const { return elapsed_; }
  // Position in the current loop, 0 to 1, before the ease and whichever the direction.
  float NormalizedTime() const;
  int CompletedLoops() const { return completedLoops_; }
  // Seconds per loop (for speed-based tweens, known once started).
  float Duration() const { return static_cast<float>(duration_); }
  bool IsUnscaled() const { return unscaled_; }
  const void* Target() const { return target_; }
  TweenHandle Handle();

 protected:
  // One mid-pass frame of a kind of tween under one ease: the value at progress `raw` (before
  // the ease) applied with the ease's formula inline, so a frame makes one call per tween
  // whatever its kind and ease. Each kind lists its steps by ease (StepsOf).
  using Step = void (*)(Tween&, float raw);
  using Steps = std::array<Step, EaseCount>;
  template <class Kind>
  struct StepsOf {
    // Flattened: a step is one straight run of code, whatever the inliner's budget says.
    template <Ease E>
    [[gnu::flatten]] static void StepWith(Tween& tween, float raw) {
      static_cast<Kind&>(tween).Kind::Apply(EaseAt<E>(raw), true);
    }
    template <std::size_t... I>
    static constexpr Steps Make(std::index_sequence<I...>) {
      return {&StepWith<static_cast<Ease>(I)>...};
    }
    static constexpr Steps table = Make(std::make_index_sequence<EaseCount>{});
  };

  Tween(float duration, const Steps& steps) : steps_(&steps), duration_(duration) { step_ = StepFor(ease_); }
  // Reads the start value; called once, when the delay is over.
  virtual void Capture() = 0;
  // Sets the value at eased progress `e` (0 start, 1 end); `notify` is false for jumps.
  virtual void Apply(float e, bool notify) = 0;
  // From start to end, for speed-based tweens.
  virtual float Distance() const = 0;
  // A new loop begins; `fromStart` when the value jumped back to the start (Restart loops).
  virtual void OnLoopStart(bool /*fromStart*/) {}
  void NotifyWaypoint(int index);
  // What lies beside the tween's slot (its callbacks, a path's points).
  TweenSlotSide& Side() { return slot_->pool->SideOf(*slot_); }

 private:
  friend class TweenManager;
  friend class TweenPool;
  // One frame. The common one, a running tween in mid-pass, is inline: it comes for every
  // tween every frame. Delays, starts, loop ends, stops and OnUpdate callbacks take the whole
  // state machine.
  void Advance(double dt) {
    if (position_ + dt < fastEnd_ && !LinkBroken()) {
      elapsed_ += dt;
      position_ += dt;
      // Mid-pass progress lies within 0 to 1 but for rounding, and the ease holds at its ends.
      step_(*this, static_cast<float>(passBase_ + passSlope_ * position_));
      return;
    }
    AdvanceFully(dt);
  }
  // A position short of this is mid-pass; none is before the start.
  double PassEnd() const;
  // Whatever changes the state, the pass end or the OnUpdate callback sets the fast end again.
  void SetFastEnd();
  void AdvanceFully(double dt);
  void Start();
  // The way the current pass runs, set whenever a pass begins or the loops change.
  void BeginPass() {
    const bool forward = ForwardPass(completedLoops_);
    passBase_ = forward ? 0.0 : 1.0;
    passSlope_ = forward ? perSecond_ : -perSecond_;
  }
  // Finished or killed: the manager sweeps it after its next pass.
  void End(TweenState how) {
    state_ = how;
    SetFastEnd();
    slot_->pool->NoteEnded();
  }
  // `fraction` of the current pass done, 0 to 1.
  void ApplyInPass(double fraction, bool notify) {
    const float raw = static_cast<float>(ForwardPass(completedLoops_) ? fraction : 1.0 - fraction);
    Apply(Evaluate(ease_, raw), notify);
  }
  bool LinkBroken() const { return link_.Gone(); }
  // An ease outside the list reads as Linear, as Evaluate reads it.
  Step StepFor(Ease ease) const {
    const auto index = static_cast<std::size_t>(ease);
    return (*steps_)[index < EaseCount ? index : 0];
  }
  bool ForwardPass(int pass) const { return loopType_ == LoopType::Restart || (pass & 1) == 0; }
  // Callbacks are rare on the hot path: they live beside the slot, reached once the first is
  // set, so a tween's per-frame state sits in its first cache lines.
  TweenCallbacks& MutableCallbacks();
  void Fire(TweenCallback<void()> TweenCallbacks::*callback, const char* what);

  // What every frame reads comes first.
  double position_ = 0;  // seconds into the current loop
  // PassEnd() while the tween runs with no OnUpdate to call, none otherwise: below it, a frame
  // is only a step, so one comparison stands for the state, the pass and the callbacks.
  double fastEnd_ = -std::numeric_limits<double>::infinity();
  // Progress before the ease is passBase_ + passSlope_ * position_: 0 to 1, or 1 to 0 on a
  // yoyo's way back.
  double passBase_ = 0;
  double passSlope_ = 0;
  Step step_;  // the step of this kind under ease_
  double elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  TweenState state_ = TweenState::Running;
  bool started_ = false;
  bool unscaled_ = false;
  bool speedBased_ = false;
  TweenCallbacks* callbacks_ = nullptr;  // beside the slot; null until one is set
  ObjectWatch link_;  // the target's life, when the target is an engine object
  const Steps* steps_;
  double duration_;
  double perSecond_ = 0;  // 1 / duration_ once started, 0 for a pass of no length
  double delay_ = 0;
  int loops_ = 1;
  int completedLoops_ = 0;
  LoopType loopType_ = LoopType::Restart;
  const void* target_ = nullptr;
  TweenSlot* slot_ = nullptr;  // set by the pool
};

// A weak reference to a tween: empty once the tween has left the manager (or the manager is
// gone).
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(const TweenSlot& slot)
      : slot_(&slot), generation_(slot.generation), pool_(slot.pool->LifeToken()) {}
  Tween* Get() const { return slot_ && !pool_.expired() && slot_->generation == generation_ ? slot_->tween : nullptr; }
  bool IsActive() const {
    Tween* t = Get();
    return t && t->IsActive();
  }
  void Kill(bool complete = false) const {
    if (Tween* t = Get()) t->Kill(complete);
  }

 private:
  const TweenSlot* slot_ = nullptr;
  std::uint32_t generation_ = 0;
  std::weak_ptr<const void> pool_;
};

}  // namespace platform
