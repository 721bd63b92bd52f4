/*
 * Sorts the keys once at construction so that evaluation can binary-search them and interpolate
 * between two neighbours. One bad pair in the JSON discards the whole list, and the resulting
 * empty curve returns its input unchanged.
 */
#include "platform/motion/animation_curve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace platform {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order and form a step; inside the curve the
  // last of them applies from that time on.
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& keys, const std::string& where) {
  std::vector<CurveKey> out;
  bool ok = keys.is_array();
  if (ok) {
    for (const auto& k : keys) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
        ok = false;
        break;
      }
      out.push_back({k[0].get<float>(), k[1].get<float>()});
    }
  }
  if (!ok) {
    Log::Warning(where + ": curve must be a list of [time, value] pairs; using the ease instead");
    return {};
  }
  return AnimationCurve(std::move(out));
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // With t strictly between the first and last key times, hi - 1 exists. Keys (0, 0) and (2, 10)
  // at t = 0.5 give 0 + 10 * 0.25 = 2.5.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
  auto lo = hi - 1;
  float span = hi->time - lo->time;
  if (span <= 0) return hi->value;
  return lo->value + (hi->value - lo->value) * ((t - lo->time) / span);
}

}  // namespace platform
