/*
 * Makes tweens and carries them from their delay to their end. A factory picks a kind of tween,
 * one that reads and writes a value or one that walks a path, and makes it in the current
 * manager's pool. Advance steps plain mid-pass frames itself and leaves delays, starts, pass ends
 * and OnUpdate to AdvanceFully. Start calls Capture once; from then on Apply turns eased progress
 * into a write. Code that changes the state, the duration or the OnUpdate callback must call
 * SetFastEnd, or Advance goes by a stale limit.
 */
#include "platform/motion/tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/guarded.h"
#include "platform/motion/tween_manager.h"
#include "platform/node.h"

namespace platform {

namespace {

// A loop this close to its end counts as ended, so 60 frames of 1/60 s finish a 1 s tween.
constexpr double EndEpsilon = 1e-7;

// The way from a tween's start to its end, fixed once the start is read: the start and the
// difference, so a frame makes Lerp's sum without its subtraction, to the same bits.
float Difference(float a, float b) { return b - a; }
Vector3 Difference(Vector3 a, Vector3 b) { return b - a; }
Color Difference(Color a, Color b) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
float Along(float a, float d, float t) { return a + d * t; }
Vector3 Along(Vector3 a, Vector3 d, float t) { return a + d * t; }
Color Along(Color a, Color d, float t) { return {a.r + d.r * t, a.g + d.g * t, a.b + d.b * t, a.a + d.a * t}; }

template <class T>
struct Between {
  T a{}, d{};
  Between() = default;
  Between(T start, T end) : a(start), d(Difference(start, end)) {}
  T At(float t) const { return Along(a, d, t); }
};

// Rotations keep their arc, so a frame costs no acos.
template <>
struct Between<Quaternion> {
  QuaternionArc arc;
  Between() = default;
  Between(Quaternion start, Quaternion end) : arc(start, end) {}
  Quaternion At(float t) const { return arc.At(t); }
};

float Span(float a, float b) { return std::abs(b - a); }
float Span(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
float Span(Color a, Color b) {
  return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                   (b.a - a.a) * (b.a - a.a));
}
float Span(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

// How a tween reads and writes its value: through the caller's functions, or straight on a
// node's transform, so node tweens make no indirect call per frame.
template <class T>
struct FunctionAccess {
  std::function<T()> getter;
  std::function<void(T)> setter;
  T Get() const { return getter(); }
  void Set(T v) const { setter(v); }
};

template <class Channel>
struct NodeAccess {
  // Not owned. OnNode links the tween to the node, and Advance, AdvanceFully and Complete test
  // that link on entry, before they write through this pointer.
  Node* node;
  auto Get() const { return Channel::Get(*node); }
  template <class T>
  void Set(T v) const {
    Channel::Set(*node, v);
  }
};

struct PositionChannel {
  static Vector3 Get(const Node& n) { return n.Position(); }
  static void Set(Node& n, Vector3 v) { n.SetPosition(v); }
};
struct LocalPositionChannel {
  static Vector3 Get(const Node& n) { return n.LocalPosition(); }
  static void Set(Node& n, Vector3 v) { n.SetLocalPosition(v); }
};
template <float Vector3::*Axis>
struct LocalAxisChannel {
  static float Get(const Node& n) { return n.LocalPosition().*Axis; }
  // Reads the whole position again on each write, so the other two axes keep what others gave them
  // and an X and a Y tween can share a node.
  static void Set(Node& n, float v) {
    Vector3 p = n.LocalPosition();
    p.*Axis = v;
    n.SetLocalPosition(p);
  }
};
struct LocalScaleChannel {
  static Vector3 Get(const Node& n) { return n.LocalScale(); }
  static void Set(Node& n, Vector3 v) { n.SetLocalScale(v); }
};
struct RotationChannel {
  static Quaternion Get(const Node& n) { return n.Rotation(); }
  static void Set(Node& n, Quaternion q) { n.SetRotation(q); }
};
struct LocalRotationChannel {
  static Quaternion Get(const Node& n) { return n.LocalRotation(); }
  static void Set(Node& n, Quaternion q) { n.SetLocalRotation(q); }
};

template <class T, class Access>
class ValueTween final : public Tween {
 public:
  // The table has to be the one for this exact class: its steps cast the Tween to that class and
  // call Apply without virtual dispatch.
  ValueTween(Access access, T end, float duration)
      : Tween(duration, StepsOf<ValueTween>::table), access_(std::move(access)), end_(end) {}

 protected:
  friend struct StepsOf<ValueTween>;
  void Capture() override {
    start_ = access_.Get();
    way_ = Between<T>(start_, end_);
  }
  void Apply(float e, bool) override { access_.Set(way_.At(e)); }
  float Distance() const override { return Span(start_, end_); }

 private:
  Access access_;
  Between<T> way_;
  T start_{};
  T end_;
};

template <class T>
using FunctionTween = ValueTween<T, FunctionAccess<T>>;
template <class Channel, class T>
using NodeTween = ValueTween<T, NodeAccess<Channel>>;

class PathTween final : public Tween {
 public:
  PathTween(std::function<void(Vector3)> setter, float duration)
      : Tween(duration, StepsOf<PathTween>::table), setter_(std::move(setter)) {}
  // Once in its slot: the points go to the path kept beside it.
  void Walk(std::span<const Vector3> points, PathType type, int resolution) {
    path_ = &Side().path;
    path_->Assign(points, type, resolution);
  }

 protected:
  friend struct StepsOf<PathTween>;
  // Reads nothing from the node: the path runs through its own points, wherever the node stands,
  // and point 0 counts as reached.
  void Capture() override {
    last_ = 0.0f;
    NotifyWaypoint(0);
  }
  void Apply(float e, bool notify) override {
    float s = std::clamp(e, 0.0f, 1.0f);
    setter_(path_->At(s));
    // After the setter, so an OnWaypoint callback finds the node already moved. last_ follows even
    // without notify, so points skipped by a jump are not reported later.
    if (notify) ReportCrossed(last_, s);
    last_ = s;
  }
  float Distance() const override { return path_->Length(); }
  void OnLoopStart(bool fromStart) override {
    // A yoyo turns where it stands, so last_ must stay at the end for the way back. A restart sets
    // it to 0, or the jump home would be reported as a walk backwards.
    if (!fromStart) return;
    last_ = 0.0f;
    NotifyWaypoint(0);
  }

 private:
  // Every point passed between two positions, in the order the walk meets them.
  void ReportCrossed(float from, float to) {
    const int n = static_cast<int>(path_->PointCount());
    // The old position is left out and the new one counted, so a point landed on is reported once:
    // with a point at 0.4, the step 0.3 to 0.4 reports it and 0.4 to 0.6 does not. Capture and
    // OnLoopStart report index 0.
    if (to > from) {
      for (int i = 1; i < n; ++i) {
        float w = path_->WaypointFraction(static_cast<std::size_t>(i));
        if (w > from && w <= to) NotifyWaypoint(i);
      }
    } else if (to < from) {
      for (int i = n - 2; i >= 0; --i) {
        float w = path_->WaypointFraction(static_cast<std::size_t>(i));
        if (w < from && w >= to) NotifyWaypoint(i);
      }
    }
  }

  std::function<void(Vector3)> setter_;
  TweenPath* path_ = nullptr;
  float last_ = 0.0f;
};

// Every tween is made in the current engine's pool and runs from the next pass.
template <class T, class... Args>
Tween& Make(Args&&... args) {
  return TweenManager::Current().Make<T>(std::forward<Args>(args)...);
}

template <class T>
Tween& OnFunctions(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  assert(getter && setter && "a tween needs both a getter and a setter");
  return Make<FunctionTween<T>>(FunctionAccess<T>{std::move(getter), std::move(setter)}, end, duration);
}

// Node tweens are linked to their node's life.
template <class Channel, class T>
Tween& OnNode(Node& node, T end, float duration) {
  return Make<NodeTween<Channel, T>>(NodeAccess<Channel>{&node}, end, duration).SetTarget(&node);
}

}  // namespace

// --- factories

Tween& Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return OnFunctions(std::move(getter), std::move(setter), end, duration);
}
Tween& Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
  return OnFunctions(std::move(getter), std::move(setter), end, duration);
}
Tween& Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return OnFunctions(std::move(getter), std::move(setter), end, duration);
}
Tween& Tween::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                 float duration) {
  return OnFunctions(std::move(getter), std::move(setter), end, duration);
}

