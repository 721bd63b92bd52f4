/*
 * Measures a path through points so that it can be walked by distance rather than by curve
 * parameter. Assign samples the curve into a running table of lengths, and At searches that table,
 * then maps the sample it finds back to a segment and a parameter for OnSegment. The table and
 * points_ must come from the same Assign call, since indices into one are derived from the other.
 */
#include "platform/motion/tween_path.h"

#include <algorithm>
#include <cassert>

namespace platform {

void TweenPath::Assign(std::span<const Vector3> points, PathType type, int resolution) {
  points_.assign(points.begin(), points.end());
  type_ = type;
  samplesPerSegment_ = type == PathType::Linear ? 1 : std::max(1, resolution);
  cumulative_.clear();
  if (points_.empty()) return;
  // One entry for the start plus one per sample: 4 points at 10 samples make 31. The empty case
  // has returned already, as size() - 1 would wrap.
  cumulative_.reserve(1 + (points_.size() - 1) * static_cast<std::size_t>(samplesPerSegment_));
  cumulative_.push_back(0.0f);
  Vector3 prev = points_[0];
  for (std::size_t seg = 0; seg + 1 < points_.size(); ++seg) {
    for (int k = 1; k <= samplesPerSegment_; ++k) {
      Vector3 p = OnSegment(seg, static_cast<float>(k) / static_cast<float>(samplesPerSegment_));
      cumulative_.push_back(cumulative_.back() + Vector3::Distance(prev, p));
      prev = p;
    }
  }
}

Vector3 TweenPath::OnSegment(std::size_t seg, float u) const {
  const Vector3& p1 = points_[seg];
  const Vector3& p2 = points_[seg + 1];
  if (type_ == PathType::Linear) return Vector3::Lerp(p1, p2, u);
  // The end points are repeated as their own outer controls.
  const Vector3& p0 = seg == 0 ? p1 : points_[seg - 1];
  const Vector3& p3 = seg + 2 < points_.size() ? points_[seg + 2] : p2;
  float u2 = u * u;
  float u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vector3 TweenPath::At(float s) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || Length() <= 0.0f) return points_[0];
  float target = std::clamp(s, 0.0f, 1.0f) * Length();
  // Skipping the first entry keeps hi - 1 valid even when the target is 0.
  auto hi = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), target);
  if (hi == cumulative_.end()) return points_.back();
  std::size_t sample = static_cast<std::size_t>(hi - cumulative_.begin());  // >= 1
  float before = *(hi - 1);
  float span = *hi - before;
  float within = span > 0 ? (target - before) / span : 1.0f;
  // With 10 samples per segment, sample 14 gives segment 1 and k = 3; halfway into that sample, u
  // is 0.35.
  std::size_t seg = (sample - 1) / static_cast<std::size_t>(samplesPerSegment_);
  std::size_t k = (sample - 1) % static_cast<std::size_t>(samplesPerSegment_);
  float u = (static_cast<float>(k) + within) / static_cast<float>(samplesPerSegment_);
  return OnSegment(seg, u);
}

float TweenPath::WaypointFraction(std::size_t i) const {
  assert(i < points_.size() && "waypoint index past the path's points");
  if (Length() <= 0.0f) return i == 0 ? 0.0f : 1.0f;
  return cumulative_[i * static_cast<std::size_t>(samplesPerSegment_)] / Length();
}

}  // namespace platform
