/*
 * Builds quaternions from axes and Euler angles, converts them back, and measures or blends
 * between two. Slerp makes a QuaternionArc for a single At, while callers stepping along one arc
 * keep the object, whose constructor works out the angle once.
 */
#include "platform/math.h"

#include <algorithm>

namespace platform {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  float half = degrees * Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Rotation about z first, then x, then y (all about fixed axes).
  return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler() for q = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about 0.26 degrees of x = ±90, y and z turn about the same axis, so y takes the whole
  // turn and z is 0.
  if (std::abs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Rad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * Rad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Rad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Rad2Deg;
  }
  // Maps into [0, 360): -90 becomes 270, and 359.9997 becomes 0.
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 359.9995f ? 0.0f : a;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return QuaternionArc(a, b).At(t); }

QuaternionArc::QuaternionArc(Quaternion a, Quaternion b) : a_(a), b_(b) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b picks the shorter way and keeps theta_ within the
  // quarter turn At relies on.
  if (d < 0) {
    b_ = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  nearlyEqual_ = d > 0.9995f;
  if (!nearlyEqual_) {
    theta_ = std::acos(d);
    invSinTheta_ = 1.0f / std::sin(theta_);
    cotTheta_ = d * invSinTheta_;
  }
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * Rad2Deg;
}

}  // namespace platform
