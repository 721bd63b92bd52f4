#pragma once
// Placeholder of the battle's player until the battle exists: it chooses the scene variant
// and names its scene as the player will, and otherwise stands still at the start of a
// battle with no player in it (set-up, stopping, the win animation and clearing do
// nothing; the level progress is 0).
#include <cstdint>
#include <string>

namespace app {

enum class SceneType : std::int32_t { Day = 0, Night = 1, Blue = 2, DongTian = 3, BangWan = 4 };
constexpr int SceneTypeCount = 5;

class PlayerCtrlPlaceholder {
 public:
  // From the current level's ScenenIndexRange ("1,3": one of the listed variants), or any
  // variant when it is empty.
  void RandSceneType();
  std::string BattleSceneName() const { return BattleSceneNameOf(indexScene); }
  static std::string BattleSceneNameOf(SceneType variant);

  float LevelProcess() const { return 0; }

  SceneType indexScene = SceneType::Day;
};

}  // namespace app
