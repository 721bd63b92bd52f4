#pragma once
// The widget toolkit's tween components: a value of the node driven between `from` and `to`
// by a factor running 0 -> 1 (forward) or 1 -> 0 (reverse). Being enabled is playing: a
// disabled tweener is frozen where it stands, and a `Once` tweener disables itself when it
// reaches its end, then runs its finished callbacks. Layout fields: "duration", "delay",
// "style" ("Once", "Loop", "PingPong"), "ease" (an ease name), "curve" ([[t, v], ...],
// used instead of the ease), "ignoreTimeScale", "enabled", and "from"/"to" per kind.
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/motion/animation_curve.h"
#include "platform/motion/ease.h"

namespace platform {

class LayoutFields;

class UITweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1.0f;
  float delay = 0.0f;  // before each play from the beginning
  Style style = Style::Once;
  Ease ease = Ease::Linear;
  AnimationCurve curve;          // replaces the ease when not empty
  bool ignoreTimeScale = false;  // real time: moves while the game is paused

  // Enables the tweener and plays towards `to` (forward) or `from` (reverse) from where it is.
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Reverses the direction and plays.
  void Toggle() { Play(!forward_); }
  // Back to the start of the current direction (`from` forward, `to` reverse), with the
  // delay to run again; the value is set at once. Does not enable.
  void ResetToBeginning();
  // Sets the value at `factor` (0 = from, 1 = to) without playing.
  void Sample(float factor);

  float Factor() const { return static_cast<float>(factor_); }
  bool IsForward() const { return forward_; }

  // Finished callbacks run in the order added; a callback may add or clear callbacks (the
  // change counts from the next finish).
  void AddOnFinished(std::function<void()> callback) { onFinished_.push_back(std::move(callback)); }
  void SetOnFinished(std::function<void()> callback);
  void ClearOnFinished() { onFinished_.clear(); }

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Update() override;
  // Sets the node's value at eased progress `e` (may leave 0..1 with overshooting eases).
  virtual void OnSample(float e) = 0;
  // "from"/"to" of the concrete kind.
  virtual void ReadEnds(const LayoutFields& fields) = 0;
  std::string Where() const;

 private:
  void Advance(double seconds);
  void SampleAt(double factor);
  void Finish();

  double factor_ = 0.0;
  bool forward_ = true;
  bool started_ = false;  // the delay has been armed for this play
  double delayLeft_ = 0.0;
  std::vector<std::function<void()>> onFinished_;
};

}  // namespace platform
