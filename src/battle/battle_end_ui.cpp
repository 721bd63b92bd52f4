/*
 * Shows a battle's result and carries out the player's way out of it. OnOpen draws the multiplier,
 * so Refresh, which writes it on the label, must come after. Refresh stores the result, the
 * amounts and the close action and starts a new numbered showing. The buttons lead to Collect or
 * Revive, directly or through a video callback, and both check that number before they act and
 * close the screen.
 */
#include "battle/battle_end_ui.h"

#include <utility>

#include "ads/sdk_manager.h"
#include "battle/battle_end_rules.h"
#include "battle/level_reward_item.h"
#include "battle/player_ctrl.h"
#include "core/item_type.h"
#include "economy/game_manager.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace battle {

namespace {

void SetShown(platform::Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}
// Tests the widget itself first, since its node cannot be taken from a null pointer.
template <class C>
void SetShown(C* widget, bool shown) {
  if (widget) SetShown(&widget->GetNode(), shown);
}

void SetText(platform::widgets::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void BattleEndUI::OnCreate() {
  CheckObjDic(GetNode());
  VideoBtn = RequireChildElement<platform::widgets::Button>("VideoBtn");
  RewardBtn = RequireChildElement<platform::widgets::Button>("RewardBtn");
  VideoContinueBtn = RequireChildElement<platform::widgets::Button>("VideoContinueBtn");
  RewardItem = RequireChildElement<LevelRewardItem>("RewardItem");
  RewardDiamondItem = RequireChildElement<LevelRewardItem>("RewardItem2");
  ADNumT = RequireChildElement<platform::widgets::Text>("ADNumT");
  objWin = GetChildNode("titleWin");
  objLose = GetChildNode("titleLose");
  if (RewardBtn) rewardBtnText_ = RewardBtn->GetNode().GetComponentInChildren<platform::widgets::Text>(true);
  SetBtnFunc(
      VideoBtn, [this] { OnClickVideoBtn(); }, true);
  SetBtnFunc(
      RewardBtn, [this] { OnClickRewardBtn(); }, true);
  SetBtnFunc(
      VideoContinueBtn, [this] { OnClickVideoContinueBtn(); }, true);
}

void BattleEndUI::OnOpen() { adP = BattleEndRules::DrawVideoMultiplier(platform::Engine::Current().GetRandom()); }

void BattleEndUI::Refresh(int reslut, double num, double diamond, std::function<void()> oncloseAC) {
  // Raised before anything else, so a video asked for in an earlier showing no longer matches.
  ++showing_;
  result = reslut;
  diamondValue = diamond;
  total = num;

  if (RewardItem) SetText(RewardItem->numT, BattleEndRules::AmountText(num));
  if (RewardDiamondItem) SetText(RewardDiamondItem->numT, BattleEndRules::AmountText(diamond));
  SetText(ADNumT, BattleEndRules::MultiplierText(adP));
  SetText(rewardBtnText_, BattleEndRules::RewardButtonText(result));
  closeAction = std::move(oncloseAC);

  const bool won = result == BattleEndRules::Won;
  SetShown(objWin, won);
  SetShown(RewardItem, won);
  SetShown(RewardDiamondItem, won);
  SetShown(VideoBtn, won);
  SetShown(objLose, !won);
  SetShown(VideoContinueBtn, !won);

  PlayerCtrl& player = *PlayerCtrl::Instance();
  const int level = player.LevelStart();
  // Must stay last: Revive drops the close action stored above and closes the screen, so an
  // earlier call would leave the action set after the revive.
  if (BattleEndRules::IsFreeRevive(result, level)) {
    economy::GameManager::Instance().ResetGuideMoveLevel(level);
    Revive(showing_);
  }
}

// The number catches a screen that was refreshed since; the active check catches one that was
// closed with no Refresh after it.
bool BattleEndUI::IsShowing(std::uint64_t showing) const {
  return showing == showing_ && GetNode().ActiveInHierarchy();
}

void BattleEndUI::Collect(bool watchedVideo, std::uint64_t showing) {
  if (!IsShowing(showing)) return;
  const BattleEndRules::Payment paid = BattleEndRules::Pay(result, total, diamondValue, adP, watchedVideo);
  // A loss skips the rewards but still reaches Close, which is how the leave button works.
  if (result == BattleEndRules::Won) {
    economy::GameManager& game = economy::GameManager::Instance();
    game.SendReward(core::ItemType::gold, paid.gold, false);
    game.SendReward(core::ItemType::diamon, paid.diamonds, false);
  }
  Close();
}

void BattleEndUI::Revive(std::uint64_t showing) {
  if (!IsShowing(showing)) return;
  // The battle goes on: the close action (back to the board) must not run.
  closeAction = nullptr;
  Close();
  PlayerCtrl::Instance()->Resuscitate();
}

void BattleEndUI::OnClickRewardBtn() { Collect(false, showing_); }

void BattleEndUI::OnClickVideoBtn() {
  // Copied now, because showing_ may have moved on by the time the video ends.
  const std::uint64_t showing = showing_;
  ads::SDKManager::RequestRewardVideo(ads::ADTrigger::LevelEnd, [this, showing] { Collect(true, showing); });
}

void BattleEndUI::OnClickVideoContinueBtn() {
  const std::uint64_t showing = showing_;
  ads::SDKManager::RequestRewardVideo(ads::ADTrigger::Resuscitate, [this, showing] { Revive(showing); });
}

void BattleEndUI::OnClose() {
  // The member is emptied before the call, so a second close, even one made from inside the
  // action, finds nothing to run.
  if (auto action = std::exchange(closeAction, nullptr)) action();
}

}  // namespace battle
