/*
 * Runs one spin of the wheel from payment to payout. A start button leads to OnStartRotate, which
 * draws the prize and works out the final angle before anything moves; Update then turns the wheel
 * until it rests, and RotateEnd hands the prize to the reward popup. The flag isRotate ties this
 * together: it blocks new starts and the close button, and tells OnClose whether a prize is still
 * owed. It has to be cleared before a prize is paid, so that one spin pays once.
 */
#include "screens/turntable_ui.h"

#include <string>

#include "ads/sdk_manager.h"
#include "core/custom_tools.h"
#include "core/data_config.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/reward_ui.h"
#include "screens/screen_widgets.h"
#include "ui/ui_manager.h"

namespace screens {

using core::EVENT;
using core::EventManager;
using core::EventNames;
using economy::GameManager;
using economy::LuckyWheel;

namespace {
economy::MergeLevelDataModule& Board() {
  return core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>();
}
double Owned(core::ItemType it) { return GameManager::Instance().GetItemNum(it, 0); }
core::ItemType IconItem(TurntableUI::RewardType type) {
  using RewardType = TurntableUI::RewardType;
  switch (type) {
    case RewardType::Box: return core::ItemType::GunBox;
    case RewardType::Diamond: return core::ItemType::diamon;
    case RewardType::Energy: return core::ItemType::Energy;
    case RewardType::Gold: return core::ItemType::gold;
  }
  // Reached only by a value without a case above, which then gets the gold icon.
  return core::ItemType::gold;
}
// Returns null when the object, the path or the component is missing; the users of picIcon and
// lblInfo have to allow for that.
template <class T>
T* At(platform::Node* obj, const char* path) {
  platform::Node* node = obj ? obj->Find(path) : nullptr;
  return node ? node->GetComponent<T>() : nullptr;
}
}  // namespace

void TurntableUI::OnCreate() {
  using platform::widgets::Button;
  using platform::widgets::Text;
  CheckObjDic(GetNode());
  lblDiamond = RequireChildElement<Text>("lblDiamondTotal");
  lblGold = RequireChildElement<Text>("lblGoldTotal");
  lblEnergyTotal = RequireChildElement<Text>("lblEnergyTotal");
  btnVideoStart = RequireChildElement<Button>("btnVideoStart");
  btnDiamondStart = RequireChildElement<Button>("btnDiamondStart");
  btnClose = RequireChildElement<Button>("BackBtn");
  groupRotate = GetChildNode("GroupRotate");
  for (int i = 0; i < LuckyWheel::PrizeCount; ++i) {
    RewardItem& item = RewardItems[static_cast<std::size_t>(i)];
    // Prize ids start at 1 while the array starts at 0: index 0 holds id 1 and the node
    // "RewardItem1".
    item.rewardId = i + 1;
    item.obj = GetChildNode("RewardItem" + std::to_string(i + 1));
    item.picIcon = At<platform::widgets::Image>(item.obj, "Info/picIcon");
    item.lblInfo = At<platform::widgets::Text>(item.obj, "Info/lblInfo");
    item.tempAngle = LuckyWheel::SegmentAngle(item.rewardId);
  }
  SetBtnFunc(
      btnVideoStart, [this] { OnBtnVideoStartClick(); }, true);
  SetBtnFunc(
      btnDiamondStart, [this] { OnBtnDiamondStartClick(); }, true);
  SetBtnFunc(
      btnClose, [this] { OnBtnCloseClick(); }, true);
}

void TurntableUI::OnActive() {
  EventManager::Add(EventNames::OnChangeGold, EVENT(this, &TurntableUI::OnChangeGold));
  EventManager::Add(EventNames::OnChangeDiamon, EVENT(this, &TurntableUI::OnChangeDiamon));
  EventManager::Add(EventNames::OnChangeEnergy, EVENT(this, &TurntableUI::OnChangeEnergy));
  // The energy count is announced under OnRefreshEnergy; the label follows both.
  EventManager::Add(EventNames::OnRefreshEnergy, EVENT(this, &TurntableUI::OnChangeEnergy));
}

void TurntableUI::OnDisActive() {
  EventManager::Remove(EventNames::OnChangeGold, EVENT(this, &TurntableUI::OnChangeGold));
  EventManager::Remove(EventNames::OnChangeDiamon, EVENT(this, &TurntableUI::OnChangeDiamon));
  EventManager::Remove(EventNames::OnChangeEnergy, EVENT(this, &TurntableUI::OnChangeEnergy));
  EventManager::Remove(EventNames::OnRefreshEnergy, EVENT(this, &TurntableUI::OnChangeEnergy));
}

void TurntableUI::OnOpen() {
  OnChangeGold({});
  OnChangeDiamon({});
  OnChangeEnergy({});
  RefreshRewardItem();
}

void TurntableUI::OnChangeGold(const core::EventData&) {
  SetLabel(lblGold, core::CustomTools::FromatString(Owned(core::ItemType::gold)));
}

void TurntableUI::OnChangeDiamon(const core::EventData&) {
  const double diamonds = Owned(core::ItemType::diamon);
  SetLabel(lblDiamond, std::to_string(static_cast<long long>(diamonds)));
  // During a spin the button stays as SetButtons left it, so a balance change cannot switch it on
  // again; SetButtons(true) catches up afterwards.
  if (btnDiamondStart && !isRotate) btnDiamondStart->SetInteractable(LuckyWheel::CanPayDiamonds(diamonds));
}

void TurntableUI::OnChangeEnergy(const core::EventData&) {
  SetLabel(lblEnergyTotal, std::to_string(static_cast<int>(Owned(core::ItemType::Energy))) + "/" +
                               std::to_string(core::DataConfig::MaxEnergyNum));
}

// Runs on each opening because the gold prize is computed from the current board, so its label can
// differ from one opening to the next. The other prizes show the fixed number of their table
// entry.
void TurntableUI::RefreshRewardItem() {
  for (RewardItem& item : RewardItems) {
    const LuckyWheel::Prize& prize = LuckyWheel::PrizeOf(item.rewardId);
    item.type = prize.type;
    item.rewardNum = prize.rewardNum;
    item.probability = prize.probability;
    if (item.picIcon) item.picIcon->sprite = GameManager::GetItemIcon(IconItem(prize.type)).value_or("");
    const std::string amount = prize.type == RewardType::Gold
                                   ? core::CustomTools::FromatString(LuckyWheel::PayoutOf(prize, Board()).amount)
                                   : std::to_string(prize.rewardNum);
    SetLabel(item.lblInfo, "x" + amount);
  }
}

void TurntableUI::OnBtnDiamondStartClick() {
  // The click repeats the button's own conditions, since this method is public and can be called
  // without the button.
  if (isRotate || !LuckyWheel::CanPayDiamonds(Owned(core::ItemType::diamon))) return;
  // The price goes in negated, as -20 for a cost of 20, and is taken before the draw.
  GameManager::Instance().Cost(core::ItemType::diamon, -LuckyWheel::diamondCost, true);
  OnStartRotate();
}

void TurntableUI::OnBtnVideoStartClick() {
  if (isRotate) return;
  ads::SDKManager::RequestRewardVideo(ads::ADTrigger::Turntable, [this] {
    // The callback runs after the request, when a diamond spin may have begun or the screen may
    // have closed, so both are checked again. Starting over a running spin would replace its drawn
    // prize.
    if (!isRotate && GetNode().ActiveInHierarchy()) OnStartRotate();
  });
}

void TurntableUI::OnBtnCloseClick() {
  if (isRotate) return;
  ui::UIManager::Instance().Close<TurntableUI>();
}

// The phone's back button can close the wheel while it turns: the spin is paid for, so its
// prize is paid at once.
void TurntableUI::OnClose() {
  // When the popup's callback closes the wheel, Update has already cleared isRotate, so this
  // returns and the prize is not paid a second time.
  if (!isRotate) return;
  // Cleared before paying, so Update cannot carry this spin on to RotateEnd and pay it again.
  isRotate = false;
  SetButtons(true);
  const LuckyWheel::Payout payout = LuckyWheel::PayoutOf(LuckyWheel::PrizeOf(rewardId), Board());
  GameManager::Instance().SendReward(payout.item, payout.amount, false);
}

// Expects the spin to be paid for already and checks nothing itself. The result is fixed here: the
// turning only displays rewardId, which OnClose and SendReward later read to find the prize.
void TurntableUI::OnStartRotate() {
  LuckyWheel::FillPool(listPool);
  rewardId = LuckyWheel::Draw(listPool, platform::Engine::Current().GetRandom());
  tempAngle = 0;
  endAngle = LuckyWheel::EndAngle(rewardId);
  isRotate = true;
  SetButtons(false);
}

// The diamond button needs an idle wheel and enough diamonds: with 15 left after a spin that costs
// 20, the video and close buttons come back but this one stays off.
void TurntableUI::SetButtons(bool idle) {
  if (btnDiamondStart)
    btnDiamondStart->SetInteractable(idle && LuckyWheel::CanPayDiamonds(Owned(core::ItemType::diamon)));
  if (btnVideoStart) btnVideoStart->SetInteractable(idle);
  if (btnClose) btnClose->SetInteractable(idle);
}

void TurntableUI::Update() {
  if (!isRotate) return;
  // The step depends on the frame's time, and tempAngle carries the angle reached so far from one
  // frame to the next.
  tempAngle =
      LuckyWheel::Turn(tempAngle, endAngle, static_cast<float>(platform::Engine::Current().GetTime().deltaTime));
  if (groupRotate) groupRotate->SetLocalEulerAngles({0, 0, tempAngle});
  if (LuckyWheel::AtRest(tempAngle, endAngle)) {
    // Cleared before RotateEnd, so whatever the payout opens or closes finds the spin finished.
    isRotate = false;
    RotateEnd();
  }
}

void TurntableUI::RotateEnd() {
  // The prize goes first: if it is paid directly for lack of a popup, the diamond button is then
  // judged by the new balance.
  SendReward();
  SetButtons(true);
}

void TurntableUI::SendReward() {
  // The payout is computed once and copied into the callback, so the amount shown is the amount
  // paid even if the board changes while the popup is up.
  const LuckyWheel::Payout payout = LuckyWheel::PayoutOf(LuckyWheel::PrizeOf(rewardId), Board());
  RewardUI* popup = ui::UIManager::Instance().Open<RewardUI>();
  if (!popup) {
    // Without the popup the prize is still the player's.
    GameManager::Instance().SendReward(payout.item, payout.amount, false);
    return;
  }
  popup->Refresh(payout.item, payout.amount, [payout] {
    GameManager::Instance().SendReward(payout.item, payout.amount, false);
    ui::UIManager::Instance().Close<TurntableUI>();
  });
}

}  // namespace screens
