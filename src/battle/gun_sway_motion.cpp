#include "battle/gun_sway_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/motion/ease.h"

namespace battle {

namespace {
// A glide this close to its end has ended, so frames of 1/60 s end a glide of whole frames
// on its last frame, as the engine's tweens do.
constexpr double EndEpsilon = 1e-7;
}  // namespace

void GunSwayMotion::Aim(float end, float speed) {
  end_ = end;
  speed_ = speed;
  state_ = State::Aimed;
}

std::optional<float> GunSwayMotion::Step(double dt, float x) {
  if (state_ == State::Idle) return std::nullopt;
  if (state_ == State::Aimed) {
    start_ = x;
    const double duration = speed_ > 0 ? std::abs(end_ - start_) / static_cast<double>(speed_) : 0.0;
    perSecond_ = duration > 0 ? 1.0 / duration : 0.0;
    passEnd_ = duration > 0 ? duration - EndEpsilon : -std::numeric_limits<double>::infinity();
    position_ = 0;
    state_ = State::Gliding;
  }
  position_ += dt;
  const bool underWay = position_ < passEnd_;
  const float t = underWay ? static_cast<float>(std::clamp(position_ * perSecond_, 0.0, 1.0)) : 1.0f;
  if (!underWay) state_ = State::Idle;
  return start_ + (end_ - start_) * platform::Evaluate(platform::Ease::OutQuad, t);
}

}  // namespace battle
