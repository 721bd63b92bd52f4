#pragma once
// The battle's player (PlayerCtrl) as the game manager drives it around a battle. The
// battle layer sits above this one, so the app installs it (GameManager::SetPlayer).
#include <string>

namespace economy {

class BattlePlayerHooks {
 public:
  virtual ~BattlePlayerHooks() = default;

  virtual void RandSceneType() = 0;
  virtual std::string BattleSceneName() = 0;
  virtual void InitPlayer() = 0;  // PlayerCtrl.Init, on entering a battle
  virtual void PauseRun() = 0;
  // Distance run as a fraction 0..1 of the level.
  virtual float LevelProcess() = 0;
  virtual void InitAnimation() = 0;  // the win animation
  virtual void ClearBattle() = 0;    // PlayerCtrl.Clear, before leaving the battle
};

}  // namespace economy