Tween& Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return To([from] { return from; }, std::move(onValue), to, duration);
}

Tween& Tween::Move(Node& node, Vector3 end, float duration) { return OnNode<PositionChannel>(node, end, duration); }
Tween& Tween::LocalMove(Node& node, Vector3 end, float duration) {
  return OnNode<LocalPositionChannel>(node, end, duration);
}
Tween& Tween::LocalMoveX(Node& node, float end, float duration) {
  return OnNode<LocalAxisChannel<&Vector3::x>>(node, end, duration);
}
Tween& Tween::LocalMoveY(Node& node, float end, float duration) {
  return OnNode<LocalAxisChannel<&Vector3::y>>(node, end, duration);
}
Tween& Tween::LocalMoveZ(Node& node, float end, float duration) {
  return OnNode<LocalAxisChannel<&Vector3::z>>(node, end, duration);
}
Tween& Tween::Scale(Node& node, Vector3 end, float duration) { return OnNode<LocalScaleChannel>(node, end, duration); }
Tween& Tween::Scale(Node& node, float end, float duration) { return Scale(node, Vector3{end, end, end}, duration); }
Tween& Tween::Rotate(Node& node, Vector3 endEuler, float duration) {
  // Euler angles become one quaternion and full turns are lost: from 0, an end of 350 degrees
  // turns 10 degrees back, and 360 does not turn at all.
  return OnNode<RotationChannel>(node, Quaternion::Euler(endEuler), duration);
}
Tween& Tween::LocalRotate(Node& node, Vector3 endEuler, float duration) {
  return OnNode<LocalRotationChannel>(node, Quaternion::Euler(endEuler), duration);
}

