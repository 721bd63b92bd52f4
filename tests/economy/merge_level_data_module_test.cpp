/*
 * Checks the twelve-cell merge board: what a write to a cell stores, which records, income and
 * tasks follow from it, and which events it sends. The cells are the source; the record rises with
 * them, and the income is their sum by the gun table. The tests swap in small tables before
 * touching the board, so that levels and income are known numbers. Those that relaunch show which
 * values come back from the store and how bad ones are corrected on loading.
 */
#include "economy/merge_level_data_module.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/custom_tools.h"
#include "core/event_names.h"
#include "economy/game_manager.h"
#include "economy/quest_log.h"
#include "economy/shop_data_module.h"
#include "economy/task_data_module.h"
#include "economy_fixture.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "support/log_capture.h"

namespace {

using core::EventNames;
using core::PlayerData;
using economy::GunState;
using economy::MergeLevelDataModule;
using economy::TaskDataModule;
using economy_test::EconomyTest;
using economy_test::EventProbe;
using economy_test::Gun;
using economy_test::TableFile;
using economy_test::TablePath;
using economy_test::Task;

class MergeGrid : public EconomyTest {
 protected:
  MergeLevelDataModule& Grid() { return Module<MergeLevelDataModule>(); }
  // Cells are numbered from 1 to gridNum, so the loop starts at 1 and includes the end.
  void Fill(int lvl) {
    for (int i = 1; i <= MergeLevelDataModule::gridNum; ++i) Grid().SetElementLevelGrid(i, lvl);
  }
};

TEST_F(MergeGrid, FreshBoardIsEmptyAtLevelOneWithNoIncome) {
  for (int i = 1; i <= MergeLevelDataModule::gridNum; ++i) {
    EXPECT_EQ(Grid().GetElementLevelGrid(i), 0) << "cell " << i;
    EXPECT_TRUE(Grid().IsEmptyGirdIndex(i)) << "cell " << i;
  }
  EXPECT_EQ(Grid().maxMergeLevel(), 1);
  EXPECT_EQ(Grid().maxCloneLevel(), 1);
  EXPECT_EQ(Grid().GetDropElementLvl(), 1);
  EXPECT_EQ(Grid().secGold(), 0);
  EXPECT_EQ(Grid().DoubleIncomeTNum(), 1);
  EXPECT_FALSE(Grid().IsDoubleIncomeTTime());
  EXPECT_EQ(Grid().curUseGunLevel(), 1);
  EXPECT_EQ(Grid().DropGunCacheCount(), 0);
}

TEST_F(MergeGrid, PlacingANewBestGunStoresItRaisesTheRecordAndCompletesTheGunLevelTask) {
  // Both tasks are of the same kind, one with target level 2 and one with target 3.
  UseTables({{TablePath("Task_Item"), TableFile<config::Task_Item>({Task(1, 3, 2, "1.10"), Task(2, 3, 3, "1.20")})}});
  std::vector<int> quests;
  economy::QuestLog::Instance().SetReporter(
      [&](int index, economy::QuestStatus status, economy::QuestType type, std::string_view name, std::string_view id) {
        EXPECT_EQ(status, economy::QuestStatus::FINISH);
        EXPECT_EQ(type, economy::QuestType::SUB);
        EXPECT_EQ(name, "MainTask");
        EXPECT_EQ(id, "");
        quests.push_back(index);
      });
  EventProbe record(EventNames::OnMergeMaxLevel);

  // Jumps from the starting record of 1 straight to 3. Tasks match on the exact level, so target 3
  // completes and target 2 is passed over; building up through level 2 would have completed both.
  Grid().SetElementLevelGrid(5, 3);

  EXPECT_EQ(PlayerData::GetInt("ElementGrid_5", -1), 3);
  EXPECT_EQ(Grid().GetElementLevelGrid(5), 3);
  EXPECT_EQ(Grid().maxMergeLevel(), 3);
  EXPECT_EQ(PlayerData::GetInt("MergeMaxLevel", -1), 3);
  // An assertion that ends the test, because the next line reads the first entry.
  ASSERT_EQ(record.data.size(), 1u);
  EXPECT_EQ(record.data[0].As<int>(), 3);
  auto& tasks = Module<TaskDataModule>();
  EXPECT_EQ(tasks.GetTaskState(2), TaskDataModule::TaskState::Complete);
  EXPECT_EQ(tasks.GetTaskState(1), TaskDataModule::TaskState::UnComplete) << "a skipped target never completes";
  EXPECT_EQ(quests, std::vector<int>{2});
}

// The first write lifts the record from 1 to 4. An equal 4, a lower 2 and a direct attempt to set
// 3 leave it alone, so one event remains.
TEST_F(MergeGrid, ARecordIsAnnouncedOnlyWhenItRises) {
  EventProbe record(EventNames::OnMergeMaxLevel);
  Grid().SetElementLevelGrid(1, 4);
  Grid().SetElementLevelGrid(2, 4);
  Grid().SetElementLevelGrid(3, 2);
  Grid().SetMergeMaxLevel(3);
  ASSERT_EQ(record.data.size(), 1u);
  EXPECT_EQ(record.data[0].As<int>(), 4);
}

TEST_F(MergeGrid, ClearingOrLoweringACellNeverLowersTheRecord) {
  Grid().SetElementLevelGrid(1, 6);
  Grid().SetElementLevelGrid(1, 0);
  EXPECT_EQ(Grid().maxMergeLevel(), 6);
  Grid().SetElementLevelGrid(1, 2);
  EXPECT_EQ(Grid().maxMergeLevel(), 6);
  EXPECT_EQ(PlayerData::GetInt("MergeMaxLevel", -1), 6);
}

// With 1, 2 and 4 taken the answer is 3. After the full board, freeing 12 and then 7 gives 7, so
// the lowest number wins and not the cell freed last. Zero can mean a full board because no cell
// has that number.
TEST_F(MergeGrid, TheEmptyCellSearchIsAscendingAndZeroOnAFullBoard) {
  EXPECT_EQ(Grid().GetEmptyGirdIndex(), 1);
  Grid().SetElementLevelGrid(1, 1);
  Grid().SetElementLevelGrid(2, 1);
  Grid().SetElementLevelGrid(4, 1);
  EXPECT_EQ(Grid().GetEmptyGirdIndex(), 3);
  Fill(1);
  EXPECT_EQ(Grid().GetEmptyGirdIndex(), 0);
  Grid().SetElementLevelGrid(12, 0);
  EXPECT_EQ(Grid().GetEmptyGirdIndex(), 12);
  Grid().SetElementLevelGrid(7, 0);
  EXPECT_EQ(Grid().GetEmptyGirdIndex(), 7);
}

// A level of 0 is read both from an empty cell and from no cell at all, so IsEmptyGirdIndex is
// what tells them apart: it is true for the first and false for the second. The ignored writes of
// level 9 must also leave the record, the store and the income event untouched.
TEST_F(MergeGrid, CellsOutsideOneToTwelveReadEmptyAndIgnoreWrites) {
  EventProbe income(EventNames::OnChangeSecGold);
  for (int index : {-1, 0, 13, 100}) {
    Grid().SetElementLevelGrid(index, 9);
    EXPECT_EQ(Grid().GetElementLevelGrid(index), 0) << "cell " << index;
    EXPECT_FALSE(Grid().IsEmptyGirdIndex(index)) << "cell " << index << " is no cell";
    EXPECT_FALSE(PlayerData::HasKey("ElementGrid_" + std::to_string(index)));
  }
  EXPECT_EQ(Grid().maxMergeLevel(), 1);
  EXPECT_TRUE(income.data.empty());
}

TEST_F(MergeGrid, DropGunCacheCountTakesOnlyValuesUpToOne) {
  struct Case {
    int set;
    int expected;
  };
  // The cases run on one board in this order. A value above 1 is dropped and the previous one
  // stays, which is why setting 2 gives 1 after a 1 but 0 after a 0.
  const Case cases[] = {{1, 1}, {2, 1}, {0, 0}, {2, 0}, {5, 0}, {1, 1}};
  for (const Case& c : cases) {
    Grid().DropGunCacheCount(c.set);
    EXPECT_EQ(Grid().DropGunCacheCount(), c.expected) << "set " << c.set;
    EXPECT_EQ(PlayerData::GetInt("DropGunCacheCount", -1), c.expected) << "set " << c.set;
  }
}

// The count is stored by the first drop that meets a full board, inside a frame of an idle
// board: its key is made when the board loads, so that store makes nothing new. What the
// store held before keeps its value and is not written again.
TEST_F(MergeGrid, LoadingTheBoardKeepsAKeyForTheWaitingDropCountAndChangesNoStoredValue) {
  struct Case {
    const char* before;  // what the store holds when the board loads
    platform::Prefs::Type type;
    int read;
    // Writes made by loading alone: one when the key is absent, none when any value is already
    // there, even text that reads as 0.
    std::uint64_t storesByTheLoad;
  };
  const Case cases[] = {{"nothing", platform::Prefs::Type::Int, 0, 1},
                        {"1", platform::Prefs::Type::Int, 1, 0},
                        {"the text \"x\"", platform::Prefs::Type::String, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    platform::Prefs& prefs = platform::Engine::Current().GetPrefs();
    // Clears what the case before left in the store, since it would otherwise survive the
    // relaunch.
    prefs.DeleteAll();
    if (c.type == platform::Prefs::Type::String)
      prefs.SetString("DropGunCacheCount", "x");
    else if (c.read == 1)
      prefs.SetInt("DropGunCacheCount", 1);
    Relaunch();
    platform::Prefs& reopened = platform::Engine::Current().GetPrefs();
    // Taken before the first Grid() call after the relaunch. That call loads the board, so the
    // difference below counts the load's own writes.
    const std::uint64_t changes = reopened.Changes();
    EXPECT_EQ(Grid().DropGunCacheCount(), c.read);
    // Text stays text: the load may read it as 0 but must not replace it with a number.
    EXPECT_EQ(reopened.TypeOf("DropGunCacheCount"), c.type);
    EXPECT_EQ(reopened.Changes() - changes, c.storesByTheLoad);
    Relaunch();
    EXPECT_EQ(Grid().DropGunCacheCount(), c.read) << "reads the same after the next launch";
  }
}

// The buyable level is the record less 4 and the free drop the record less 11, neither below 1. A
// record of 12 gives 8 and 1, a record of 15 gives 11 and 4, and 30 gives 26 and 19.
TEST_F(MergeGrid, BuyableAndFreeDropLevelsFollowTheRecord) {
  struct Case {
    int maxMergeLevel;
    int maxCloneLevel;
    int dropLevel;
  };
  // Ascending: the record only rises.
  const Case cases[] = {{1, 1, 1},  {4, 1, 1},   {5, 1, 1},   {6, 2, 1},   {12, 8, 1},
                        {13, 9, 2}, {14, 10, 3}, {15, 11, 4}, {30, 26, 19}};
  for (const Case& c : cases) {
    Grid().SetMergeMaxLevel(c.maxMergeLevel);
    EXPECT_EQ(Grid().maxCloneLevel(), c.maxCloneLevel) << "maxMergeLevel " << c.maxMergeLevel;
    EXPECT_EQ(Grid().GetDropElementLvl(), c.dropLevel) << "maxMergeLevel " << c.maxMergeLevel;
  }
}

// The weaponry shows gold up to the record and a lock above it. The shop lags behind: at record
// 10, levels up to 5 cost gold, 6 is for a video, 7 and 8 are for diamonds, and 9 and above are
// locked. Level 1 is sold for gold even at record 1.
TEST_F(MergeGrid, GunStateByLevelAndRecord) {
  struct Case {
    int maxMergeLevel;
    int lvl;
    bool shop;
    GunState expected;
  };
  const Case cases[] = {
      {1, 1, true, GunState::Gold},   {1, 1, false, GunState::Gold},   {1, 2, true, GunState::Lock},
      {1, 2, false, GunState::Lock},  {3, 2, true, GunState::Lock},    {3, 3, false, GunState::Gold},
      {3, 4, false, GunState::Lock},  {10, 1, true, GunState::Gold},   {10, 5, true, GunState::Gold},
      {10, 6, true, GunState::Video}, {10, 7, true, GunState::Diamon}, {10, 8, true, GunState::Diamon},
      {10, 9, true, GunState::Lock},  {10, 10, true, GunState::Lock},  {10, 12, true, GunState::Lock},
      {10, 9, false, GunState::Gold}, {10, 10, false, GunState::Gold}, {10, 11, false, GunState::Lock},
      {20, 15, true, GunState::Gold}, {20, 16, true, GunState::Video}, {20, 17, true, GunState::Diamon},
      {20, 19, true, GunState::Lock},
  };
  for (const Case& c : cases) {
    Grid().SetMergeMaxLevel(c.maxMergeLevel);
    // Setting a record below the current one has no effect, so a case out of order would be tested
    // against the wrong record; the test stops here instead.
    ASSERT_EQ(Grid().maxMergeLevel(), c.maxMergeLevel) << "cases must be in ascending record order";
    EXPECT_EQ(Grid().GetGunState(c.lvl, c.shop), c.expected)
        << "record " << c.maxMergeLevel << ", level " << c.lvl << (c.shop ? ", shop" : ", weaponry");
  }
}

TEST_F(MergeGrid, SecGoldIsTheSumOfTheTableIncomeOfEveryGunWithoutTheBoost) {
  UseTables({{TablePath("Shop_Gun"), TableFile<config::Shop_Gun>({Gun(1, "4"), Gun(2, ""), Gun(3, "2.5E+15")})}});
  EventProbe income(EventNames::OnChangeSecGold);
  struct Step {
    int cell;
    int lvl;
    double secGold;
  };
  // Each step builds on the board left by the ones before. The last turns cell 5 from level 3 to
  // level 1, leaving level-1 guns in cells 2 and 5: 4 + 4 = 8. The large income stays small enough
  // for a double to hold the added 4 and 8 exactly.
  const Step steps[] = {
      {1, 1, 4},          {2, 1, 8},          {3, 2, 8},  // an empty secGold earns nothing
      {4, 99, 8},                                         // a level without a row earns nothing
      {5, 3, 2.5e15 + 8}, {1, 0, 2.5e15 + 4}, {5, 1, 8},
  };
  for (const Step& s : steps) {
    Grid().SetElementLevelGrid(s.cell, s.lvl);
    EXPECT_DOUBLE_EQ(Grid().secGold(), s.secGold) << "cell " << s.cell << " = " << s.lvl;
    ASSERT_FALSE(income.data.empty());
    EXPECT_DOUBLE_EQ(income.data.back().As<double>(), s.secGold);
  }
  // One event for each write, also for the two steps that leave the sum at 8. Counted before the
  // boost is changed, because that sends the same event.
  EXPECT_EQ(income.data.size(), std::size(steps));
  Grid().ChangeDoubleIncomeTime(60);
  EXPECT_DOUBLE_EQ(Grid().secGold(), 8) << "the boost is applied by whoever pays";
}

// Uses the shipped table, whose income is text, so the expected value goes through the same parser
// before it is multiplied by the twelve cells.
TEST_F(MergeGrid, AFullBoardOfShippedLevelOneGunsEarnsTwelveTimesItsIncome) {
  const config::Shop_Gun* gun = Module<economy::ShopDataModule>().GetShopGun(1);
  ASSERT_NE(gun, nullptr);
  Fill(1);
  EXPECT_DOUBLE_EQ(Grid().secGold(), 12 * core::CustomTools::FromatDouble_string(gun->secGold()));
  EXPECT_GT(Grid().secGold(), 0);
}

TEST_F(MergeGrid, DoubleIncomeTimeSetsTheFactorAndAnnouncesTimeThenIncome) {
  std::vector<std::string> order;
  // Both probes append their names to one shared list, which is what shows the order between two
  // different events.
  EventProbe time(EventNames::OnRefreshIncomeTime, &order);
  EventProbe income(EventNames::OnChangeSecGold, &order);
  Grid().ChangeDoubleIncomeTime(300);
  EXPECT_EQ(Grid().doubleIncomeTime(), 300);
  EXPECT_TRUE(Grid().IsDoubleIncomeTTime());
  EXPECT_EQ(Grid().DoubleIncomeTNum(), 5);
  EXPECT_EQ(PlayerData::GetInt("DoubleIncomeTime", -1), 300);
  EXPECT_EQ(order, (std::vector<std::string>{"OnRefreshIncomeTime", "OnChangeSecGold"}));
  ASSERT_EQ(time.data.size(), 1u);
  EXPECT_EQ(time.data[0].As<int>(), 300);
  EXPECT_EQ(income.data[0].As<double>(), 0.0);

  // Leaves 300 - 299 = 1 second, and the factor is still the full 5; it drops to 1 when the last
  // second goes.
  Grid().ChangeDoubleIncomeTime(-299);
  EXPECT_EQ(Grid().DoubleIncomeTNum(), 5);
  Grid().ChangeDoubleIncomeTime(-1);
  EXPECT_EQ(Grid().DoubleIncomeTNum(), 1);
  EXPECT_EQ(PlayerData::GetInt("DoubleIncomeTime", -1), 0);
  EXPECT_EQ(time.data.back().As<int>(), 0);
}

// The request is sent by a cell write when two things hold afterwards: a gun box waits and some
// cell is free.
TEST_F(MergeGrid, AFreeCellWithAWaitingGunBoxAsksTheBoardToPlaceIt) {
  EventProbe box(EventNames::OnGetGunBox);
  Grid().SetElementLevelGrid(1, 1);
  EXPECT_TRUE(box.data.empty()) << "no gun box waits";

  PlayerData::SetString("GunBoxData", "2|3");  // waiting from the last session
  // Loads the waiting box into memory without asking the board itself, as the count of 11 after
  // eleven writes shows.
  economy::GameManager::Instance().CheckGunBoxData();
  // Cell 1 already holds a level-1 gun and is written again; that counts as well, because cell 12
  // is still free.
  for (int i = 1; i <= 11; ++i) Grid().SetElementLevelGrid(i, 1);
  EXPECT_EQ(box.data.size(), 11u);
  Grid().SetElementLevelGrid(12, 1);
  EXPECT_EQ(box.data.size(), 11u) << "a full board has no cell for it";
  // Clearing a cell is a write too, and it makes the room the full board lacked, so the twelfth
  // request follows.
  Grid().SetElementLevelGrid(4, 0);
  ASSERT_EQ(box.data.size(), 12u);
  EXPECT_TRUE(box.data.back().As<bool>());
}

// The first argument is the cell and the second the level. Purchases are counted by level, so two
// guns placed in different cells bring the count of level 2 to 2.
TEST_F(MergeGrid, CloneElementPlacesTheGunAndCountsOnePurchaseOfItsLevel) {
  EventProbe bought(EventNames::OnChangeBuyElementTimes);
  EXPECT_EQ(Grid().CloneElement(3, 2), 2);
  EXPECT_EQ(Grid().CloneElement(4, 2), 2);
  EXPECT_EQ(Grid().GetElementLevelGrid(3), 2);
  EXPECT_EQ(Grid().GetElementLevelGrid(4), 2);
  EXPECT_EQ(Module<economy::ShopDataModule>().GetBuyElementTimes(2), 2);
  EXPECT_EQ(PlayerData::GetInt("BuyElementTimes_2", -1), 2);
  ASSERT_EQ(bought.data.size(), 2u);
  EXPECT_EQ(bought.data[1].As<int>(), 2);
}

TEST_F(MergeGrid, TheBoardAndItsCountersSurviveARelaunch) {
  // The table needs a row for level 7, because loading clamps stored levels to the highest one it
  // knows.
  UseTables({{TablePath("Shop_Gun"), TableFile<config::Shop_Gun>({Gun(1, "4"), Gun(2, "9"), Gun(7, "100")})}});
  Grid().SetElementLevelGrid(2, 2);
  Grid().SetElementLevelGrid(12, 7);
  // Replaces the level 7 gun, so after the relaunch the record of 7 cannot be worked out from the
  // cells and must have been stored itself.
  Grid().SetElementLevelGrid(12, 1);
  Grid().SetCurUseLevel(7);
  Grid().ChangeDoubleIncomeTime(120);
  Grid().DropGunCacheCount(1);

  Relaunch();

  EXPECT_EQ(Grid().GetElementLevelGrid(2), 2);
  EXPECT_EQ(Grid().GetElementLevelGrid(12), 1);
  EXPECT_EQ(Grid().GetEmptyGirdIndex(), 1);
  EXPECT_EQ(Grid().maxMergeLevel(), 7);
  EXPECT_EQ(Grid().curUseGunLevel(), 7);
  // Worked out again from the loaded cells: 9 for the level 2 gun and 4 for the level 1 gun.
  EXPECT_DOUBLE_EQ(Grid().secGold(), 13);
  EXPECT_EQ(Grid().doubleIncomeTime(), 120);
  EXPECT_EQ(Grid().DoubleIncomeTNum(), 5);
  EXPECT_EQ(Grid().DropGunCacheCount(), 1);
}

// With three rows, 999 is read as 3, both in a cell and as the record. A cell at -5 becomes 0,
// which is empty, while the gun in use at 0 becomes 1, since there is no gun of level 0.
TEST_F(MergeGrid, StoredLevelsOutsideTheGunTableAreClampedWithAnErrorNamingTheKeyAndLeftStored) {
  UseTables({{TablePath("Shop_Gun"), TableFile<config::Shop_Gun>({Gun(1, "4"), Gun(2, "9"), Gun(3, "20")})}});
  PlayerData::SetInt("ElementGrid_1", 999);
  PlayerData::SetInt("ElementGrid_2", -5);
  PlayerData::SetInt("ElementGrid_3", 2);
  PlayerData::SetInt("MergeMaxLevel", 999);
  PlayerData::SetInt("CurUseGunLevel", 0);
  // Opened before the relaunch so that it catches the errors of loading; the four counted below
  // belong to the four bad keys, and the valid cell 3 adds none.
  testing_support::LogCapture log;
  Relaunch();

  EXPECT_EQ(Grid().GetElementLevelGrid(1), 3);
  EXPECT_EQ(Grid().GetElementLevelGrid(2), 0);
  EXPECT_EQ(Grid().GetElementLevelGrid(3), 2);
  EXPECT_EQ(Grid().maxMergeLevel(), 3);
  EXPECT_EQ(Grid().curUseGunLevel(), 1);
  // Summed from the corrected levels: 20 for level 3, nothing for the empty cell and 9 for level
  // 2.
  EXPECT_DOUBLE_EQ(Grid().secGold(), 29);
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 4u);
  for (const char* key : {"'ElementGrid_1'", "'ElementGrid_2'", "'MergeMaxLevel'", "'CurUseGunLevel'"})
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, key)) << key;
  // The correction stays in memory. The stored 999 is kept, so a later table with more rows can
  // give the player the higher gun back.
  EXPECT_EQ(PlayerData::GetInt("ElementGrid_1", 0), 999) << "a table shipped short costs no board";
}

