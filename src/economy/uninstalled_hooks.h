#pragma once
// The hooks of a game manager nobody installed a game into: each call logs one warning
// and does nothing; the queries answer as for a finished guide on a plain day scene. So a
// module used on its own never needs a game around it.
#include "economy/battle_player_hooks.h"
#include "economy/guide_hooks.h"
#include "economy/screen_hooks.h"

namespace economy {

class UninstalledScreenHooks final : public ScreenHooks {
 public:
  void OpenMainUI() override;
  void CloseMainUI() override;
  void OpenAddEnergyUI() override;
  void CloseWeapUI() override;
  void OpenBattleUI() override;
  void CloseBattleUI() override;
  void OpenLoadingSceneUI() override;
  void StartLoading(std::shared_ptr<platform::AsyncOperation> asyn, std::function<void()> complete,
                    bool isBattle) override;
  void CloseAll() override;
  void ShowBattleEnd(int reslut, double gold, double diamonds, std::function<void()> close) override;
  void ShowOffline(double gold) override;
  void ShowReward(core::ItemType type, double num) override;
};

class UninstalledBattlePlayerHooks final : public BattlePlayerHooks {
 public:
  void RandSceneType() override;
  std::string BattleSceneName() override;
  void InitPlayer() override;
  void PauseRun() override;
  float LevelProcess() override;
  void InitAnimation() override;
  void ClearBattle() override;
};

class UninstalledGuideHooks final : public GuideHooks {
 public:
  void InitGuide() override;
  bool IsGuide(int index) override;
  bool IsGuideComplete() override;
  void ShowGuide(int index, platform::Node* target) override;
  void ShowGuideDrag(int index, platform::Node* from, platform::Node* to) override;
  void CloseGuide() override;
};

}  // namespace economy
