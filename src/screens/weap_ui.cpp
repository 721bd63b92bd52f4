/*
 * Shows the gun table as a carousel and keeps the item sizes, state button, card and arrows in
 * step with one value, centerIndex. Arrow clicks go through MoveTo, which sets the index and moves
 * the carousel; a finished drag reports its index to OnDragEnd, which only records it. Both end in
 * CheckBtnState, which redraws all that depends on the centred gun. Refresh has to run before it,
 * since it makes the items and hides the three state buttons.
 */
#include "screens/weap_ui.h"

#include <algorithm>
#include <string>

#include "config/beans.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"
#include "platform/engine.h"
#include "platform/motion/tween.h"
#include "platform/node.h"
#include "platform/prefab.h"
#include "platform/ui/image.h"
#include "screens/screen_widgets.h"
#include "screens/weap_item.h"
#include "ui/ugui_center_on_child.h"
#include "ui/ui_manager.h"

namespace screens {

using economy::GameManager;

namespace {
economy::MergeLevelDataModule& Board() {
  return core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>();
}
}  // namespace

void WeapUI::OnCreate() {
  using platform::widgets::Button;
  CheckObjDic(GetNode());
  BackBtn = RequireChildElement<Button>("BackBtn");
  UsingBtn = RequireChildElement<Button>("UsingBtn");
  SelectBtn = RequireChildElement<Button>("SelectBtn");
  LockBtn = RequireChildElement<Button>("LockBtn");
  weapItemPre = RequireChildElement<WeapItem>("WeapItem");
  Mask = GetChildNode("Mask");
  LeftArrow = GetChildNode("LeftArrow");
  RightArrow = GetChildNode("RightArrow");
  centerOnChild = RequireChildElement<ui::UGUICenterOnChild>("Mask");
  card.Find(GetNode());
  SetNodeActive(weapItemPre, false);
  SetBtnFunc(
      BackBtn, [this] { OnClickBackBtn(); }, true);
  SetBtnFunc(
      SelectBtn, [this] { OnClickSelectBtn(); }, true);
  SetBtnFunc(
      LeftArrow ? LeftArrow->GetComponent<Button>() : nullptr, [this] { OnClickLeft(); }, true);
  SetBtnFunc(
      RightArrow ? RightArrow->GetComponent<Button>() : nullptr, [this] { OnClickRight(); }, true);
  if (centerOnChild) centerOnChild->onMoveComplete = [this](int index) { OnDragEnd(index); };
}

void WeapUI::OnOpen() {
  // Points at the data module's own table rather than a copy. It is null until the first opening,
  // which is why other methods test it.
  datas = &core::DataManager::Instance().GetDataModule<economy::ShopDataModule>().GetAllGuns();
  Refresh();
  const int rows = static_cast<int>(datas->size());
  // Treats the gun of level n as row n - 1, so level 4 centres index 3. The clamp keeps the index
  // inside the table if the battle gun's level lies outside it.
  centerIndex = rows > 0 ? std::clamp(Board().curUseGunLevel() - 1, 0, rows - 1) : 0;
  if (centerOnChild && rows > 0) centerOnChild->SetCurrentPageIndex(centerIndex);
  CheckBtnState();
}

bool WeapUI::IsLocked(int lvl) const { return Board().GetGunState(lvl, false) == economy::GunState::Lock; }

void WeapUI::Refresh() {
  // Hiding all items first leaves surplus ones hidden when the table is shorter than before.
  for (WeapItem* item : weapItems) SetNodeActive(item, false);
  if (!weapItemPre || !datas) return;
  platform::Node& templ = weapItemPre->GetNode();
  for (std::size_t i = 0; i < datas->size(); ++i) {
    if (i == weapItems.size()) {
      platform::Node* copy = platform::Engine::Current().GetPrefabs().Clone(templ, templ.Parent());
      WeapItem* item = copy ? copy->GetComponent<WeapItem>() : nullptr;
      // Ends the refresh, as weapItems[i] below would not exist.
      if (!item) return;
      copy->SetLocalPosition({0, 0, 0});
      copy->SetLocalScale({1, 1, 1});
      copy->SetName(templ.Name() + " (" + std::to_string(i + 1) + ")");
      weapItems.push_back(item);
    }
    const int lvl = (*datas)[i].ID();
    WeapItem* item = weapItems[i];
    item->SetIcon(GameManager::GetElementIcon(lvl, false));
    // A locked gun is coloured opaque black. White is set explicitly for the others because items
    // are reused and one may have been black at the last opening.
    if (platform::widgets::Image* icon = item->Icon())
      icon->color = IsLocked(lvl) ? platform::Color{0, 0, 0, 1} : platform::Color::White();
    SetNodeActive(item, true);
  }
  SetNodeActive(UsingBtn, false);
  SetNodeActive(SelectBtn, false);
  SetNodeActive(LockBtn, false);
  // Comes after the items are made and shown; OnOpen picks the page only after this.
  if (centerOnChild) centerOnChild->Init();
}

int WeapUI::CentredLevel() const {
  // Returns 0 when no gun is centred, which the callers take as nothing to show or select.
  if (!datas || centerIndex < 0 || centerIndex >= static_cast<int>(datas->size())) return 0;
  return (*datas)[static_cast<std::size_t>(centerIndex)].ID();
}

bool WeapUI::CanSelect() const {
  const int lvl = CentredLevel();
  return lvl > 0 && !IsLocked(lvl) && lvl != Board().curUseGunLevel();
}

void WeapUI::CheckBtnState() {
  const int lvl = CentredLevel();
  if (lvl == 0) return;
  const bool locked = IsLocked(lvl);
  // Testing the lock first makes the three states exclude each other, so one of the three buttons
  // is shown.
  const bool inUse = !locked && lvl == Board().curUseGunLevel();
  SetNodeActive(LockBtn, locked);
  SetNodeActive(UsingBtn, inUse);
  SetNodeActive(SelectBtn, !locked && !inUse);
  card.Show((*datas)[static_cast<std::size_t>(centerIndex)], BarDivisors);
  for (int i = 0; i < static_cast<int>(weapItems.size()); ++i) {
    platform::widgets::Image* icon = weapItems[static_cast<std::size_t>(i)]->Icon();
    if (!icon) continue;
    platform::Node& node = icon->GetNode();
    // Old tweens are stopped first: a gun still growing over 0.5 s when it leaves the centre would
    // otherwise be scaled up and down at once.
    platform::Tween::KillAll(&node);
    if (i == centerIndex)
      platform::Tween::Scale(node, CentredScale, CentredScaleTime);
    else
      platform::Tween::Scale(node, 1.0f, SideScaleTime);
  }
  // An arrow is hidden where there is no neighbour: with 5 guns, the left one at index 0 and the
  // right one at index 4.
  SetNodeActive(LeftArrow, centerIndex > 0);
  SetNodeActive(RightArrow, centerIndex < static_cast<int>(datas->size()) - 1);
}

void WeapUI::MoveTo(int index) {
  // An index outside the table is ignored, so a step past either end changes nothing.
  if (!datas || index < 0 || index >= static_cast<int>(datas->size())) return;
  centerIndex = index;
  if (centerOnChild) centerOnChild->SetCurrentPageIndex(centerIndex);
  CheckBtnState();
}

void WeapUI::OnClickLeft() { MoveTo(centerIndex - 1); }
void WeapUI::OnClickRight() { MoveTo(centerIndex + 1); }

// The carousel has already moved, so unlike MoveTo this does not set the page again.
void WeapUI::OnDragEnd(int index) {
  centerIndex = index;
  CheckBtnState();
}

void WeapUI::OnClickSelectBtn() {
  const int lvl = CentredLevel();
  if (lvl == 0 || IsLocked(lvl)) return;
  // The board is changed first because CheckBtnState reads the battle gun from it, and listeners
  // of the event then find the new level in place.
  Board().SetCurUseLevel(lvl);
  CheckBtnState();
  core::EventManager::Call(core::EventNames::OnSelcetGun, lvl);
}

void WeapUI::OnClickBackBtn() { ui::UIManager::Instance().Close<WeapUI>(); }

void WeapUI::Update() { card.Update(static_cast<float>(platform::Engine::Current().GetTime().deltaTime)); }

}  // namespace screens
