#pragma once
// The screens the game manager opens, as the app answers them in this engine: through
// UIManager by class name; the loading goes through LoadingSceneUI.
#include <functional>
#include <optional>

#include "economy/screen_hooks.h"
#include "platform/engine.h"

namespace app {

class AppScreens final : public platform::EngineService, public economy::ScreenHooks {
 public:
  explicit AppScreens(platform::Engine&) {}

  struct BattleEnd {
    int reslut = 0;
    double gold = 0;
    double diamonds = 0;
  };
  // What the open end screen holds; empty while it is closed.
  std::optional<BattleEnd> ShownBattleEnd() const;
  // The end screen's close: it runs the close action it was given.
  void CloseBattleEndUI();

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

}  // namespace app
