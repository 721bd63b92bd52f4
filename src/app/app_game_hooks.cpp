/*
 * Carries out the game manager's requests on the screens, the battle's player and the new-user
 * guide. Screens are opened and closed by name through UIManager. The figures for the battle-end
 * and offline screens are also kept here and can be read back only while their screen is open. The
 * battle-end callback is kept as well, until CloseBattleEndUI runs it.
 */
#include "app/app_game_hooks.h"

#include <string>

#include "battle/player_ctrl.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/scene_manager.h"
#include "screens/loading_scene_ui.h"
#include "ui/new_user_ui.h"
#include "ui/ui_manager.h"

namespace app {

namespace {
constexpr const char* MainUI = "MainUI";
constexpr const char* AddEnergyUI = "AddEnergyUI";
constexpr const char* WeapUI = "WeapUI";
constexpr const char* BattleUI = "BattleUI";
constexpr const char* BattleEndUI = "BattleEndUI";
constexpr const char* OfflineUI = "OfflineUI";
constexpr const char* RewardUI = "RewardUI";

ui::UIManager& Screens() { return ui::UIManager::Instance(); }
// A screen that exists but is inactive, itself or through a parent, counts as closed.
bool IsOpen(const char* name) {
  ui::UIBase* screen = Screens().GetUI(name);
  return screen && screen->GetNode().ActiveInHierarchy();
}
}  // namespace

// offlineGold_ keeps its last value after the screen closes, so the open check is what marks it as
// current. An empty optional means no screen, which differs from an offer of 0 gold.
std::optional<double> AppGameHooks::OfflineGold() const {
  if (!IsOpen(OfflineUI)) return std::nullopt;
  return offlineGold_;
}

std::optional<AppGameHooks::BattleEnd> AppGameHooks::ShownBattleEnd() const {
  if (!IsOpen(BattleEndUI)) return std::nullopt;
  return battleEnd_;
}

// Does nothing when the screen is not open, so the stored callback does not run then.
void AppGameHooks::CloseBattleEndUI() {
  if (!IsOpen(BattleEndUI)) return;
  Screens().Close(BattleEndUI);
  // The member is emptied before the call, so the callback cannot run twice, and one that shows
  // another battle end keeps the new callback it stores.
  if (auto close = std::exchange(battleEndClose_, nullptr)) close();
}

void AppGameHooks::OpenMainUI() { Screens().Open(MainUI); }
void AppGameHooks::CloseMainUI() { Screens().Close(MainUI); }
void AppGameHooks::OpenAddEnergyUI() { Screens().Open(AddEnergyUI); }
void AppGameHooks::CloseWeapUI() { Screens().Close(WeapUI); }
void AppGameHooks::OpenBattleUI() { Screens().Open(BattleUI); }
void AppGameHooks::CloseBattleUI() { Screens().Close(BattleUI); }
void AppGameHooks::OpenLoadingSceneUI() { Screens().Open<screens::LoadingSceneUI>(); }
void AppGameHooks::CloseAll() { Screens().CloseAll(); }

void AppGameHooks::StartLoading(std::shared_ptr<platform::AsyncOperation> asyn, std::function<void()> complete,
                                bool isBattle) {
  // The loading screen must already be open, as OpenLoadingSceneUI leaves it; this method does not
  // open it.
  auto* loading = Screens().GetUI<screens::LoadingSceneUI>();
  if (loading && loading->GetNode().ActiveInHierarchy()) {
    loading->StartLoading(std::move(asyn), std::move(complete), isBattle);
    return;
  }
  // Only when the loading screen could not open (its layout is missing, logged then): the
  // scene still comes in and the game goes on.
  platform::Log::Warning("StartLoading: no loading screen; the scene loads without it");
  // The operation itself now runs the completion callback, and isBattle has no effect on this
  // path.
  asyn->OnCompleted(std::move(complete));
}

// Replaces a close callback still waiting from an earlier battle end without running it.
void AppGameHooks::ShowBattleEnd(int reslut, double gold, double diamonds, std::function<void()> close) {
  Screens().Open(BattleEndUI);
  battleEnd_ = {reslut, gold, diamonds};
  battleEndClose_ = std::move(close);
}

void AppGameHooks::ShowOffline(double gold) {
  Screens().Open(OfflineUI);
  offlineGold_ = gold;
}

void AppGameHooks::ShowReward(core::ItemType, double) { Screens().Open(RewardUI); }

// This and the player calls below use the instance directly, so a PlayerCtrl must exist by then.
void AppGameHooks::RandSceneType() { battle::PlayerCtrl::Instance()->RandSceneType(); }
std::string AppGameHooks::BattleSceneName() { return battle::PlayerCtrl::Instance()->BattleSceneName(); }
void AppGameHooks::InitPlayer() { battle::PlayerCtrl::Instance()->Init(); }
void AppGameHooks::PauseRun() { battle::PlayerCtrl::Instance()->PauseRun(); }
float AppGameHooks::LevelProcess() { return battle::PlayerCtrl::Instance()->LevelProcess(); }
void AppGameHooks::InitAnimation() { battle::PlayerCtrl::Instance()->InitAnimation(); }
void AppGameHooks::ClearBattle() { battle::PlayerCtrl::Instance()->Clear(); }

void AppGameHooks::InitGuide() { ui::NewUserUI::Init(); }
bool AppGameHooks::IsGuide(int index) { return ui::NewUserUI::IsGuide(index); }
bool AppGameHooks::IsGuideComplete() { return ui::NewUserUI::isCompleteGuide(); }

namespace {
// A null node gives a null image, so the guide calls below can be made without a target.
platform::ui::Image* ImageOf(platform::Node* node) { return node ? node->GetComponent<platform::ui::Image>() : nullptr; }
}  // namespace

void AppGameHooks::ShowGuide(int index, platform::Node* target) { ui::NewUserUI::ShowGuide(index, ImageOf(target)); }
void AppGameHooks::ShowGuideDrag(int index, platform::Node* from, platform::Node* to) {
  ui::NewUserUI::ShowGuide(index, ImageOf(from), ImageOf(to));
}
void AppGameHooks::CloseGuide() { ui::NewUserUI::CloseGuide(); }

}  // namespace app
