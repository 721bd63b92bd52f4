/*
 * Gives simple panels the side effects the merge board depends on. EmptyScreen binds the close
 * button and runs the stored close action; the subclasses add flags on MainUI or a timed routine,
 * and those that override OnClose do their own work first and then call the base version.
 */
#include "screens/placeholder_screens.h"

#include "core/custom_tools.h"
#include "core/data_manager.h"
#include "economy/merge_level_data_module.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/main_ui.h"
#include "screens/new_gun_guide.h"

namespace screens {

void EmptyScreen::OnCreate() {
  CheckObjDic(GetNode());
  closeBtn = RequireChildElement<platform::widgets::Button>(closeBtnName_);
  SetBtnFunc(closeBtn, [this] { Close(); }, true);
}

void EmptyScreen::OnClose() {
  // Taking the action out first lets it run once and set a successor.
  if (auto action = std::exchange(closeAction, nullptr)) action();
}

void MergeNewMaxGunUI::Merge(int fromLvl, int toLvl, std::function<void()> callback) {
  fromLvl_ = fromLvl;
  toLvl_ = toLvl;
  closeAction = std::move(callback);
  if (MainUI* main = MainUI::Instance()) main->SetDuringShowMergeMaxGun(true);
  // A repeated Merge restarts the wait, so an older reveal cannot show the guide early.
  StopRoutine("Reveal");
  StartRoutine(Reveal(), "Reveal");
}

platform::Routine MergeNewMaxGunUI::Reveal() {
  co_await platform::WaitSeconds{RevealSeconds};
  ShowNewGunGuide(closeBtn);
}

void MergeNewMaxGunUI::OnClose() {
  // Release auto-merge before the base call runs the caller's close action.
  if (MainUI* main = MainUI::Instance()) main->SetDuringShowMergeMaxGun(false);
  EmptyScreen::OnClose();
}

void MergeUpgradeUI::Show(int index) {
  index_ = index;
  if (MainUI* main = MainUI::Instance()) main->SetOpenMergeUpgrade(true);
}

void MergeUpgradeUI::OnClose() {
  if (MainUI* main = MainUI::Instance()) {
    main->SetOpenMergeUpgrade(false);
    const int lvl = core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>().GetElementLevelGrid(index_);
    main->RefreshElement(index_, lvl, true, false);
    // Comes after the flag is cleared and the cell redrawn, so merging resumes from the current
    // board.
    main->CheckAutoCheckMerge();
  }
  EmptyScreen::OnClose();
}

void RewardUI::Refresh(core::ItemType type, double num, std::function<void()> callback) {
  type_ = type;
  num_ = num;
  closeAction = std::move(callback);
  if (auto* amount = GetChildElement<platform::widgets::Text>("RewardT")) amount->text = "+" + core::CustomTools::FromatString(num);
  // The five seconds count from the latest Refresh.
  if (selfClose_ != 0) StopRoutine(selfClose_);
  selfClose_ = StartRoutine(CloseLater(), "CloseLater");
}

platform::Routine RewardUI::CloseLater() {
  co_await platform::WaitSeconds{SelfCloseSeconds};
  selfClose_ = 0;
  Close();
}

}  // namespace screens
