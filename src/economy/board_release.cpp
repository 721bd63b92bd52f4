/*
 * Settles the end of a drag in two steps: DecideRelease picks an outcome from levels alone, then
 * ReleaseGun writes the cells and pays for a sale. The result carries the levels both cells end up
 * with.
 */
#include "economy/board_release.h"

#include "core/item_type.h"
#include "economy/board_merge.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"

namespace economy {

ReleaseOutcome DecideRelease(int draggedLevel, std::optional<int> targetLevel, bool overDeleteBin,
                             int maxCanMergeLevel) {
  // The order of the tests matters: the bin wins even when a cell lies under the gun, and the
  // empty cell must be ruled out before levels are compared.
  if (overDeleteBin) return ReleaseOutcome::Sell;
  if (!targetLevel) return ReleaseOutcome::Return;
  if (*targetLevel == 0) return ReleaseOutcome::Move;
  if (*targetLevel != draggedLevel) return ReleaseOutcome::Swap;
  return CanMergeLevel(draggedLevel, maxCanMergeLevel) ? ReleaseOutcome::Merge : ReleaseOutcome::Return;
}

BoardRelease ReleaseGun(MergeLevelDataModule& board, const ShopDataModule& shop, int from, std::optional<int> onto,
                        bool overDeleteBin) {
  const int level = board.GetElementLevelGrid(from);
  // Without this the gun would match its own level and be merged with itself.
  if (onto == from) onto.reset();
  const std::optional<int> targetLevel = onto ? std::optional(board.GetElementLevelGrid(*onto)) : std::nullopt;
  BoardRelease result;
  result.outcome = DecideRelease(level, targetLevel, overDeleteBin, shop.maxCanMergeLevel());
  // These are the levels before any write; they stand for Return, and the other cases overwrite
  // what they change.
  result.fromLevel = level;
  result.toLevel = targetLevel.value_or(0);
  switch (result.outcome) {
    case ReleaseOutcome::Return: break;
    case ReleaseOutcome::Sell:
      result.soldFor = shop.GetElementPrice(level);
      board.SetElementLevelGrid(from, 0);
      result.fromLevel = 0;
      GameManager::Instance().SendReward(core::ItemType::gold, result.soldFor, false);
      break;
    case ReleaseOutcome::Move:
    case ReleaseOutcome::Swap:
      // A move is a swap with an empty cell.
      board.SetElementLevelGrid(from, *targetLevel);
      // Both levels were read before the first write, so nothing is lost. Move, Swap and Merge
      // come only with a target level, so `onto` holds a cell here.
      board.SetElementLevelGrid(*onto, level);
      result.fromLevel = *targetLevel;
      result.toLevel = level;
      break;
    case ReleaseOutcome::Merge:
      result.toLevel = MergeGuns(board, from, *onto);
      result.fromLevel = 0;
      break;
  }
  return result;
}

}  // namespace economy
