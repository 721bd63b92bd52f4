#pragma once
// Easing functions on normalised time: Evaluate(e, 0) = 0 and Evaluate(e, 1) = 1 for every
// ease; the back and elastic families overshoot in between.
#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

float Evaluate(Ease ease, float t);

// Layouts name eases as the enumerators are spelled ("OutQuad").
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace platform
