#include "battle/battle_ui.h"

#include "battle/player_ctrl.h"
#include "core/data_config.h"
#include "economy/game_manager.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "ui/ui_manager.h"

namespace battle {

namespace {
constexpr const char* MainScene = "Main";
constexpr const char* HudGroups[] = {"TopLeft", "Top", "TopRight", "RightBottom"};
}  // namespace

void BattleUI::OnCreate() {
  CheckObjDic(GetNode());
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("btnBack"), [this] { OnBtnBackClick(); }, true);
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("StartBtn"), [this] { OnClickStartBtn(); }, true);
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("ShootBtn"), [this] { OnClickShootBtn(); }, false);
}

void BattleUI::OnOpen() {
  ui::UIManager::Instance().CloseAll();
  const bool lesson = economy::GameManager::Instance().isNewUserShoot;
  SetShown("NewUserShoot", lesson);
  SetShown("ShootBtn", true);
  SetShown("StartBtn", !lesson);
  SetShown("NewUserMove", false);
  SetShown("MoveBtn", true);
  SetShown("MoveBtn_FullScreen", false);
  SetUIState(!lesson);
}

void BattleUI::SetShown(const char* name, bool shown) {
  if (platform::Node* node = GetChildNode(name)) node->SetActive(shown);
}

void BattleUI::SetUIState(bool state) {
  for (const char* group : HudGroups) SetShown(group, state);
}

void BattleUI::OnClickStartBtn() {
  SetShown("StartBtn", false);
  PlayerCtrl::Instance()->StartRun();
}

void BattleUI::OnClickShootBtn() {
  economy::GameManager& game = economy::GameManager::Instance();
  if (game.isNewUserShoot) {
    OnClickStartBtn();
    game.SaveNewUserShoot();
    SetShown("NewUserShoot", false);
    StartRoutine(NewUserMoveRoutine(), "NewUserMove");
  }
  PlayerCtrl::Instance()->TouchStart();
}

platform::Routine BattleUI::NewUserMoveRoutine() {
  co_await platform::WaitSeconds{core::DataConfig::NewUserTimeInteral};
  SetShown("NewUserMove", true);
  PlayerCtrl::Instance()->NewUserMove();
}

void BattleUI::StopNewUserMove() {
  platform::Node* hint = GetChildNode("NewUserMove");
  if (!hint || !hint->ActiveSelf()) return;
  hint->SetActive(false);
  economy::GameManager::Instance().SaveNewUserMove();
  PlayerCtrl::Instance()->StopNewUserMove();
  SetUIState(true);
}

void BattleUI::ShowGuideMove() { SetShown("NewUserMove", true); }

void BattleUI::StopGuideMove(int lvl) {
  SetShown("NewUserMove", false);
  economy::GameManager::Instance().SaveGuideMoveLevel(lvl);
  PlayerCtrl::Instance()->StopGuideMove();
  SetUIState(true);
}

void BattleUI::OnBtnBackClick() {
  economy::GameManager& game = economy::GameManager::Instance();
  game.Screens().OpenLoadingSceneUI();
  PlayerCtrl::Instance()->Clear();
  platform::Engine& engine = platform::Engine::Current();
  auto load = engine.GetScenes().LoadSceneAsync(MainScene);
  game.Screens().StartLoading(
      load, [] { economy::GameManager::Instance().ChangeScene(core::GameState::Merge); }, false);
  engine.GetTime().timeScale = 1;
  Close();
}

void RegisterBattleScreens(ui::UIManager& manager) { manager.RegisterScreen<BattleUI>(); }

}  // namespace battle
