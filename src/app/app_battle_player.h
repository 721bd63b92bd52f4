#pragma once
// The game manager's calls to the battle's player, answered by battle::PlayerCtrl.
#include <string>

#include "economy/battle_player_hooks.h"
#include "platform/engine.h"

namespace app {

class AppBattlePlayer final : public platform::EngineService, public economy::BattlePlayerHooks {
 public:
  explicit AppBattlePlayer(platform::Engine&) {}

  void RandSceneType() override;
  std::string BattleSceneName() override;
  void InitPlayer() override;
  void PauseRun() override;
  float LevelProcess() override;
  void InitAnimation() override;
  void ClearBattle() override;
};

}  // namespace app
