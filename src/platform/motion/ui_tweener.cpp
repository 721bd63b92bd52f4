#include "platform/motion/ui_tweener.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/guarded.h"
#include "platform/log.h"
#include "platform/motion/layout_fields.h"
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
    case Style::Loop:
      f -= std::floor(f);
      break;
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
  using namespace layout_fields;
  const std::string where = Where();
  duration = std::max(0.0f, ReadFloat(fields, "duration", duration, where));
  delay = std::max(0.0f, ReadFloat(fields, "delay", delay, where));
  ease = ReadEase(fields, "ease", ease, where);
  ignoreTimeScale = ReadBool(fields, "ignoreTimeScale", ignoreTimeScale, where);
  const std::string styleName = ReadString(fields, "style", "Once", where);
  if (styleName == "Once") {
    style = Style::Once;
  } else if (styleName == "Loop") {
    style = Style::Loop;
  } else if (styleName == "PingPong") {
    style = Style::PingPong;
  } else {
    Log::Warning(where + ": unknown style '" + styleName + "' (Once, Loop or PingPong); playing once");
    style = Style::Once;
  }
  if (auto it = fields.find("curve"); it != fields.end()) curve = AnimationCurve::FromJson(*it, where);
  ReadEnds(fields, where);
  // A tween disabled in the layout waits for code to play it; until then the node keeps its
  // layout values.
  SetEnabled(ReadBool(fields, "enabled", true, where));
}

}  // namespace platform
