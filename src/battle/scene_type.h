#pragma once
// The battle scene variant, and the scene each one loads.
#include <cstdint>
#include <string>

namespace battle {

enum class SceneType : std::int32_t { Day = 0, Night = 1, Blue = 2, DongTian = 3, BangWan = 4 };
constexpr int SceneTypeCount = 5;

// "Battle" for the day scene, else "Battle" and the variant's number counted from 1
// ("Battle2".."Battle5").
inline std::string BattleSceneNameOf(SceneType variant) {
  const int index = static_cast<int>(variant);
  return index == 0 ? "Battle" : "Battle" + std::to_string(index + 1);
}

}  // namespace battle
