/*
 * Opens, closes and fills the game's screens through the single UIManager instance. It holds no
 * state: what the end screen shows is read back from the screen itself. Screens that need no data
 * are opened by name alone, while those that show figures are opened by type and then given them
 * through Refresh. Loading takes two calls, OpenLoadingSceneUI first and StartLoading after it.
 */
#include "app/app_screens.h"

#include <string>

#include "battle/battle_end_ui.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/scene_manager.h"
#include "screens/loading_scene_ui.h"
#include "screens/offline_ui.h"
#include "screens/reward_ui.h"
#include "ui/ui_manager.h"

namespace app {

namespace {
constexpr const char* MainUI = "MainUI";
constexpr const char* AddEnergyUI = "AddEnergyUI";
constexpr const char* WeapUI = "WeapUI";
constexpr const char* BattleUI = "BattleUI";
constexpr const char* BattleEndUI = "BattleEndUI";

ui::UIManager& Screens() { return ui::UIManager::Instance(); }
// The manager can know a screen whose node is inactive, so finding it is not enough: it counts as
// open only while its node is active in the hierarchy.
bool IsOpen(const char* name) {
  ui::UIBase* screen = Screens().GetUI(name);
  return screen && screen->GetNode().ActiveInHierarchy();
}
}  // namespace

std::optional<AppScreens::BattleEnd> AppScreens::ShownBattleEnd() const {
  if (!IsOpen(BattleEndUI)) return std::nullopt;
  // The result is used without a null test, so the lookup by type must find the same screen that
  // IsOpen has just found by name.
  const auto* screen = Screens().GetUI<battle::BattleEndUI>();
  return BattleEnd{screen->Result(), screen->Total(), screen->DiamondValue()};
}

void AppScreens::CloseBattleEndUI() {
  if (IsOpen(BattleEndUI)) Screens().Close(BattleEndUI);
}

void AppScreens::OpenMainUI() { Screens().Open(MainUI); }
void AppScreens::CloseMainUI() { Screens().Close(MainUI); }
void AppScreens::OpenAddEnergyUI() { Screens().Open(AddEnergyUI); }
void AppScreens::CloseWeapUI() { Screens().Close(WeapUI); }
void AppScreens::OpenBattleUI() { Screens().Open(BattleUI); }
void AppScreens::CloseBattleUI() { Screens().Close(BattleUI); }
void AppScreens::OpenLoadingSceneUI() { Screens().Open<screens::LoadingSceneUI>(); }
void AppScreens::CloseAll() { Screens().CloseAll(); }

// Only looks the loading screen up and never opens it, so a call made before OpenLoadingSceneUI
// takes the fallback path below.
void AppScreens::StartLoading(std::shared_ptr<platform::AsyncOperation> asyn, std::function<void()> complete,
                              bool isBattle) {
  auto* loading = Screens().GetUI<screens::LoadingSceneUI>();
  if (loading && loading->GetNode().ActiveInHierarchy()) {
    loading->StartLoading(std::move(asyn), std::move(complete), isBattle);
    return;
  }
  // Only when the loading screen could not open (its layout is missing, logged then): the
  // scene still comes in and the game goes on.
  platform::Log::Warning("StartLoading: no loading screen; the scene loads without it");
  // complete is still handed over here, so the caller's next step does not depend on the screen.
  // isBattle has no use on this path.
  asyn->OnCompleted(std::move(complete));
}

void AppScreens::ShowBattleEnd(int reslut, double gold, double diamonds, std::function<void()> close) {
  if (auto* screen = Screens().Open<battle::BattleEndUI>()) screen->Refresh(reslut, gold, diamonds, std::move(close));
}

void AppScreens::ShowOffline(double gold) {
  if (auto* popup = Screens().Open<screens::OfflineUI>()) popup->Refresh(gold, nullptr);
}

void AppScreens::ShowReward(core::ItemType type, double num) {
  if (auto* popup = Screens().Open<screens::RewardUI>()) popup->Refresh(type, num, nullptr);
}

}  // namespace app
