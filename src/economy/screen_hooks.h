#pragma once
// The screens the game manager opens and closes: they live in layers above this one, so
// the app installs an implementation (GameManager::SetScreens); until then every call is
// skipped with a warning.
#include <functional>
#include <memory>

#include "core/item_type.h"

namespace platform {
class AsyncOperation;
}

namespace economy {

class ScreenHooks {
 public:
  virtual ~ScreenHooks() = default;

  // By class (open = shown on top of the others).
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
};

}  // namespace economy
