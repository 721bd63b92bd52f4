#pragma once
// The game manager's calls upward, as the app answers them in this engine. Screens open and
// close through UIManager by class name (classes still to be built are stand-ins, see
// app/pending_screens.h); the loading goes through LoadingSceneUI; the guide is NewUserUI's
// guide book; the battle's player is battle::PlayerCtrl. The popups keep what they were
// shown so that the driver and the tests can read it.
#include <functional>
#include <optional>

#include "economy/game_hooks.h"
#include "platform/engine.h"

namespace app {

class AppGameHooks final : public platform::EngineService, public economy::GameHooks {
 public:
  explicit AppGameHooks(platform::Engine&) {}

  // What the open offline popup offers (it pays nothing yet); empty while it is closed.
  std::optional<double> OfflineGold() const;
  struct BattleEnd {
    int reslut = 0;
    double gold = 0;
    double diamonds = 0;
  };
  // What the open end screen shows; empty while it is closed.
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

 private:
  double offlineGold_ = 0;
  BattleEnd battleEnd_;
  std::function<void()> battleEndClose_;
};

}  // namespace app
