/*
 * Draws the battle HUD from the player's state and passes button presses on to the player.
 * OnCreate finds the widgets and subscribes to events; OnOpen then sets everything from current
 * values, and later events trigger a reread of the part that changed. The reload bar is the
 * exception: an event starts it, Update advances it on its own clock and another event ends it.
 * Flashes and the delayed steering hint run as named routines. The pause sets the engine's global
 * time scale to 0, so each way out of it must set it back to 1.
 */
#include "battle/battle_ui.h"

#include <string>

#include "battle/battle_end_ui.h"
#include "battle/battle_hud_rules.h"
#include "battle/gun_rules.h"
#include "battle/move_ctrl.h"
#include "battle/player_ctrl.h"
#include "core/custom_tools.h"
#include "core/data_config.h"
#include "core/data_manager.h"
#include "core/event_names.h"
#include "core/item_type.h"
#include "core/sound_manager.h"
#include "economy/game_manager.h"
#include "economy/shop_data_module.h"
#include "platform/engine.h"
#include "platform/motion/ui_tweens.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/on_button_press.h"
#include "ui/ui_manager.h"

namespace battle {

namespace {

constexpr const char* MainScene = "Main";
// Hidden and shown together by SetUIState, so a lesson can clear the HUD around its button.
constexpr const char* HudGroups[] = {"TopLeft", "Top", "TopRight", "RightBottom"};
// Each name serves both as the node's name in the layout and as the name of its flash routine.
constexpr const char* LeftFlash = "ByAtkingLeft";
constexpr const char* RightFlash = "ByAtkingRight";
constexpr int HitFromLeft = 1;
constexpr int HitFromRight = 2;

using core::EventNames;

void SetShown(platform::Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}
template <class C>
void SetShown(C* widget, bool shown) {
  if (widget) SetShown(&widget->GetNode(), shown);
}
// Assigns only a changed text, so refreshing with the same value leaves the label untouched.
void SetText(platform::widgets::Text* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}
void SetFill(platform::widgets::Image* image, float amount) {
  if (image) image->SetFillAmount(amount);
}

PlayerCtrl& Player() { return *PlayerCtrl::Instance(); }
economy::GameManager& Game() { return economy::GameManager::Instance(); }

// Can be null; the callers then fall back to no held fire and a reload time of 0.
const config::Shop_Gun* GunInUse() {
  return core::DataManager::Instance().GetDataModule<economy::ShopDataModule>().GetCurUse();
}

}  // namespace

void BattleUI::OnCreate() {
  using platform::widgets::Button;
  CheckObjDic(GetNode());
  ReloadBtn = RequireChildElement<Button>("ReloadBtn");
  BulletInfo = GetChildNode("BulletInfo");
  BulletNumT = RequireChildElement<platform::widgets::Text>("BulletNumT");
  BulletNum = RequireChildElement<platform::widgets::Text>("BulletNum");
  HPProcess = RequireChildElement<platform::widgets::Image>("HPProcess");
  HPT = RequireChildElement<platform::widgets::Text>("HPT");
  ReloadAnim = GetChildNode("ReloadAnim");
  ReloadSlider = RequireChildElement<platform::widgets::Image>("ReloadSlider");
  StartBtn = RequireChildElement<Button>("StartBtn");
  ShootBtn = RequireChildElement<Button>("ShootBtn");
  KillBtn = RequireChildElement<Button>("KillBtn");
  LevelStart = RequireChildElement<platform::widgets::Text>("LevelStart");
  LevelEnd = RequireChildElement<platform::widgets::Text>("LevelEnd");
  LevelProcess = RequireChildElement<platform::widgets::Image>("LevelProcess");
  ShouLeiNum = RequireChildElement<platform::widgets::Text>("ShouLeiNum");
  ByAtking = GetChildNode("ByAtking");
  ByAtkingLeft = GetChildNode(LeftFlash);
  ByAtkingRight = GetChildNode(RightFlash);
  lblGoldNum = RequireChildElement<platform::widgets::Text>("lblGoldNum");
  btnSuspend = RequireChildElement<Button>("btnSuspend");
  GroupSuspend = GetChildNode("GroupSuspend");
  btnContinue = RequireChildElement<Button>("btnContinue");
  btnBack = RequireChildElement<Button>("btnBack");
  NewUserShoot = GetChildNode("NewUserShoot");
  NewUserMove = GetChildNode("NewUserMove");
  // A group the layout lacks is left out of the list.
  for (const char* group : HudGroups)
    if (platform::Node* node = GetChildNode(group)) hudGroups_.push_back(node);
  MoveBtn = RequireChildElement<MoveCtrl>("MoveBtn");
  MoveBtn_FullScreen = GetChildElement<MoveCtrl>("MoveBtn_FullScreen");
  // Without the panel both lists stay empty, IsBlinking is false and RefreshBullet changes only
  // the two texts.
  if (BulletInfo) {
    BulletInfo->GetComponentsInChildren(blinkTweens_, true);
    BulletInfo->GetComponentsInChildren(bulletGraphics_, true);
  }

  SetBtnFunc(
      ReloadBtn, [this] { OnClickReloadBtn(); }, true);
  SetBtnFunc(
      StartBtn, [this] { OnClickStartBtn(); }, true);
  SetBtnFunc(
      ShootBtn, [this] { OnClickShootBtn(); }, false);
  SetBtnFunc(
      KillBtn, [this] { OnClikKillBtn(); }, false);
  SetBtnFunc(
      btnSuspend, [this] { OnBtnSuspendClick(); }, true);
  SetBtnFunc(
      btnContinue, [this] { OnBtnContinueClick(); }, true);
  SetBtnFunc(
      btnBack, [this] { OnBtnBackClick(); }, true);
  if (ShootBtn) {
    pressBtn = ShootBtn->GetNode().GetComponent<ui::OnButtonPress>();
    // The press component is added when the layout has none, so pressBtn is set whenever ShootBtn
    // exists.
    if (!pressBtn) pressBtn = ShootBtn->GetNode().AddComponent<ui::OnButtonPress>();
    pressBtn->SetFireAction([] { Player().TouchStart(); });
  }

  Events().Add(EventNames::OnPlayerByHit, this, &BattleUI::OnPlayerByHit);
  Events().Add(EventNames::OnChangePlayerHP, this, &BattleUI::OnChangePlayerHP);
  Events().Add(EventNames::OnChangeBullet, this, &BattleUI::OnChangeBullet);
  Events().Add(EventNames::OnStartReload, this, &BattleUI::OnStartReload);
  Events().Add(EventNames::OnEndReload, this, &BattleUI::OnEndReload);
  Events().Add(EventNames::OnRefreshLevelProcess, this, &BattleUI::OnRefreshLevelProcess);
  Events().Add(EventNames::OnUseShouLei, this, &BattleUI::OnUseShouLei);
  Events().Add(EventNames::OnChangeGold, this, &BattleUI::OnGoldChange);
}

void BattleUI::OnOpen() {
  ui::UIManager::Instance().CloseAll();
  // Events report only changes, so the opening HUD has to read every figure once itself.
  RefreshHP();
  RefreshBullet();
  SetShown(ReloadAnim, false);
  isReload = false;
  SetShown(StartBtn, true);

  SetText(LevelStart, std::to_string(Player().LevelStart()));
  SetText(LevelEnd, std::to_string(Player().LevelEnd()));
  RefreshLevelProcess();

  // Only the automatic rifle fires while its button is held; the others fire once a click.
  const config::Shop_Gun* gun = GunInUse();
  if (pressBtn) pressBtn->SetEnabled(gun && gun->weapType() == static_cast<int>(GunType::ChongFengQiang));

  RefreshShouLei();
  // Must follow RefreshHP, which shows this overlay when the health fill is 0; the HUD opens
  // without it.
  SetShown(ByAtking, false);
  SetShown(ByAtkingLeft, false);
  SetShown(ByAtkingRight, false);
  SetShown(GroupSuspend, false);
  RefreshGold();

  // In the shooting lesson the start button and the HUD groups are hidden and the shoot button
  // stays; the first shot starts the run. The groups come back in StopNewUserMove or
  // StopGuideMove.
  const bool lesson = Game().isNewUserShoot;
  SetShown(NewUserShoot, lesson);
  SetShown(ShootBtn, true);
  SetShown(StartBtn, !lesson);
  SetShown(NewUserMove, false);
  SetShown(MoveBtn, true);
  SetShown(MoveBtn_FullScreen, false);
  SetUIState(!lesson);
}

void BattleUI::Update() {
  // The bar is only a picture of the reload: filling it ends nothing, and it runs until
  // OnEndReload. With a reload time of 2 s, 0.5 s gives a fill of 0.25.
  if (!isReload) return;
  reloadNowTime += static_cast<float>(platform::Engine::Current().GetTime().deltaTime);
  SetFill(ReloadSlider, BattleHudRules::ReloadFill(reloadNowTime, reloadTimeTotal));
}

void BattleUI::SetUIState(bool state) {
  for (platform::Node* group : hudGroups_) SetShown(group, state);
}

void BattleUI::RefreshHP() {
  SetText(HPT, Player().hpDesc());
  SetFill(HPProcess, Player().hpProcess());
  // Works both ways: a later refresh with health above 0 hides the overlay again.
  SetShown(ByAtking, Player().hpProcess() <= 0);
}

BattleUI::View BattleUI::Shown() const {
  auto shown = [](const platform::Node* node) { return node && node->ActiveInHierarchy(); };
  View v;
  v.blink = IsBlinking();
  v.reloading = shown(ReloadAnim);
  // Read even while the bar is hidden, so it may be left from the last reload; look at v.reloading
  // first.
  v.reloadFill = ReloadSlider ? ReloadSlider->FillAmount() : 0;
  v.flashLeft = shown(ByAtkingLeft);
  v.flashRight = shown(ByAtkingRight);
  v.dead = shown(ByAtking);
  v.paused = shown(GroupSuspend);
  v.startBtn = StartBtn && shown(&StartBtn->GetNode());
  v.shootLesson = shown(NewUserShoot);
  v.moveHint = shown(NewUserMove);
  return v;
}

// The first tween speaks for the whole list, because RefreshBullet starts and stops the tweens
// together.
bool BattleUI::IsBlinking() const { return !blinkTweens_.empty() && blinkTweens_.front()->Enabled(); }

void BattleUI::RefreshBullet() {
  const PlayerCtrl& player = Player();
  SetText(BulletNumT, "/" + std::to_string(player.total));
  SetText(BulletNum, std::to_string(player.curBulletNum));
  // 6 bullets stop the blink and 5 start it.
  if (!BattleHudRules::IsLowAmmo(player.curBulletNum)) {
    if (IsBlinking())
      for (platform::TweenColor* tween : blinkTweens_) tween->SetEnabled(false);
    // A tween stopped halfway leaves its tint behind, so the colour is put back to white.
    for (platform::widgets::Graphic* graphic : bulletGraphics_) graphic->color = platform::Color::White();
  } else if (!IsBlinking()) {
    // Started only when not already blinking: going from 5 bullets to 4 lets the blink run on
    // instead of jumping back to its beginning.
    for (platform::TweenColor* tween : blinkTweens_) {
      tween->ResetToBeginning();
      tween->PlayForward();
    }
  }
}

void BattleUI::RefreshShouLei() { SetText(ShouLeiNum, std::to_string(Player().shouLeiNum)); }

void BattleUI::RefreshGold() {
  SetText(lblGoldNum, core::CustomTools::FromatString(Game().GetItemNum(core::ItemType::gold, 0)));
}

void BattleUI::RefreshLevelProcess() { SetFill(LevelProcess, Player().LevelProcess()); }

void BattleUI::OnChangePlayerHP(const core::EventData&) { RefreshHP(); }
void BattleUI::OnChangeBullet(const core::EventData&) { RefreshBullet(); }
void BattleUI::OnRefreshLevelProcess(const core::EventData&) { RefreshLevelProcess(); }
void BattleUI::OnUseShouLei(const core::EventData&) { RefreshShouLei(); }
void BattleUI::OnGoldChange(const core::EventData&) { RefreshGold(); }

void BattleUI::OnStartReload(const core::EventData&) {
  const config::Shop_Gun* gun = GunInUse();
  // With no gun the time is 0, which ReloadFill turns into a full bar at the next Update.
  reloadTimeTotal = gun ? gun->reloadTime() : 0;
  SetShown(ReloadAnim, true);
  SetFill(ReloadSlider, 0);
  // Starting from 0 also restarts the bar if a reload begins while another is still shown.
  reloadNowTime = 0;
  isReload = true;
}

void BattleUI::OnEndReload(const core::EventData&) {
  SetShown(ReloadAnim, false);
  isReload = false;
}

void BattleUI::OnPlayerByHit(const core::EventData& data) {
  // Data of another type, or a number other than 1 or 2, flashes nothing.
  if (!data.Is<int>()) return;
  const int side = data.As<int>();
  if (side != HitFromLeft && side != HitFromRight) return;
  // One routine name per side keeps the two timers apart: a hit from the right does not cut short
  // a flash on the left.
  const char* name = side == HitFromLeft ? LeftFlash : RightFlash;
  // A new hit from the same side shows the flash for a full second from now.
  StopRoutine(std::string_view(name));
  StartRoutine(SideFlash(side == HitFromLeft ? ByAtkingLeft : ByAtkingRight), name);
}

// Stopping this routine early leaves the side shown, so a restarted flash stays lit without a gap.
platform::Routine BattleUI::SideFlash(platform::Node* side) {
  SetShown(side, true);
  co_await platform::WaitSeconds{SideFlashSeconds};
  SetShown(side, false);
}

void BattleUI::OnClickStartBtn() {
  SetShown(StartBtn, false);
  Player().StartRun();
}

void BattleUI::OnClickShootBtn() {
  economy::GameManager& game = Game();
  // The lesson's first shot also does the start button's work, since that button is hidden, and
  // sets off the delayed steering hint. It then goes on to fire like any other shot.
  if (game.isNewUserShoot) {
    OnClickStartBtn();
    game.SaveNewUserShoot();
    SetShown(NewUserShoot, false);
    StartRoutine(NewUserMoveRoutine(), "NewUserMove");
  }
  Player().TouchStart();
}

void BattleUI::OnClickReloadBtn() { Player().Reload(); }

void BattleUI::OnClikKillBtn() {
  PlayerCtrl& player = Player();
  // With no grenade left the tap throws nothing and plays no click.
  if (player.shouLeiNum > 0) {
    player.UseSkill_FunScreen();
    if (core::SoundManager* sound = core::SoundManager::Instance())
      sound->PlaySound(core::SoundManager::Sound::Click, false);
  }
  RefreshShouLei();
}

void BattleUI::OnBtnSuspendClick() {
  Player().PauseRun();
  // This scale is global and outlasts the screen; OnBtnContinueClick and OnBtnBackClick both
  // restore it.
  platform::Engine::Current().GetTime().timeScale = 0;
  SetShown(GroupSuspend, true);
}

void BattleUI::OnBtnContinueClick() {
  // This is the player's method, not this class's StopNewUserMove: continuing neither hides the
  // steering hint nor saves the lesson as done.
  Player().StopNewUserMove();
  platform::Engine::Current().GetTime().timeScale = 1;
  SetShown(GroupSuspend, false);
}

platform::Routine BattleUI::NewUserMoveRoutine() {
  // The hint waits so that the run gets going first; only then are the hint shown and the player
  // told.
  co_await platform::WaitSeconds{core::DataConfig::NewUserTimeInteral};
  SetShown(NewUserMove, true);
  Player().NewUserMove();
}

void BattleUI::StopNewUserMove() {
  // Acts only while the hint is up, so further drags do not save the lesson again.
  if (!NewUserMove || !NewUserMove->ActiveSelf()) return;
  NewUserMove->SetActive(false);
  Game().SaveNewUserMove();
  Player().StopNewUserMove();
  SetUIState(true);
}

void BattleUI::ShowGuideMove() { SetShown(NewUserMove, true); }

void BattleUI::StopGuideMove(int lvl) {
  // Unlike StopNewUserMove there is no check that the hint is up: each call saves the level and
  // tells the player.
  SetShown(NewUserMove, false);
  Game().SaveGuideMoveLevel(lvl);
  Player().StopGuideMove();
  SetUIState(true);
}

void BattleUI::OnBtnBackClick() {
  economy::GameManager& game = Game();
  game.Screens().OpenLoadingSceneUI();
  Player().Clear();
  platform::Engine& engine = platform::Engine::Current();
  auto load = engine.GetScenes().LoadSceneAsync(MainScene);
  // The callback fetches the game manager itself and captures nothing of this screen, which is
  // closed below.
  game.Screens().StartLoading(
      load, [] { economy::GameManager::Instance().ChangeScene(core::GameState::Merge); }, false);
  // The pause may have left the scale at 0; without this the next scene would begin with time
  // stopped.
  engine.GetTime().timeScale = 1;
  SetShown(GroupSuspend, false);
  Close();
}

void RegisterBattleScreens(ui::UIManager& manager) {
  manager.RegisterScreen<BattleUI>();
  manager.RegisterScreen<BattleEndUI>();
}

}  // namespace battle
