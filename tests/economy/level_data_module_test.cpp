/*
 * Checks which level the player is on and which table row that level plays. The stored CurLevel
 * and the Level_Item rows are two separate inputs: the module reads the number, looks up its row
 * and falls back when they disagree. The tests replace the tables or the stored number first, then
 * read the module, and relaunch where the value has to come from the store again.
 */
#include "economy/level_data_module.h"

#include <gtest/gtest.h>

#include "economy/task_data_module.h"
#include "economy_fixture.h"

namespace {

using core::PlayerData;
using economy::LevelDataModule;
using economy::TaskDataModule;
using economy_test::EconomyTest;
using economy_test::Level;
using economy_test::TableFile;
using economy_test::TablePath;
using economy_test::Task;
using platform::LogLevel;

class Levels : public EconomyTest {
 protected:
  LevelDataModule& Levels_() { return Module<LevelDataModule>(); }
  // The level rows give ID, type and, for the third, a reward. Types 4 and 7 differ from their
  // IDs, so a mix-up of the two shows. The task completes at level 3, the last row.
  void UseThreeLevels() {
    UseTables(
        {{TablePath("Level_Item"), TableFile<config::Level_Item>({Level(1, 1), Level(2, 4), Level(3, 7, "3240")})},
         {TablePath("Task_Item"), TableFile<config::Task_Item>({Task(1, 1, 3, "1.100")})}});
  }
};

TEST_F(Levels, AFreshPlayerPlaysTheFirstShippedLevel) {
  EXPECT_EQ(Levels_().GetNowLevel(), 1);
  EXPECT_EQ(Levels_().GetCurLevel().ID(), 1);
  ASSERT_NE(Levels_().GetLevelByID(2), nullptr);
  EXPECT_EQ(Levels_().GetNowLevelType(), Levels_().GetLevelByID(1)->type());
  EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
}

TEST_F(Levels, UpgradeLevelAdvancesTheRowAndIsStoredForTheNextLaunch) {
  UseThreeLevels();
  Levels_().UpgradeLevel();
  EXPECT_EQ(Levels_().GetNowLevel(), 2);
  EXPECT_EQ(Levels_().GetCurLevel().ID(), 2);
  EXPECT_EQ(Levels_().GetNowLevelType(), 4);
  EXPECT_EQ(PlayerData::GetInt("CurLevel", -1), 2);
  // Drops what the module holds in memory, so the level 2 read afterwards has to come from the
  // store.
  Relaunch();
  EXPECT_EQ(Levels_().GetNowLevel(), 2);
  EXPECT_EQ(Levels_().GetCurLevel().ID(), 2);
}

// Callers probe for a next level this way, so a null result is an ordinary answer and logs no
// warning.
TEST_F(Levels, AMissingLevelIsNullWithoutAWarning) {
  UseThreeLevels();
  EXPECT_EQ(Levels_().GetLevelByID(4), nullptr);
  EXPECT_EQ(Levels_().GetLevelByID(0), nullptr);
  EXPECT_EQ(log.CountOf(LogLevel::Warning), 0u);
}

TEST_F(Levels, AtTheLastLevelThereIsNoNextRowAndItsLevelTaskStillCompletes) {
  UseThreeLevels();
  PlayerData::SetInt("CurLevel", 3);
  EXPECT_EQ(Levels_().GetNowLevel(), 3);
  EXPECT_EQ(Levels_().GetLevelByID(Levels_().GetNowLevel() + 1), nullptr);
  Module<TaskDataModule>().CheckTask(TaskDataModule::TaskType::Level, Levels_().GetNowLevel());
  EXPECT_EQ(Module<TaskDataModule>().GetTaskState(1), TaskDataModule::TaskState::Complete);
  EXPECT_EQ(Levels_().GetNowLevel(), 3);
}

// The row falls back to the last one, but the number does not: with 7 stored and three rows, row 3
// is played while GetNowLevel still says 7. A longer table can then pick the player up at the true
// level.
TEST_F(Levels, AStoredLevelBeyondAShorterTablePlaysTheLastRowAndKeepsTheStoredLevel) {
  UseThreeLevels();
  PlayerData::SetInt("CurLevel", 7);
  EXPECT_EQ(Levels_().GetCurLevel().ID(), 3);
  EXPECT_EQ(Levels_().GetCurLevel().reward(), "3240");
  EXPECT_EQ(Levels_().GetNowLevelType(), 7);
  EXPECT_EQ(Levels_().GetNowLevel(), 7);
  EXPECT_EQ(PlayerData::GetInt("CurLevel", -1), 7);
  ASSERT_EQ(log.CountOf(LogLevel::Error), 1u) << "one error, not one per look-up";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no Level_Item row for level 7"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "last row, level 3"));

  // Moves from 7 to 8, which has no row either. The error is kept to one for each missing level,
  // so this makes the second.
  Levels_().UpgradeLevel();
  EXPECT_EQ(Levels_().GetCurLevel().ID(), 3);
  EXPECT_EQ(log.CountOf(LogLevel::Error), 2u) << "a new missing level is reported again";
}

TEST_F(Levels, AStoredLevelOfZeroOrBelowPlaysLevelOneWithAnError) {
  for (int stored : {0, -3}) {
    UseThreeLevels();
    PlayerData::SetInt("CurLevel", stored);
    Relaunch();
    // Created anew in each pass and after the relaunch, so it holds the error of this stored value
    // and not that of the previous one.
    testing_support::LogCapture seen;
    EXPECT_EQ(Levels_().GetNowLevel(), 1) << stored;
    EXPECT_EQ(Levels_().GetCurLevel().ID(), 1) << stored;
    EXPECT_TRUE(seen.Contains(LogLevel::Error, "stored CurLevel " + std::to_string(stored) + " is not a level"))
        << stored;
    // Counts on from the corrected level 1, not from the stored 0 or -3, and so overwrites the bad
    // value with 2.
    Levels_().UpgradeLevel();
    EXPECT_EQ(PlayerData::GetInt("CurLevel", -1), 2) << "the next win stores a real level";
  }
}

// GetCurLevel must still return a row when there is none to fall back to, so it gives an empty one
// with ID and type 0.
TEST_F(Levels, AnEmptyLevelTableGivesAnEmptyRowAndAnError) {
  UseTables({{TablePath("Level_Item"), TableFile<config::Level_Item>({})}});
  EXPECT_EQ(Levels_().GetCurLevel().ID(), 0);
  EXPECT_EQ(Levels_().GetNowLevelType(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the Level_Item table is empty"));
}

}  // namespace
