#pragma once
// The three stat bars of a gun card (magazine, attack, bullet speed), each 0..1. A new set
// of values slides in over `duration` from the previous targets, or from 0 the very first
// time, linearly. Pure state: the screen feeds it frame times and writes the values out.
#include <array>

namespace screens {

class GunStatBars {
 public:
  static constexpr int Count = 3;
  using Values = std::array<float, Count>;
  static constexpr float duration = 0.3f;

  void SetIndexValue(const Values& v);
  // Advances the slide by `dt` seconds.
  void Advance(float dt);
  // Bar `i` as it stands now, within 0..1.
  float Value(int i) const;
  bool IsPlaying() const { return isPlay; }
  bool HasValues() const { return !isFirst; }

 private:
  struct Pair {
    float target = 0;
    float start = 0;
  };
  std::array<Pair, Count> dicValue{};
  bool isFirst = true;
  bool isPlay = false;
  float time = 0;
};

}  // namespace screens
