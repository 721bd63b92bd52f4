#pragma once
// The game manager's calls upward: the screens, the battle's player and the new-player
// guide all live in layers above this one (the quest log goes through QuestLog). The app installs one implementation
// when it installs the game (GameManager::SetHooks); until then every call is skipped with
// a warning, so a module used on its own never needs a game around it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/item_type.h"

namespace platform {
class AsyncOperation;
class Node;
}

namespace economy {

class GameHooks {
 public:
  virtual ~GameHooks() = default;

  // --- screens, by class (open = shown on top of the others)
  virtual void OpenMainUI() = 0;
  virtual void CloseMainUI() = 0;
  virtual void OpenAddEnergyUI() = 0;
  virtual void CloseWeapUI() = 0;
  virtual void OpenBattleUI() = 0;
  virtual void CloseBattleUI() = 0;
  virtual void OpenLoadingSceneUI() = 0;
  // LoadingSceneUI.StartLoading: shows the load's progress and runs `complete` once the
  // scene is in; `isBattle` marks the battle load (which also fills the enemy pool).
  virtual void StartLoading(std::shared_ptr<platform::AsyncOperation> asyn, std::function<void()> complete,
                            bool isBattle) = 0;
  // Hides every screen but the battle HUD and the loading screen.
  virtual void CloseAll() = 0;
  // BattleEndUI.Refresh after opening it; the screen pays on its buttons and runs `close`
  // when it closes.
  virtual void ShowBattleEnd(int reslut, double gold, double diamonds, std::function<void()> close) = 0;
  // OfflineUI.Refresh(gold, null) after opening it; the popup pays.
  virtual void ShowOffline(double gold) = 0;
  // RewardUI.Refresh(type, num, null) after opening it.
  virtual void ShowReward(core::ItemType type, double num) = 0;

  // --- the battle's player (PlayerCtrl)
  virtual void RandSceneType() = 0;
  virtual std::string BattleSceneName() = 0;
  virtual void InitPlayer() = 0;  // PlayerCtrl.Init, on entering a battle
  virtual void PauseRun() = 0;
  // Distance run as a fraction 0..1 of the level.
  virtual float LevelProcess() = 0;
  virtual void InitAnimation() = 0;  // the win animation
  virtual void ClearBattle() = 0;    // PlayerCtrl.Clear, before leaving the battle

  // --- the new-player guide
  virtual void InitGuide() = 0;  // NewUserUI.Init, at the Start state
  virtual bool IsGuide(int index) = 0;
  virtual bool IsGuideComplete() = 0;
  // NewUserUI.ShowGuide: frames `target` (a widget's node) for step `index`.
  virtual void ShowGuide(int index, platform::Node* target) = 0;
  // NewUserUI.ShowGuide with two widgets: a drag hint from `from` to `to`.
  virtual void ShowGuideDrag(int index, platform::Node* from, platform::Node* to) = 0;
  // NewUserUI.CloseGuide: the step shown last counts as done.
  virtual void CloseGuide() = 0;
};

// The hooks of a game manager nobody installed a game into: each call logs one warning
// and does nothing; the queries answer as for a finished guide on a plain day scene.
class UninstalledGameHooks final : public GameHooks {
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
  void RandSceneType() override;
  std::string BattleSceneName() override;
  void InitPlayer() override;
  void PauseRun() override;
  float LevelProcess() override;
  void InitAnimation() override;
  void ClearBattle() override;
  void InitGuide() override;
  bool IsGuide(int index) override;
  bool IsGuideComplete() override;
  void ShowGuide(int index, platform::Node* target) override;
  void ShowGuideDrag(int index, platform::Node* from, platform::Node* to) override;
  void CloseGuide() override;
};

}  // namespace economy