// Past either end the end row is used: 900 for 999 and 100 for -4. Level 3 lies one from row 2 and
// two from row 5, so it costs 250.
TEST_F(MergeGrid, APriceForALevelWithoutARowIsTheNearestRowsWithOneError) {
  UseTables({{TablePath("Shop_Gun"),
              TableFile<config::Shop_Gun>({Gun(1, "4", "100"), Gun(2, "9", "250"), Gun(5, "20", "900")})}});
  auto& shop = Module<economy::ShopDataModule>();
  testing_support::LogCapture log;
  EXPECT_EQ(shop.GetElementPrice(999), 900);
  EXPECT_EQ(shop.GetElementPrice(999), 900);
  EXPECT_EQ(shop.GetElementPrice(3), 250);
  EXPECT_EQ(shop.GetElementPrice(-4), 100);
  // Four look-ups but three levels: asking for 999 again gives the price without a new error.
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 3u) << "one for each level";
}

TEST_F(MergeGrid, AnEmptyGunTableGivesPricesNobodyCanPayAndAnError) {
  UseTables({{TablePath("Shop_Gun"), TableFile<config::Shop_Gun>({})}});
  // Shows that clamping needs at least one row; without any, the stored level is loaded as it is.
  PlayerData::SetInt("ElementGrid_1", 999);
  Relaunch();
  auto& shop = Module<economy::ShopDataModule>();
  testing_support::LogCapture log;
  // The buying costs fall back to the largest double, so that a missing table does not make guns
  // free. The plain price below falls back to 0 instead.
  EXPECT_EQ(shop.GetBuyElementCost(1), std::numeric_limits<double>::max());
  EXPECT_EQ(shop.GetBuyElementCostDiamon(1), std::numeric_limits<double>::max());
  EXPECT_EQ(shop.GetElementPrice(1), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the table is empty"));
  EXPECT_EQ(Grid().GetElementLevelGrid(1), 999) << "nothing to clamp to";
}

TEST_F(MergeGrid, ASessionResetLeavesNothingOfThePlayedBoardForTheNextGame) {
  // What keeps one game (and one test) from the last in the same process: the session
  // reset forgets the singletons, and the board's stored state stays in its data folder.
  Fill(3);
  Grid().SetElementLevelGrid(1, 4);
  economy::GameManager::Instance().SaveBoxData(2);
  // These make sure there is something to forget; on a board that was still fresh, the checks
  // after the reset would pass without proving anything.
  ASSERT_EQ(Grid().maxMergeLevel(), 4);
  ASSERT_EQ(Grid().GetEmptyGirdIndex(), 0);
  ASSERT_FALSE(economy::GameManager::Instance().gunBox().empty());

  engine.reset();
  // Called between the two engines: the old one is gone and the new one is not yet made, so the
  // singletons made afterwards start on the new data folder.
  core::GameSession::Reset();
  // A local, so it is destroyed when the test body ends, ahead of the fixture's engine unless that
  // is reset first.
  testing_support::TempDir otherFolder;
  engine = testing_support::MakeTestEngine(otherFolder.Path());
  // Asked before the next Grid() call, which loads a module again. HasInstance comes first so that
  // Instance is not called when there is none.
  EXPECT_FALSE(core::DataManager::HasInstance() && core::DataManager::Instance().ModuleCount() > 0);
  EXPECT_EQ(Grid().GetEmptyGirdIndex(), 1);
  EXPECT_EQ(Grid().GetElementLevelGrid(2), 0);
  EXPECT_EQ(Grid().maxMergeLevel(), 1);
  EXPECT_EQ(Grid().secGold(), 0);
  EXPECT_TRUE(economy::GameManager::Instance().gunBox().empty());
  engine.reset();  // before its data folder goes
}

}  // namespace
