#pragma once
// A designer's curve: (time, value) keys joined by straight lines, held flat before the
// first key and after the last. Used by toolkit tweens in place of an ease.
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

struct CurveKey {
  float time = 0;
  float value = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<CurveKey> keys);
  // From [[t, v], ...]; an empty curve (and one line logged naming `where`) when malformed.
  static AnimationCurve FromJson(const nlohmann::json& keys, const std::string& where);

  bool Empty() const { return keys_.empty(); }
  float Evaluate(float t) const;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace platform
