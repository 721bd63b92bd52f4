#pragma once
// A sprite in a rectangle, tinted by its colour; a filled image shows only a part of the
// sprite, by fill amount, for progress bars and cool-down dials.
#include <string>

#include "platform/ui/graphic.h"

namespace platform::widgets {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  using FillOrigin = int;

  std::string sprite;  // resource path; empty = a plain rectangle of the colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float FillAmount() const { return fillAmount_; }
  // Kept within 0..1.
  void SetFillAmount(float amount);

  void Deserialize(const nlohmann::json& fields) override;

 private:
  float fillAmount_ = 1;
};

}  // namespace platform::widgets
