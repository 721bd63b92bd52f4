#pragma once
// Vectors, quaternions and colours with the conventions of a left-handed, y-up engine:
// +z forward, +x right; Euler angles in degrees applied z, then x, then y.
#include <cmath>

#include "platform/lanes.h"

namespace platform {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-6f ? *this / m : Vector3{};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
};

struct SinCos {
  float sin = 0, cos = 1;
};

// Sine and cosine of an angle from 0 to a quarter turn (pi/2 radians) by polynomials, within
// 2e-7 of the library's and a few times cheaper: for what runs every frame, rotation tweens and
// eases. Outside that range it drifts off; fold the angle in first.
inline SinCos SinCosOfQuarterTurn(float x) {
  // sin x / x and cos x as polynomials in x^2, side by side in two lanes: fitted to the
  // functions over the whole quarter turn (their own error is below 6e-8), exact at 0.
  static constexpr Lanes Terms[5] = {
      {1.0f, 1.0f},
      {-0.16666656732559204f, -0.4999993145465851f},
      {0.008333017118275166f, 0.041663989424705505f},
      {-0.00019806614727713168f, -0.0013855926226824522f},
      {2.600053676360403e-6f, 2.319437226105947e-5f},
  };
  const float u = x * x;
  const Lanes sums = Series(Lanes{u, u, u, u}, Terms);
  return {x * sums[0], sums[1]};
}

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {}; }

  constexpr Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only

  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  // Euler angles in [0, 360), as an engine reports them.
  Vector3 EulerAngles() const;
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static float Angle(Quaternion a, Quaternion b);
};

// The shortest arc between two rotations, its angle worked out once, for tweens that step
// along the same arc every frame. At(t) equals Quaternion::Slerp(a, b, t).
class QuaternionArc {
 public:
  QuaternionArc() = default;
  QuaternionArc(Quaternion a, Quaternion b);
  // Inline: a rotation tween calls it every frame, and a call passes the quaternion through
  // memory.
  Quaternion At(float t) const {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const Quaternion& a = a_;
    const Quaternion& b = b_;
    if (!nearlyEqual_) {
      // Weights on the arc keep the length at one; sin((1-t)θ) = sinθ cos tθ - cosθ sin tθ,
      // so one sine and cosine pair serves both.
      // The shortest arc is at most a quarter turn, so t θ is too.
      const SinCos tt = SinCosOfQuarterTurn(t * theta_);
      const float wa = tt.cos - cotTheta_ * tt.sin;
      const float wb = tt.sin * invSinTheta_;
      return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    // A straight blend falls short of unit length between its ends.
    const float wa = 1 - t, wb = t;
    Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    const float inv = 1.0f / std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x * inv, r.y * inv, r.z * inv, r.w * inv};
  }

 private:
  Quaternion a_{}, b_{};
  float theta_ = 0;
  float invSinTheta_ = 0;
  float cotTheta_ = 0;
  bool nearlyEqual_ = true;  // blended linearly: the angle is too small to divide by its sine
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

constexpr float Deg2Rad = 3.14159265358979f / 180.0f;
constexpr float Rad2Deg = 180.0f / 3.14159265358979f;

}  // namespace platform
