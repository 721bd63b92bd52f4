// The board's timed routines: a free gun falls from the sky every DropGunTimeInteral
// seconds once the guide is done, guns won in gun boxes fill the lowest free cells one by
// one, and while auto-merge time lasts equal guns merge by themselves, lowest level first.
#include <array>
#include <optional>

#include "core/data_config.h"
#include "core/data_manager.h"
#include "economy/auto_merge_pair.h"
#include "economy/board_fill.h"
#include "economy/board_merge.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"
#include "platform/motion/tween.h"
#include "platform/motion/ui_tweens.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "screens/element_item.h"
#include "screens/main_ui.h"

namespace screens {

namespace {

economy::MergeLevelDataModule& Board() {
  return core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>();
}

void SetNodeActive(platform::Node* node, bool active) {
  if (node && node->ActiveSelf() != active) node->SetActive(active);
}

}  // namespace

void MainUI::StartTimerDropGun() {
  // Stopping the old timer first keeps a single one running, and the wait for the next gun starts
  // over. A box already falling belongs to dropRoutine_ and is not affected.
  StopTimerDropGun();
  dropTimer_ = StartRoutine(OnUpdateDropGun(), "OnUpdateDropGun");
}

void MainUI::StopTimerDropGun() {
  if (dropTimer_ != 0) StopRoutine(dropTimer_);
  dropTimer_ = 0;
}

// The guide is checked before each wait, so the full interval always passes between the guide's
// end and the first drop.
platform::Routine MainUI::OnUpdateDropGun() {
  economy::GuideHooks& guide = economy::GameManager::Instance().Guide();
  while (true) {
    while (!guide.IsGuideComplete()) co_await platform::WaitFrame{};
    co_await platform::WaitSeconds{core::DataConfig::DropGunTimeInteral};
    StartDrop();
  }
}

void MainUI::StartDrop() {
  const std::optional<economy::PlacedGun> drop = economy::PlaceDrop(Board());
  if (!drop) {
    // No free cell: the gun waits in the cache for one, and no routine is started for it.
    NoRoomForDrop();
    return;
  }
  // The id is kept so that a tap on the box can stop the routine before it opens the box by
  // itself.
  dropRoutine_ = StartRoutine(YieldDropGun(drop->cell, drop->level), "YieldDropGun");
}

void MainUI::NoRoomForDrop() {
  dropRoutine_ = 0;
  dropBoxEmptyIndex = nullptr;
  isCanClickDropingBox = false;
}

// Plays one drop: the box falls over the cell, can be tapped once the fall has ended, and opens by
// itself after DropBoxStayTime. The cell carries isDropping until the gun is shown.
platform::Routine MainUI::YieldDropGun(int empty, int lvl) {
  isCanClickDropingBox = false;
  ElementItem* cell = Cell(empty);
  if (!cell) co_return;
  dropBoxEmptyIndex = cell;
  cell->isDropping = true;
  if (BoxDrop) {
    BoxDrop->SetPosition(cell->GetNode().Position());
    BoxDrop->SetActive(true);
    PlayTweens(*BoxDrop, true);
  }
  // The wait lasts as long as the fall tween, so the box cannot be tapped in mid-air; without a
  // tween it is zero.
  co_await platform::WaitSeconds{BoxDropIconTP ? BoxDropIconTP->duration : 0.0};
  isCanClickDropingBox = true;
  co_await platform::WaitSeconds{core::DataConfig::DropBoxStayTime};
  SetNodeActive(BoxDrop, false);
  cell->isDropping = false;
  RefreshElement(empty, lvl, true, false);
  CheckAutoCheckMerge();
  dropBoxEmptyIndex = nullptr;
  isCanClickDropingBox = false;
}

void MainUI::OnClickDropingBox() {
  if (!isCanClickDropingBox) return;
  // The routine has to stop first, or it would later open the same box again. Its remaining steps
  // never run, so the lines below repeat them.
  if (dropRoutine_ != 0) StopRoutine(dropRoutine_);
  dropRoutine_ = 0;
  if (!dropBoxEmptyIndex) return;
  SetNodeActive(BoxDrop, false);
  dropBoxEmptyIndex->isDropping = false;
  // The level comes from the board, which has held the gun since PlaceDrop; the routine's own copy
  // is out of reach here.
  RefreshElement(dropBoxEmptyIndex->index, Board().GetElementLevelGrid(dropBoxEmptyIndex->index), true, false);
  CheckAutoCheckMerge();
  dropBoxEmptyIndex = nullptr;
  isCanClickDropingBox = false;
}

platform::Routine MainUI::HandleGunBox() {
  economy::GameManager& game = economy::GameManager::Instance();
  economy::MergeLevelDataModule& board = Board();
  while (true) {
    if (!game.gunBox().empty()) {
      if (const std::optional<economy::PlacedGun> placed = economy::PlaceGunBoxGun(board, game)) {
        RefreshElement(placed->cell, placed->level, true, false);
        CheckAutoCheckMerge();
      }
    } else if (board.DropGunCacheCount() > 0) {
      // Cells are numbered from 1, so 0 stands for no free cell.
      if (board.GetEmptyGirdIndex() == 0) {
        // A drop now would go straight back to the cache; the gun stays there.
        NoRoomForDrop();
      } else {
        // The gun leaves the cache before StartDrop places it, so it is not counted both there and
        // on the board.
        board.DropGunCacheCount(board.DropGunCacheCount() - 1);
        StartDrop();
      }
    }
    co_await platform::WaitSeconds{GunBoxInterval};
  }
}

void MainUI::CheckAutoCheckMerge() {
  if (!economy::GameManager::Instance().IsAutoMerge() || !IsCanCheckAutoMerge() || isOpenMergeUpgrade_) return;
  // Steps run only on the shown board; opening it checks again.
  if (!GetNode().ActiveInHierarchy()) return;
  StartRoutine(HandleAutoMerge(), "HandleAutoMerge");
}

// Makes one merge and then asks for the next, so a chain runs until no pair is left. Several
// callers may start this routine at once; the isAutoMerging flag lets one work and ends the others
// at the first line.
platform::Routine MainUI::HandleAutoMerge() {
  if (isAutoMerging) co_return;
  isAutoMerging = true;
  economy::MergeLevelDataModule& board = Board();
  const int maxLevel = core::DataManager::Instance().GetDataModule<economy::ShopDataModule>().maxCanMergeLevel();

  std::array<int, CellCount> levels{};
  std::array<bool, CellCount> available{};
  // The arrays count from 0 and the cells from 1: levels[0] belongs to cell 1. The gun under the
  // finger is marked unavailable so it cannot be merged away during a drag.
  for (int i = 0; i < CellCount; ++i) {
    const ElementItem* cell = eleItems[i];
    levels[i] = board.GetElementLevelGrid(i + 1);
    available[i] = cell && cell->icon && cell != curDragItem && cell->IsCanMerge();
  }
  const std::optional<economy::AutoMergePair> pair = economy::NextAutoMergePair(levels, available, maxLevel);
  if (!pair) {
    isAutoMerging = false;
    co_await platform::WaitSeconds{AutoMergeRest};
    co_return;
  }
  ElementItem* first = Cell(pair->first);
  ElementItem* second = Cell(pair->second);
  const int level = pair->level;

  first->isAutoMerging = true;
  second->isAutoMerging = true;
  // Only the second cell's icon flies; the merged gun ends up in the first cell.
  platform::Node& flying = second->icon->GetNode();
  platform::Tween::Move(flying, first->icon->GetNode().Position(), AutoMergeFlyTime);
  co_await platform::WaitSeconds{AutoMergeFlyTime};

  // The tween is ended before the icon is put back, so it cannot move it again; the next gun in
  // this cell then appears in its proper place.
  platform::Tween::KillAll(&flying);
  flying.SetLocalPosition({0, 0, 0});
  second->icon->SetEnabled(false);
  SetNodeActive(second->lvlTip, false);
  // The busy flags kept both cells as they were while the gun flew.
  economy::MergeGuns(board, second->index, first->index);
  // Two level 3 guns leave level 4 in the first cell and nothing in the second.
  CheckMergeUpgrade(first->index, level + 1);
  RefreshElement(second->index, 0, true, false);
  RefreshElement(first->index, level + 1, true, false);

  co_await platform::WaitFrame{};
  first->isAutoMerging = false;
  second->isAutoMerging = false;
  // Has to be cleared before the check below, or the next step would end at once. One step takes a
  // little over half a second: 0.3 flying, a frame, then 0.2 of rest.
  isAutoMerging = false;
  co_await platform::WaitSeconds{AutoMergeRest};
  CheckAutoCheckMerge();
}

}  // namespace screens
