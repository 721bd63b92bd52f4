/*
 * Settles offline gold through one unpaid mark, and closes the ad-removal popup after a matching
 * purchase. Refresh sets the total and the mark; the reward button, the video callback or OnClose
 * then pays, and whichever comes first clears the mark for the others. RemoveADUI has no such
 * state and only reacts to the purchase event while active.
 */
#include "screens/offline_ui.h"

#include <string>
#include <utility>

#include "ads/sdk_manager.h"
#include "config/beans.h"
#include "core/custom_tools.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/item_type.h"
#include "economy/game_manager.h"
#include "economy/game_tables.h"
#include "economy/meta_offers.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/screen_widgets.h"
#include "ui/ui_manager.h"

namespace screens {

void OfflineUI::OnCreate() {
  CheckObjDic(GetNode());
  RewardNumT = RequireChildElement<platform::widgets::Text>("RewardNumT");
  ADNumT = RequireChildElement<platform::widgets::Text>("ADNumT");
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("RewardBtn"), [this] { OnClickRewardBtn(); }, true);
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("VideoBtn"), [this] { OnClickVideoBtn(); }, true);
}

// Each call draws a new multiplier, even when gold is carried over: an untaken 100 plus a new 50
// shows +150. A close action still pending from an earlier call is replaced without running.
void OfflineUI::Refresh(double num, std::function<void()> oncloseAC) {
  adP = economy::MetaOffers::DrawOfflineMultiplier(platform::Engine::Current().GetRandom());
  // An offer not taken yet (still showing, or hidden when a battle ended) keeps its gold:
  // the new settlement adds to it.
  total = unpaid_ ? total + num : num;
  unpaid_ = true;
  SetLabel(RewardNumT, "+" + core::CustomTools::FromatString(total));
  SetLabel(ADNumT, std::to_string(adP));
  closeAction = std::move(oncloseAC);
}

void OfflineUI::Pay(bool watchedVideo) {
  if (!unpaid_ || !GetNode().ActiveInHierarchy()) return;  // already paid and closed
  // Clear the mark before Close, or OnClose would pay the plain gold a second time.
  unpaid_ = false;
  economy::GameManager::Instance().SendReward(core::ItemType::gold,
                                              economy::MetaOffers::OfflinePay(total, adP, watchedVideo), false);
  ui::UIManager::Instance().Close<OfflineUI>();
}

void OfflineUI::OnClickRewardBtn() { Pay(false); }

void OfflineUI::OnClickVideoBtn() {
  // The callback goes through the same check in Pay, so a video reward arriving after the plain
  // gold was taken adds nothing.
  ads::SDKManager::RequestRewardVideo(ads::ADTrigger::Offline, [this] { Pay(true); });
}

void OfflineUI::OnClose() {
  // Left by the phone's back button: the player takes the plain gold, never nothing.
  if (unpaid_) {
    unpaid_ = false;
    economy::GameManager::Instance().SendReward(core::ItemType::gold, total, false);
  }
  // The member is emptied before the action runs, so the action runs once and may itself call
  // Refresh to set a new one.
  if (auto action = std::exchange(closeAction, nullptr)) action();
}

void RemoveADUI::OnCreate() {
  CheckObjDic(GetNode());
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("btnClose"), [this] { Close(); }, true);
  // "Purchase" has no action: the store flow is not part of the game.
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("Purchase"), [] {}, true);
}

void RemoveADUI::OnActive() {
  core::EventManager::Add(core::EventNames::OnPaySuccess, core::EVENT(this, &RemoveADUI::OnPaySuccess));
}

void RemoveADUI::OnDisActive() {
  // Must name the same object and method as the Add in OnActive.
  core::EventManager::Remove(core::EventNames::OnPaySuccess, core::EVENT(this, &RemoveADUI::OnPaySuccess));
}

void RemoveADUI::OnPaySuccess(const core::EventData& data) {
  // A payload that is not an int is ignored, and an id without a shop row closes nothing.
  if (!data.Is<int>()) return;
  const config::Shop_Config* row =
      economy::GameTables::localDataManager().GetShop_ConfigModelInstance()->GetElementById(data.As<int>());
  if (row && row->type() == static_cast<int>(core::ItemType::RemoveAD)) Close();
}

}  // namespace screens