Tween& Tween::Path(Node& node, std::span<const Vector3> points, float duration, PathType type, bool local,
                   int resolution) {
  assert(!points.empty() && "a path tween needs at least one point");
  Node* n = &node;
  std::function<void(Vector3)> setter;
  if (local)
    setter = [n](Vector3 v) { n->SetLocalPosition(v); };
  else
    setter = [n](Vector3 v) { n->SetPosition(v); };
  PathTween& tween = TweenManager::Current().Make<PathTween>(std::move(setter), duration);
  tween.Walk(points, type, resolution);
  return tween.SetTarget(n);
}

int Tween::KillAll(const void* target, bool complete) { return TweenManager::Current().Kill(target, complete); }
int Tween::PauseAll(const void* target) { return TweenManager::Current().Pause(target); }
int Tween::PlayAll(const void* target) { return TweenManager::Current().Play(target); }
bool Tween::IsTweening(const void* target) { return TweenManager::Current().IsTweening(target); }

// --- settings

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  // step_ serves the fast frames and ease_ the pass ends and jumps, so the two must change
  // together or the value would leave its curve.
  step_ = StepFor(ease);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  // A new loop type can turn the running pass round: after one completed loop, going from Restart
  // to Yoyo makes it run backwards, and the slope must follow.
  if (started_) BeginPass();
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}
Tween& Tween::SetSpeedBased(bool speedBased) {
  assert(!started_ && "SetSpeedBased must be chained before the tween starts");
  speedBased_ = speedBased;
  return *this;
}
Tween& Tween::OnComplete(TweenCallback<void()> callback) {
  MutableCallbacks().onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback<void()> callback) {
  MutableCallbacks().onUpdate = std::move(callback);
  // The inline step in Advance never calls OnUpdate, so with one set each frame must go through
  // AdvanceFully.
  SetFastEnd();
  return *this;
}
Tween& Tween::OnStepComplete(TweenCallback<void()> callback) {
  MutableCallbacks().onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnWaypoint(TweenCallback<void(int)> callback) {
  MutableCallbacks().onWaypoint = std::move(callback);
  return *this;
}

TweenCallbacks& Tween::MutableCallbacks() {
  if (!callbacks_) callbacks_ = &Side().callbacks;
  return *callbacks_;
}

TweenHandle Tween::Handle() { return TweenHandle(*slot_); }

float Tween::NormalizedTime() const {
  if (!started_) return 0.0f;
  if (duration_ <= 0) return state_ == TweenState::Finished ? 1.0f : 0.0f;
  return static_cast<float>(std::clamp(position_ / duration_, 0.0, 1.0));
}

// --- control

void Tween::Pause() {
  if (state_ == TweenState::Running) state_ = TweenState::Paused;
  // While paused the fast end is minus infinity, so Advance falls through to AdvanceFully, which
  // returns before any time is added, delay included.
  SetFastEnd();
}

void Tween::Play() {
  if (state_ == TweenState::Paused) state_ = TweenState::Running;
  SetFastEnd();
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) {
    Complete();
    if (!IsActive()) return;  // completed (or killed by its own OnComplete)
  }
  End(TweenState::Killed);
}

