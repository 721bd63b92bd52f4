#include "battle/battle_ui.h"

#include "economy/game_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "ui/ui_manager.h"

namespace battle {

namespace {
constexpr const char* MainScene = "Main";
}

void BattleUI::OnCreate() {
  CheckObjDic(GetNode());
  SetBtnFunc(RequireChildElement<platform::widgets::Button>("btnBack"), [this] { OnBtnBackClick(); }, true);
}

void BattleUI::OnOpen() { ui::UIManager::Instance().CloseAll(); }

void BattleUI::OnBtnBackClick() {
  economy::GameManager& game = economy::GameManager::Instance();
  game.Screens().OpenLoadingSceneUI();
  game.Player().ClearBattle();
  platform::Engine& engine = platform::Engine::Current();
  auto load = engine.GetScenes().LoadSceneAsync(MainScene);
  game.Screens().StartLoading(
      load, [] { economy::GameManager::Instance().ChangeScene(core::GameState::Merge); }, false);
  engine.GetTime().timeScale = 1;
  Close();
}

void RegisterBattleScreens(ui::UIManager& manager) { manager.RegisterScreen<BattleUI>(); }

}  // namespace battle
