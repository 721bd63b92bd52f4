// The board's gestures: pressing a gun picks it up, the drag icon follows the finger, and
// the release goes to the board's rules (economy/board_release.h), whose outcome is shown.
#include <optional>
#include <string>

#include "core/custom_tools.h"
#include "core/data_manager.h"
#include "core/sound_manager.h"
#include "economy/board_release.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/element_item.h"
#include "screens/main_ui.h"
#include "screens/merge_upgrade_ui.h"
#include "ui/ui_manager.h"

namespace screens {

namespace {

constexpr platform::Color DraggedTint{0.5f, 0.5f, 0.5f, 1};

economy::MergeLevelDataModule& Board() {
  return core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>();
}
economy::ShopDataModule& Shop() { return core::DataManager::Instance().GetDataModule<economy::ShopDataModule>(); }

void PlaySound(core::SoundManager::Sound sound) {
  if (core::SoundManager* manager = core::SoundManager::Instance()) manager->PlaySound(sound, false);
}

// Ignores a null node and skips the call when the node's own flag already matches, so callers may
// repeat a state freely.
void SetNodeActive(platform::Node* node, bool active) {
  if (node && node->ActiveSelf() != active) node->SetActive(active);
}

}  // namespace

// Redraws one cell from the level passed in and never reads or writes the board's data, so callers
// have to pass the level the board now holds. A cell number outside 1 to 12 is ignored. The flash
// goes off first on every path, so an earlier one cannot linger on an emptied cell.
void MainUI::RefreshElement(int index, int lvl, bool showEff, bool isOpen) {
  ElementItem* cell = Cell(index);
  if (!cell) return;
  SetNodeActive(cell->eff, false);
  // Zero or less means an empty cell; returning here keeps the timer just stopped from being
  // started again below.
  if (lvl <= 0) {
    SetNodeActive(cell->lvlTip, false);
    if (cell->icon) cell->icon->SetEnabled(false);
    cell->StopTimer();
    return;
  }
  if (showEff) {
    // The flash grows, then fades out: it must not stay lit like a selection frame.
    SetNodeActive(cell->eff, true);
    if (cell->eff) PlayTweens(*cell->eff, false);
    PlaySound(core::SoundManager::Sound::MergeGun);
  }
  SetNodeActive(cell->lvlTip, true);
  if (cell->lvlNum) cell->lvlNum->text = std::to_string(lvl);
  if (cell->icon) {
    cell->icon->SetEnabled(true);
    cell->icon->sprite = economy::GameManager::GetElementIcon(lvl, false);
  }
  cell->StartTimer(isOpen);
}

void MainUI::OnChangeDragState(const core::EventData& data) {
  if (DragIcon) DragIcon->SetEnabled(data.As<bool>());
}

void MainUI::OnInitDragIconPos(const core::EventData& data) {
  if (!DragIcon) return;
  const auto& p = data.As<platform::Vector2>();
  DragIcon->GetNode().SetPosition({p.x, p.y, 0});
}

void MainUI::OnDragElement(const core::EventData& data) {
  if (!isTouchStart || !DragIcon) return;
  const auto& delta = data.As<platform::Vector2>();
  // The finger moves in screen pixels; the icon in canvas units.
  platform::widgets::RectTransform* rect = DragIcon->GetRectTransform();
  // At a screen scale of 2, a finger move of 10 pixels shifts the icon by 5. With no rect, or a
  // scale of zero or less, the factor falls back to 1, which also avoids a division by zero.
  const float toWorld = rect && rect->ScreenScale() > 0 ? 1.0f / rect->ScreenScale() : 1.0f;
  platform::Node& node = DragIcon->GetNode();
  node.SetPosition(node.Position() + platform::Vector3{delta.x * toWorld, delta.y * toWorld, 0});
  platform::Vector3 local = node.LocalPosition();
  node.SetLocalPosition({local.x, local.y, 0});
}

void MainUI::TouchStart(ElementItem* item) {
  // An empty cell has its icon disabled, so it cannot be picked up. The curDragItem test keeps a
  // second finger from replacing the gun already held.
  if (!item || !item->icon || !item->icon->Enabled() || !item->IsCanMerge() || curDragItem) return;
  isTouchStart = true;
  curDragItem = item;
  item->icon->color = DraggedTint;
  const int lvl = Board().GetElementLevelGrid(item->index);
  if (DragIcon) DragIcon->sprite = economy::GameManager::GetElementIcon(lvl, false);
  // Shakes the other cells holding the same level, as a hint of where the gun can merge; TouchEnd
  // stops them.
  for (ElementItem* cell : eleItems)
    if (cell && cell != item && Board().GetElementLevelGrid(cell->index) == lvl) cell->PlayShake();
  PlaySound(core::SoundManager::Sound::DragGun);
}

void MainUI::TouchEtner(ElementItem* item) {
  if (isTouchStart && item->IsCanMerge()) curEnterDragItem = item;
}

void MainUI::TouchExit(ElementItem* item) {
  // Clears the target only if it is still this cell, so an exit that arrives after the next cell's
  // enter does not wipe the new target.
  if (isTouchStart && item->IsCanMerge() && curEnterDragItem == item) curEnterDragItem = nullptr;
}

// Settles the gesture in a fixed order: ReleaseGun works out the outcome, ShowRelease draws it,
// and only then is the drag state cleared, because ShowRelease still reads curDragItem and
// curEnterDragItem.
void MainUI::TouchEnd(ElementItem* item) {
  if (!isTouchStart || !item->IsCanMerge()) return;
  if (curDragItem && curDragItem->icon) curDragItem->icon->color = platform::Color::White();
  // A drop on another cell counts only for the release of the pressed cell over a free one.
  std::optional<int> onto;
  if (item == curDragItem && curEnterDragItem && curEnterDragItem != curDragItem && curEnterDragItem->IsCanMerge())
    onto = curEnterDragItem->index;
  if (curDragItem) ShowRelease(economy::ReleaseGun(Board(), Shop(), curDragItem->index, onto, isDeleteArea));
  isDeleteArea = false;
  isTouchStart = false;
  curDragItem = nullptr;
  curEnterDragItem = nullptr;
  for (ElementItem* cell : eleItems)
    if (cell) cell->StopShake();
  // Comes after the reset because HandleAutoMerge leaves curDragItem out of its pairs; the gun
  // just released can now take part.
  CheckAutoCheckMerge();
}

void MainUI::ShowRelease(const economy::BoardRelease& release) {
  ElementItem* from = curDragItem;
  ElementItem* to = curEnterDragItem;
  switch (release.outcome) {
    case economy::ReleaseOutcome::Return: break;
    case economy::ReleaseOutcome::Sell:
      RefreshElement(from->index, 0, false, false);
      if (DeleteBtn)
        ui::UIManager::ShowTips(DeleteBtn->GetNode().Position(), &GetNode(),
                                Join({"+", core::CustomTools::FromatString(release.soldFor)}));
      break;
    case economy::ReleaseOutcome::Move:
    case economy::ReleaseOutcome::Swap:
      // Both cells are redrawn from the levels in the release, so a fromLevel of 0 empties the
      // source while a swap shows a gun in each.
      RefreshElement(from->index, release.fromLevel, false, false);
      RefreshElement(to->index, release.toLevel, false, false);
      break;
    case economy::ReleaseOutcome::Merge:
      if (from->icon) from->icon->SetEnabled(false);
      SetNodeActive(from->lvlTip, false);
      // When the roll brings up the offer, neither cell is refreshed here; only the source's icon
      // and level tag have been hidden.
      if (!CheckMergeUpgrade(to->index, release.toLevel)) {
        RefreshElement(from->index, 0, true, false);
        RefreshElement(to->index, release.toLevel, true, false);
      }
      to->ChangeScale();
      break;
  }
}

// Returns whether the roll succeeded, which ShowRelease uses to hold back its redraw. mergeUpgrade
// carries a count between calls, so call this once for each merge.
bool MainUI::CheckMergeUpgrade(int index, int lvl) {
  if (!mergeUpgrade.Check(Board().maxMergeLevel(), lvl, platform::Engine::Current().GetRandom())) return false;
  if (auto* offer = ui::UIManager::Instance().Open<MergeUpgradeUI>()) offer->Show(index);
  return true;
}

}  // namespace screens
