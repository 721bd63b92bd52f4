#pragma once
// Placeholder of the battle's player until the battle exists: it chooses the scene variant
// and names its scene as the player will, and otherwise stands still at the start of a
// battle with no player in it (set-up, stopping, the win animation and clearing do
// nothing; the level progress is 0).
#include <cstdint>
#include <string>

#include "economy/battle_player_hooks.h"
#include "platform/engine.h"

namespace app {

enum class SceneType : std::int32_t { Day = 0, Night = 1, Blue = 2, DongTian = 3, BangWan = 4 };
constexpr int SceneTypeCount = 5;

class PlayerCtrlPlaceholder final : public platform::EngineService, public economy::BattlePlayerHooks {
 public:
  PlayerCtrlPlaceholder() = default;
  explicit PlayerCtrlPlaceholder(platform::Engine&) {}

  // From the current level's ScenenIndexRange ("1,3": one of the listed variants), or any
  // variant when it is empty.
  void RandSceneType() override;
  std::string BattleSceneName() override { return BattleSceneNameOf(indexScene); }
  static std::string BattleSceneNameOf(SceneType variant);

  void InitPlayer() override {}
  void PauseRun() override {}
  float LevelProcess() override { return 0; }
  void InitAnimation() override {}
  void ClearBattle() override {}

  SceneType indexScene = SceneType::Day;
};

}  // namespace app
