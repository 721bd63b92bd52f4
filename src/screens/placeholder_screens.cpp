#include "screens/placeholder_screens.h"

#include "core/data_manager.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "platform/ui/button.h"
#include "screens/main_ui.h"

namespace screens {

void EmptyScreen::OnCreate() {
  CheckObjDic(GetNode());
  SetBtnFunc(RequireChildElement<platform::widgets::Button>("CloseBtn"), [this] { Close(); }, true);
}

void EmptyScreen::OnClose() {
  if (auto action = std::exchange(closeAction, nullptr)) action();
}

void MergeNewMaxGunUI::Merge(int fromLvl, int toLvl, std::function<void()> callback) {
  fromLvl_ = fromLvl;
  toLvl_ = toLvl;
  closeAction = std::move(callback);
  economy::GameManager::Instance().isDuringShowMergeMaxGun = true;
}

void MergeNewMaxGunUI::OnClose() {
  economy::GameManager::Instance().isDuringShowMergeMaxGun = false;
  EmptyScreen::OnClose();
}

void MergeUpgradeUI::Show(int index) {
  index_ = index;
  economy::GameManager::Instance().IsOpenMergeUpgrade = true;
}

void MergeUpgradeUI::OnClose() {
  economy::GameManager::Instance().IsOpenMergeUpgrade = false;
  if (MainUI* main = MainUI::Instance()) {
    const int lvl = core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>().GetElementLevelGrid(index_);
    main->RefreshElement(index_, lvl, true, false);
    main->CheckAutoCheckMerge();
  }
  EmptyScreen::OnClose();
}

}  // namespace screens
