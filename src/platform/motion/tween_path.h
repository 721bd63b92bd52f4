#pragma once
// A path through points, walked at constant speed: At(s) is the point a fraction s of the
// path's length from its start. Catmull-Rom paths pass through every point on a smooth curve
// measured at `resolution` samples per segment. A path assigned anew keeps its memory, so one
// that has held N points takes another of up to N without asking the heap.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/math.h"

namespace platform {

enum class PathType { Linear, CatmullRom };

class TweenPath {
 public:
  TweenPath() = default;
  TweenPath(std::span<const Vector3> points, PathType type, int resolution = 10) { Assign(points, type, resolution); }
  TweenPath(std::initializer_list<Vector3> points, PathType type, int resolution = 10)
      : TweenPath(std::span<const Vector3>(points.begin(), points.size()), type, resolution) {}

  // The path through `points` in place of the one held.
  void Assign(std::span<const Vector3> points, PathType type, int resolution = 10);

  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  std::size_t PointCount() const { return points_.size(); }
  // s is clamped to [0, 1].
  Vector3 At(float s) const;
  // The fraction of the length at which point i lies.
  float WaypointFraction(std::size_t i) const;

 private:
  Vector3 OnSegment(std::size_t segment, float u) const;

  std::vector<Vector3> points_;
  PathType type_ = PathType::Linear;
  int samplesPerSegment_ = 1;
  std::vector<float> cumulative_;  // length at each sample, samplesPerSegment_ per segment
};

}  // namespace platform