void Tween::Complete() {
  if (!IsActive()) return;
  if (LinkBroken()) {
    End(TweenState::Killed);
    return;
  }
  // Still in its delay: without a start there is no captured way to apply. Start can run
  // OnWaypoint, which may kill the tween, hence the second check.
  if (!started_) Start();
  if (!IsActive()) return;
  // The parity of the last pass decides where a yoyo rests: with 2 loops lastPass is 1, a way
  // back, so the value jumps to the start. With 3 it jumps to the end.
  const int lastPass = loops_ < 0 ? completedLoops_ : loops_ - 1;
  Apply(Evaluate(ease_, ForwardPass(lastPass) ? 1.0f : 0.0f), false);
  if (loops_ > 0) completedLoops_ = loops_;
  position_ = duration_;
  // Ends before OnComplete runs, so the callback sees Finished, and a Kill or Complete from within
  // it returns at once.
  End(TweenState::Finished);
  Fire(&TweenCallbacks::onComplete, "OnComplete");
}

// --- the state machine

void Tween::NotifyWaypoint(int index) {
  if (!callbacks_ || !callbacks_->onWaypoint) return;
  Guarded("tween", "OnWaypoint", [&] { callbacks_->onWaypoint(index); });
}

void Tween::Fire(TweenCallback<void()> TweenCallbacks::*callback, const char* what) {
  if (!callbacks_ || !(callbacks_->*callback)) return;
  Guarded("tween", what, callbacks_->*callback);
}

void Tween::Start() {
  // Set first: a callback run by Capture may call Complete, which would otherwise start the tween
  // again.
  started_ = true;
  Capture();
  if (speedBased_) {
    // The factory's duration was a speed.
    double speed = duration_;
    // Distance needs the start value from Capture. 10 units at speed 4 take 2.5 s; a speed of 0 or
    // less gives a pass of no length.
    duration_ = speed > 0 ? Distance() / speed : 0.0;
  }
  perSecond_ = duration_ > 0 ? 1.0 / duration_ : 0.0;
  BeginPass();
  SetFastEnd();
}

double Tween::PassEnd() const {
  // For a 1 s pass this is 0.9999999. Minus infinity makes every position count as past the end,
  // so a pass of no length ends on its first frame.
  return started_ && duration_ > 0 ? duration_ - EndEpsilon : -std::numeric_limits<double>::infinity();
}

void Tween::SetFastEnd() {
  // Before the start there is no pass, and PassEnd() says so.
  const bool fast = state_ == TweenState::Running && !(callbacks_ && callbacks_->onUpdate);
  fastEnd_ = fast ? PassEnd() : -std::numeric_limits<double>::infinity();
}

void Tween::AdvanceFully(double dt) {
  if (state_ != TweenState::Running) return;
  if (LinkBroken()) {
    End(TweenState::Killed);
    return;
  }
  elapsed_ += dt;
  if (!started_) {
    if (elapsed_ < delay_) return;
    Start();
    if (state_ != TweenState::Running) return;
    // With a delay of 0.5 s, a frame from 0.48 to 0.52 moves the value by 0.02 s.
    dt = elapsed_ - delay_;  // only the part past the delay moves the value
  }
  position_ += dt;
  // One frame can span several passes: 2.5 s into a 1 s pass ends two of them, each with its
  // callbacks, and leaves 0.5 s in the third.
  for (;;) {
    if (position_ < PassEnd()) {
      ApplyInPass(std::clamp(position_ * perSecond_, 0.0, 1.0), true);
      Fire(&TweenCallbacks::onUpdate, "OnUpdate");
      return;
    }
    // A pass ended by EndEpsilon may lie just short of duration_; max keeps that tiny negative
    // rest out of the next pass.
    const double over = std::max(0.0, position_ - duration_);
    // Has to come before ++completedLoops_, whose parity gives the direction: on a yoyo's way
    // back, fraction 1 becomes raw 0.
    ApplyInPass(1.0, true);
    Fire(&TweenCallbacks::onUpdate, "OnUpdate");
    // OnUpdate or a waypoint may have paused or killed the tween. If paused, position_ stays at
    // the pass end, so the frame after Play closes this pass.
    if (state_ != TweenState::Running) return;
    ++completedLoops_;
    BeginPass();
    Fire(&TweenCallbacks::onStepComplete, "OnStepComplete");
    if (state_ != TweenState::Running) return;
    // Tests >= rather than ==, as a callback may have called SetLoops with fewer loops than are
    // already done.
    if (loops_ > 0 && completedLoops_ >= loops_) {
      position_ = duration_;
      End(TweenState::Finished);
      Fire(&TweenCallbacks::onComplete, "OnComplete");
      return;
    }
    position_ = over;
    OnLoopStart(loopType_ == LoopType::Restart);
    // An endless loop of zero length ends one pass per frame instead of spinning.
    if (duration_ <= 0 && loops_ < 0) return;
  }
}

}  // namespace platform
