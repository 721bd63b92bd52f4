#include "platform/motion/ui_tweener.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/guarded.h"
#include "platform/layout_fields.h"
#include "platform/node.h"

namespace platform {

namespace {
// A factor this close to an end counts as there, so 60 frames of 1/60 s finish a 1 s tween.
constexpr double EndEpsilon = 1e-7;
}  // namespace

void UITweener::Play(bool forward) {
  forward_ = forward;
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  started_ = false;
  SampleAt(forward_ ? 0.0 : 1.0);
}

void UITweener::Sample(float factor) { SampleAt(factor); }

void UITweener::SampleAt(double factor) {
  factor_ = std::clamp(factor, 0.0, 1.0);
  const float f = static_cast<float>(factor_);
  OnSample(curve.Empty() ? Evaluate(ease, f) : curve.Evaluate(f));
}

void UITweener::SetOnFinished(std::function<void()> callback) {
  onFinished_.clear();
  onFinished_.push_back(std::move(callback));
}

void UITweener::Update() {
  const FrameTime& time = Engine::Current().GetTime();
  double dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
  if (!started_) {
    started_ = true;
    delayLeft_ = delay;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  Advance(dt);
}

void UITweener::Advance(double seconds) {
  const double step = duration > 0 ? seconds / duration : 1.0;
  double f = factor_ + (forward_ ? step : -step);
  switch (style) {
    case Style::Once:
      if (forward_ ? f >= 1.0 - EndEpsilon : f <= EndEpsilon) {
        SampleAt(forward_ ? 1.0 : 0.0);
        Finish();
        return;
      }
      break;
    case Style::Loop: f -= std::floor(f); break;
    case Style::PingPong:
      // Reflect off either end as often as the step carries it.
      while (f > 1.0 || f < 0.0) {
        f = f > 1.0 ? 2.0 - f : -f;
        forward_ = !forward_;
      }
      break;
  }
  SampleAt(f);
}

void UITweener::Finish() {
  SetEnabled(false);
  // A copy: callbacks commonly clear the list (one-shot close actions).
  auto callbacks = onFinished_;
  for (auto& cb : callbacks)
    if (cb) Guarded(Where(), "finished callback", cb);
}

std::string UITweener::Where() const { return "tween on " + GetNode().Name(); }

void UITweener::Deserialize(const nlohmann::json& fields) {
  const LayoutFields f(fields, *this);
  f.Read("duration", duration);
  duration = std::max(0.0f, duration);
  f.Read("delay", delay);
  delay = std::max(0.0f, delay);
  f.ReadEnum("ease", ease, EaseFromName);
  f.Read("ignoreTimeScale", ignoreTimeScale);
  f.ReadEnum("style", style, {{"Once", Style::Once}, {"Loop", Style::Loop}, {"PingPong", Style::PingPong}});
  if (auto it = fields.find("curve"); it != fields.end()) curve = AnimationCurve::FromJson(*it, Where());
  ReadEnds(f);
  // A tween disabled in the layout waits for code to play it; until then the node keeps its
  // layout values.
  bool enabled = true;
  f.Read("enabled", enabled);
  SetEnabled(enabled);
}

}  // namespace platform
