#pragma once
// What a UI graphic implements so toolkit tweens can fade or tint it without this module
// knowing the graphic (TweenAlpha, TweenColor find these on their node).
#include "platform/math.h"

namespace platform {

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace platform
