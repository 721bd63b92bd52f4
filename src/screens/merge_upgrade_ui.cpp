/*
 * Fills two gun panels from the level stored in one board cell and writes a higher level back to
 * that cell when a rewarded video pays. Show reads the cell once and fixes both levels. DoReward
 * stores the higher one and closes, while the close button closes with the cell untouched. Both
 * paths end in OnClose, which rereads the cell, so one redraw serves either outcome.
 */
#include "screens/merge_upgrade_ui.h"

#include <string>

#include "ads/sdk_manager.h"
#include "core/data_manager.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/main_ui.h"
#include "screens/screen_widgets.h"
#include "ui/ui_manager.h"

namespace screens {

using economy::GameManager;

namespace {
economy::MergeLevelDataModule& Board() {
  return core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>();
}
// A null object, a missing path or a missing component all give null, which the callers accept.
template <class T>
T* At(platform::Node* obj, const char* path) {
  platform::Node* node = obj ? obj->Find(path) : nullptr;
  return node ? node->GetComponent<T>() : nullptr;
}
}  // namespace

void MergeUpgradeUI::GunItem::Init() {
  picIcon = At<platform::widgets::Image>(obj, "Icon");
  lblName = At<platform::widgets::Text>(obj, "Name/WeapName");
  lblLevel = At<platform::widgets::Text>(obj, "picLevel/lblLevel");
}

void MergeUpgradeUI::GunItem::Show(int lvl) {
  if (picIcon) picIcon->sprite = GameManager::GetElementIcon(lvl, true);
  SetLabel(lblLevel, "LVL" + std::to_string(lvl));
  // A level with no shop row shows a blank name instead of dereferencing null.
  const config::Shop_Gun* row = core::DataManager::Instance().GetDataModule<economy::ShopDataModule>().GetShopGun(lvl);
  SetLabel(lblName, row ? row->nameIndex() : "");
}

void MergeUpgradeUI::OnCreate() {
  CheckObjDic(GetNode());
  GunItems[0].obj = GetChildNode("UpgradeWeapItem");
  GunItems[1].obj = GetChildNode("MergeWeapItem");
  for (GunItem& gun : GunItems) gun.Init();
  btnUpgrade = RequireChildElement<platform::widgets::Button>("btnUpgrade");
  btnClose = RequireChildElement<platform::widgets::Button>("BackBtn");
  SetBtnFunc(
      btnUpgrade, [this] { OnBtnUpgradeClick(); }, true);
  SetBtnFunc(
      btnClose, [this] { OnBtnCloseClick(); }, true);
}

void MergeUpgradeUI::Show(int index) {
  if (MainUI* main = MainUI::Instance()) main->SetOpenMergeUpgrade(true);
  SetNodeActive(btnClose, true);
  elementItemIndex = index;
  mergeLevel = Board().GetElementLevelGrid(index);
  // With a step of 2, a merged level 5 is offered as level 7.
  upgradeLevel = mergeLevel + UpgradeStep;
  GunItems[0].Show(upgradeLevel);
  GunItems[1].Show(mergeLevel);
}

void MergeUpgradeUI::OnBtnUpgradeClick() {
  // The button is hidden only if the request returns true; the next Show turns it on again.
  if (ads::SDKManager::RequestRewardVideo(ads::ADTrigger::MergeUpgrade, [this] { DoReward(); }))
    SetNodeActive(btnClose, false);
}

void MergeUpgradeUI::DoReward() {
  if (!GetNode().ActiveInHierarchy()) return;  // the offer was left before the reward came
  // Store before closing, because OnClose reads the cell to decide which gun to draw.
  Board().SetElementLevelGrid(elementItemIndex, upgradeLevel);
  ui::UIManager::Instance().Close<MergeUpgradeUI>();
}

void MergeUpgradeUI::OnBtnCloseClick() { ui::UIManager::Instance().Close<MergeUpgradeUI>(); }

// Every way out shows the cell's gun: the offered one after the video, else the merged one
// (the phone's back button closes the offer as its close button does).
void MergeUpgradeUI::OnClose() {
  if (MainUI* main = ui::UIManager::Instance().GetUI<MainUI>()) {
    main->RefreshElement(elementItemIndex, Board().GetElementLevelGrid(elementItemIndex), true, false);
    // Clear the open mark before the check, since auto-merge waits while it is set.
    main->SetOpenMergeUpgrade(false);
    main->CheckAutoCheckMerge();
  }
}

}  // namespace screens
