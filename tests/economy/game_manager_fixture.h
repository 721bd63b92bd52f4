/*
 * Lets a test drive GameManager without screens, player or guide behind it. The fixture installs
 * one recorder in all three roles; its action methods add a line to a shared list and keep the
 * data they are given, while its query methods answer from fields the test sets beforehand.
 * Callbacks for closing and loading are stored and not run, so the test itself decides when the
 * flow goes on.
 */
#pragma once
// A game manager on a fresh engine, with the calls it makes upward recorded instead of
// reaching screens that do not exist in these tests.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/battle_player_hooks.h"
#include "economy/game_manager.h"
#include "economy/guide_hooks.h"
#include "economy/merge_level_data_module.h"
#include "economy/screen_hooks.h"
#include "economy_fixture.h"

namespace economy_test {

// One recorder answers for the screens, the player and the guide, so that a test reads the
// order of all the calls upward in one list.
class RecordingHooks final : public economy::ScreenHooks,
                             public economy::BattlePlayerHooks,
                             public economy::GuideHooks {
 public:
  // The game receives this object's address three times, so the recorder has to stay alive for as
  // long as the game may call it.
  void InstallInto(economy::GameManager& game) {
    game.SetScreens(this);
    game.SetPlayer(this);
    game.SetGuide(this);
  }

  struct BattleEnd {
    int reslut;
    double gold;
    double diamonds;
  };

  std::vector<std::string> calls;
  std::vector<std::pair<core::ItemType, double>> rewards;  // shown through RewardUI
  // Empty until ShowOffline is called, so a test can tell no offer from an offer of 0.
  std::optional<double> offlineGold;
  std::optional<BattleEnd> battleEnd;
  std::function<void()> battleEndClose;
  std::shared_ptr<platform::AsyncOperation> loading;
  std::function<void()> loadingComplete;
  // By default the guide is finished and step 0 is not due, so a test that is not about the guide
  // gets the ordinary flow.
  bool guideComplete = true;
  bool guideStep0Due = false;
  float levelProcess = 0;
  std::string battleScene = "Battle";

  void OpenMainUI() override { calls.push_back("Open MainUI"); }
  void CloseMainUI() override { calls.push_back("Close MainUI"); }
  void OpenAddEnergyUI() override { calls.push_back("Open AddEnergyUI"); }
  void CloseWeapUI() override { calls.push_back("Close WeapUI"); }
  void OpenBattleUI() override { calls.push_back("Open BattleUI"); }
  void CloseBattleUI() override { calls.push_back("Close BattleUI"); }
  void OpenLoadingSceneUI() override { calls.push_back("Open LoadingSceneUI"); }
  // Only stores the completion callback. The state change that waits for the scene happens when
  // the test calls loadingComplete.
  void StartLoading(std::shared_ptr<platform::AsyncOperation> asyn, std::function<void()> complete,
                    bool isBattle) override {
    calls.push_back(isBattle ? "StartLoading battle" : "StartLoading");
    loading = std::move(asyn);
    loadingComplete = std::move(complete);
  }
  void CloseAll() override { calls.push_back("CloseAll"); }
  void ShowBattleEnd(int reslut, double gold, double diamonds, std::function<void()> close) override {
    calls.push_back("Open BattleEndUI");
    battleEnd = BattleEnd{reslut, gold, diamonds};
    battleEndClose = std::move(close);
  }
  void ShowOffline(double gold) override {
    calls.push_back("Open OfflineUI");
    offlineGold = gold;
  }
  void ShowReward(core::ItemType type, double num) override {
    calls.push_back("Open RewardUI");
    rewards.emplace_back(type, num);
  }
  void RandSceneType() override { calls.push_back("RandSceneType"); }
  std::string BattleSceneName() override { return battleScene; }
  void InitPlayer() override { calls.push_back("PlayerCtrl.Init"); }
  void PauseRun() override { calls.push_back("PauseRun"); }
  float LevelProcess() override { return levelProcess; }
  void InitAnimation() override { calls.push_back("InitAnimation"); }
  void ClearBattle() override { calls.push_back("PlayerCtrl.Clear"); }
  void InitGuide() override { calls.push_back("NewUserUI.Init"); }
  // Step 0 is the only one that can be due; any other index answers false whatever the flag says.
  bool IsGuide(int index) override { return index == 0 && guideStep0Due; }
  bool IsGuideComplete() override { return guideComplete; }
  void ShowGuide(int index, platform::Node*) override {
    calls.push_back("NewUserUI.ShowGuide " + std::to_string(index));
  }
  // Writes the same text as ShowGuide, so the call list does not tell the two apart.
  void ShowGuideDrag(int index, platform::Node*, platform::Node*) override {
    calls.push_back("NewUserUI.ShowGuide " + std::to_string(index));
  }
  void CloseGuide() override { calls.push_back("NewUserUI.CloseGuide"); }
};

class GameManagerTest : public EconomyTest {
 protected:
  // The base constructor has already reset the session, so this first Game() call creates the
  // manager that the test will use.
  GameManagerTest() { hooks.InstallInto(Game()); }

  economy::GameManager& Game() { return economy::GameManager::Instance(); }
  economy::MergeLevelDataModule& Board() { return Game().LvlDM(); }

  // Made-up tables added to those given before; call before the modules are first used.
  void AddTables(const std::map<std::string, std::vector<std::uint8_t>>& files) {
    // UseTables replaces the whole set, so the files are gathered in tables_ and installed
    // together again. A later file for the same path wins; other tables given earlier stay.
    for (const auto& [path, bytes] : files) tables_[path] = bytes;
    UseTables(tables_);
  }

  // A board of `guns` level-1 guns earning `secGold` each per second.
  void BoardEarning(int guns, const std::string& secGold) {
    // Level 2 gets a row that earns 0, so the board's income is guns * secGold. With 0 guns only
    // the table is installed.
    AddTables({{TablePath("Shop_Gun"), TableFile<config::Shop_Gun>({Gun(1, secGold), Gun(2, "0")})}});
    for (int i = 1; i <= guns; ++i) Board().SetElementLevelGrid(i, 1);
  }

  double Gold() { return Game().GetItemNum(core::ItemType::gold, 0); }
  double Energy() { return Game().GetItemNum(core::ItemType::Energy, 0); }

  RecordingHooks hooks;

 private:
  std::map<std::string, std::vector<std::uint8_t>> tables_;
};

}  // namespace economy_test
