#pragma once
// The toolkit tweens by the property they drive. Registered as "TweenPosition",
// "TweenScale", "TweenRotation", "TweenAlpha" and "TweenColor".
#include <functional>

#include "platform/math.h"
#include "platform/motion/ui_tweener.h"

namespace platform {

// Local position, or world position with `worldSpace`.
class TweenPosition final : public UITweener {
 public:
  Vector3 from;
  Vector3 to;
  bool worldSpace = false;

 protected:
  void OnSample(float e) override;
  void ReadEnds(const LayoutFields& fields) override;
};

class TweenScale final : public UITweener {
 public:
  Vector3 from = Vector3::One();
  Vector3 to = Vector3::One();

 protected:
  void OnSample(float e) override;
  void ReadEnds(const LayoutFields& fields) override;
};

// Local Euler angles in degrees, interpolated angle by angle (0 -> 360 is a full turn).
class TweenRotation final : public UITweener {
 public:
  Vector3 from;
  Vector3 to;

 protected:
  void OnSample(float e) override;
  void ReadEnds(const LayoutFields& fields) override;
};

// Drives alpha through the setter its owner gave, else through an IAlphaTarget on the node.
class TweenAlpha final : public UITweener {
 public:
  float from = 1.0f;
  float to = 1.0f;
  void SetTarget(std::function<void(float)> setter) { setter_ = std::move(setter); }

 protected:
  void OnSample(float e) override;
  void ReadEnds(const LayoutFields& fields) override;

 private:
  std::function<void(float)> setter_;
  bool warned_ = false;
};

// Drives a colour through the setter its owner gave, else through an IColorTarget on the node.
class TweenColor final : public UITweener {
 public:
  Color from = Color::White();
  Color to = Color::White();
  void SetTarget(std::function<void(Color)> setter) { setter_ = std::move(setter); }

 protected:
  void OnSample(float e) override;
  void ReadEnds(const LayoutFields& fields) override;

 private:
  std::function<void(Color)> setter_;
  bool warned_ = false;
};

}  // namespace platform
