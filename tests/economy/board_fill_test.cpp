/*
 * Tests how waiting guns and drops are put on the merge board. Both placing functions take the
 * lowest free cell, write the gun into the grid and return the cell and level, or return nothing
 * on a full board. What could not be placed must stay behind, in the gun box list or in the drop
 * cache.
 */
#include "economy/board_fill.h"

#include <gtest/gtest.h>

#include "core/player_data.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "economy_fixture.h"

namespace {

class BoardFill : public economy_test::EconomyTest {
 protected:
  economy::MergeLevelDataModule& Grid() { return Module<economy::MergeLevelDataModule>(); }
  economy::GameManager& Game() { return economy::GameManager::Instance(); }
  // Puts a level 1 gun in every cell except the given one; cells count from 1.
  void FillAllBut(int freeCell) {
    for (int i = 1; i <= economy::MergeLevelDataModule::gridNum; ++i)
      if (i != freeCell) Grid().SetElementLevelGrid(i, 1);
  }
};

TEST_F(BoardFill, GunBoxGunsGoToTheLowestFreeCellFirstWonFirstAndWaitOnAFullBoard) {
  core::PlayerData::SetString("GunBoxData", "3|5");
  // Turns the stored text into the waiting list, 3 before 5, so level 3 is placed first.
  Game().CheckGunBoxData();
  FillAllBut(7);
  const auto first = economy::PlaceGunBoxGun(Grid(), Game());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->cell, 7);
  EXPECT_EQ(first->level, 3);
  EXPECT_EQ(Grid().GetElementLevelGrid(7), 3);
  EXPECT_EQ(Game().gunBox(), (std::vector<int>{5}));
  EXPECT_EQ(economy::PlaceGunBoxGun(Grid(), Game()), std::nullopt) << "a full board places nothing";
  EXPECT_EQ(Game().gunBox(), (std::vector<int>{5})) << "and the gun keeps waiting";
}

TEST_F(BoardFill, AnEmptyGunBoxPlacesNothing) {
  EXPECT_EQ(economy::PlaceGunBoxGun(Grid(), Game()), std::nullopt);
  // Cell 1 is still the lowest empty cell, so nothing was written to the grid.
  EXPECT_EQ(Grid().GetEmptyGirdIndex(), 1);
}

TEST_F(BoardFill, ADropFillsTheLowestFreeCellAtTheDropLevelOrWaitsInTheOneGunCache) {
  Grid().SetMergeMaxLevel(15);  // drops of level 4
  FillAllBut(9);
  const auto drop = economy::PlaceDrop(Grid());
  ASSERT_TRUE(drop);
  EXPECT_EQ(drop->cell, 9);
  EXPECT_EQ(drop->level, 4);
  EXPECT_EQ(Grid().GetElementLevelGrid(9), 4) << "the grid holds it before the box lands";
  // The first drop took cell 9, the last free one, so this drop goes to the cache and the next
  // finds the cache full.
  EXPECT_EQ(economy::PlaceDrop(Grid()), std::nullopt);
  EXPECT_EQ(Grid().DropGunCacheCount(), 1);
  EXPECT_EQ(economy::PlaceDrop(Grid()), std::nullopt);
  EXPECT_EQ(Grid().DropGunCacheCount(), 1) << "the cache holds one drop at most";
}

}  // namespace
