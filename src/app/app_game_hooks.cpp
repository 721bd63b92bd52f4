#include "app/app_game_hooks.h"

#include <string>

#include "platform/scene_manager.h"
#include "screens/main_ui.h"
#include "ui/ui_manager.h"

namespace app {

namespace {
constexpr const char* MainUI = "MainUI";
constexpr const char* AddEnergyUI = "AddEnergyUI";
constexpr const char* WeapUI = "WeapUI";
constexpr const char* BattleUI = "BattleUI";
constexpr const char* LoadingSceneUI = "LoadingSceneUI";
constexpr const char* BattleEndUI = "BattleEndUI";
constexpr const char* OfflineUI = "OfflineUI";
constexpr const char* RewardUI = "RewardUI";
constexpr const char* NewUserUI = "NewUserUI";
}  // namespace

std::optional<double> AppGameHooks::OfflineGold() const {
  if (!screens_.IsOpen(OfflineUI)) return std::nullopt;
  return offlineGold_;
}

std::optional<AppGameHooks::BattleEnd> AppGameHooks::ShownBattleEnd() const {
  if (!screens_.IsOpen(BattleEndUI)) return std::nullopt;
  return battleEnd_;
}

void AppGameHooks::CloseBattleEndUI() {
  if (!screens_.IsOpen(BattleEndUI)) return;
  screens_.Close(BattleEndUI);
  if (auto close = std::exchange(battleEndClose_, nullptr)) close();
}

// The board is a real screen; the list of open screens keeps its name beside the stand-ins.
void AppGameHooks::OpenMainUI() {
  screens_.Open(MainUI);
  ui::UIManager::Instance().Open<screens::MainUI>();
}
void AppGameHooks::CloseMainUI() {
  screens_.Close(MainUI);
  ui::UIManager::Instance().Close<screens::MainUI>();
}
void AppGameHooks::OpenAddEnergyUI() { screens_.Open(AddEnergyUI); }
void AppGameHooks::CloseWeapUI() { screens_.Close(WeapUI); }
void AppGameHooks::OpenBattleUI() { screens_.Open(BattleUI); }
void AppGameHooks::CloseBattleUI() { screens_.Close(BattleUI); }
void AppGameHooks::OpenLoadingSceneUI() { screens_.Open(LoadingSceneUI); }
void AppGameHooks::CloseAll() { screens_.CloseAll(); }

void AppGameHooks::StartLoading(std::shared_ptr<platform::AsyncOperation> asyn, std::function<void()> complete,
                                bool /*isBattle*/) {
  asyn->allowSceneActivation = true;
  asyn->OnCompleted([this, complete = std::move(complete)] {
    screens_.Close(LoadingSceneUI);
    if (complete) complete();
  });
}

void AppGameHooks::ShowBattleEnd(int reslut, double gold, double diamonds, std::function<void()> close) {
  screens_.Open(BattleEndUI);
  battleEnd_ = {reslut, gold, diamonds};
  battleEndClose_ = std::move(close);
}

void AppGameHooks::ShowOffline(double gold) {
  screens_.Open(OfflineUI);
  offlineGold_ = gold;
}

void AppGameHooks::ShowReward(core::ItemType, double) { screens_.Open(RewardUI); }

void AppGameHooks::RandSceneType() { player_.RandSceneType(); }
std::string AppGameHooks::BattleSceneName() { return player_.BattleSceneName(); }
float AppGameHooks::LevelProcess() { return player_.LevelProcess(); }

void AppGameHooks::InitGuide() { guide_.Init(); }
bool AppGameHooks::IsGuide(int index) { return guide_.IsGuide(index); }
bool AppGameHooks::IsGuideComplete() { return guide_.IsComplete(); }

void AppGameHooks::ShowGuide(int index, platform::Node*) {
  guide_.Show(index);
  screens_.Open(NewUserUI);
}
void AppGameHooks::ShowGuideDrag(int index, platform::Node*, platform::Node*) {
  guide_.Show(index);
  screens_.Open(NewUserUI);
}
void AppGameHooks::CloseGuide() {
  guide_.Close();
  screens_.Close(NewUserUI);
}

}  // namespace app
