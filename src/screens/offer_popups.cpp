/*
 * Runs the video offers along one shared path: the base class binds the buttons, requests the
 * video for its trigger and, in the reward callback, calls Pay, Close and AfterPaid in that order.
 * Subclasses supply Pay, and those that show an amount also fill a label on opening. AddEnergyUI
 * adds a routine that refreshes its label each second while energy is below the cap.
 */
#include "screens/offer_popups.h"

#include "core/custom_tools.h"
#include "core/data_config.h"
#include "core/data_manager.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "economy/meta_offers.h"
#include "economy/shop_data_module.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/screen_widgets.h"
#include "ui/ui_manager.h"

namespace screens {

using economy::GameManager;

namespace {
template <class T>
T& Module() {
  return core::DataManager::Instance().GetDataModule<T>();
}
}  // namespace

void VideoOfferPopup::OnCreate() {
  CheckObjDic(GetNode());
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("CloseBtn"), [this] { Close(); }, true);
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>(videoButton_), [this] { OnClickVideo(); }, true);
}

void VideoOfferPopup::OnClickVideo() {
  ads::SDKManager::RequestRewardVideo(trigger_, [this] {
    if (!GetNode().ActiveInHierarchy()) return;
    Pay();
    Close();
    // Runs after Close, so a tip shown here comes once the popup has been told to close.
    AfterPaid();
  });
}

void GetGoldUI::OnCreate() {
  // The base call comes first because it runs CheckObjDic before the child lookup below.
  VideoOfferPopup::OnCreate();
  RewardNumT = RequireChildElement<platform::widgets::Text>("RewardNumT");
}

void GetGoldUI::OnOpen() {
  // Computed once per opening and kept, so Pay uses the amount behind the label.
  rewardNum = economy::MetaOffers::FreeGold(Module<economy::ShopDataModule>(), Module<economy::MergeLevelDataModule>());
  SetLabel(RewardNumT, core::CustomTools::FromatString(rewardNum));
}

void GetGoldUI::Pay() {
  // The cast through long long drops the fraction: 1234.9 pays 1234.
  GameManager::Instance().SendReward(core::ItemType::gold, static_cast<double>(static_cast<long long>(rewardNum)),
                                     true);
}

void GetBoxUI::Pay() { GameManager::Instance().SaveBoxData(-1); }

void AddEnergyUI::OnCreate() {
  VideoOfferPopup::OnCreate();
  RewardNumT = RequireChildElement<platform::widgets::Text>("RewardNumT");
}

void AddEnergyUI::ShowText() {
  GameManager& game = GameManager::Instance();
  SetLabel(RewardNumT,
           economy::MetaOffers::EnergyText(game.GetItemNum(core::ItemType::Energy, 0), game.RunEnergyTime()));
}

void AddEnergyUI::OnOpen() {
  ShowText();
  // A countdown still running from an earlier opening is stopped, so two never update the label
  // together.
  if (countdown_ != 0) StopRoutine(countdown_);
  countdown_ = 0;
  if (GameManager::Instance().GetItemNum(core::ItemType::Energy, 0) < core::DataConfig::MaxEnergyNum)
    countdown_ = StartRoutine(Countdown(), "Countdown");
}

platform::Routine AddEnergyUI::Countdown() {
  while (GameManager::Instance().GetItemNum(core::ItemType::Energy, 0) < core::DataConfig::MaxEnergyNum) {
    co_await platform::WaitSeconds{1};
    // At the cap the last countdown stays.
    if (GameManager::Instance().GetItemNum(core::ItemType::Energy, 0) >= core::DataConfig::MaxEnergyNum) break;
    ShowText();
  }
  // Forget the finished routine, so that OnOpen and OnClose do not try to stop it.
  countdown_ = 0;
}

void AddEnergyUI::OnClose() {
  if (countdown_ != 0) StopRoutine(countdown_);
  countdown_ = 0;
}

void AddEnergyUI::Pay() {
  GameManager::Instance().SendReward(core::ItemType::Energy, economy::MetaOffers::EnergyReward, false);
}

void DoubleIncomeUI::Pay() {
  Module<economy::MergeLevelDataModule>().ChangeDoubleIncomeTime(core::DataConfig::DoubleIncomeTime);
}

void GetAutoMergeUI::Pay() { GameManager::Instance().UnlockAutoMergeTime(); }

void GetAutoMergeUI::AfterPaid() { ui::UIManager::ShowTips(TurnedOnText); }

}  // namespace screens
