/*
 * Sets up a game manager, gives it a time away and checks what that time earns or uses up: gold,
 * energy and auto-merge seconds, then how the gun box is filled and stored. Most tests write
 * leaveSec or leaveMergeSceneSec directly, while the stamp tests let the fixture's clock produce
 * them. A Check call then turns those seconds into a result, which is compared both in memory and
 * in PlayerData. Settings that shape the result, such as the guns on the board, the boost and the
 * stored counters, must be in place before the Check call.
 */
#include <gtest/gtest.h>

#include "core/event_names.h"
#include "core/player_data.h"
#include "game_manager_fixture.h"
#include "support/case_name.h"

namespace {

using core::DataConfig;
using core::ItemType;
using core::PlayerData;
using economy_test::EventProbe;
using economy_test::GameManagerTest;

// --- gold earned while away

struct AwayCase {
  const char* name;
  double pauseSec;      // leaveSec: the pause or quit just ended
  double leftBoardSec;  // leaveMergeSceneSec: time since the board was left for a battle
  int boostSec;         // double income left
  // Gates pay for a pause but not for a battle: 36000 seconds paused pay nothing while it is
  // false, yet 90 seconds in battle pay 90 * 50 = 4500 either way.
  bool guideComplete;
  // Gold added by the check itself. A pause below a minute lands here, 30 * 50 = 1500, while one
  // of exactly 60 seconds goes to offered instead.
  double paidAtOnce;
  std::optional<double> offered;  // through the offline popup
  // The boost loses the whole absence and stops at zero: 400 - 100 leaves 300, and 400 - 1000
  // leaves 0.
  int boostAfter;
};

// One level-1 gun earning 50 gold a second.
const AwayCase AwayCases[] = {
    {"TenHoursOnTheBoardAreCappedAtSixAndOffered", 36000, 0, 0, true, 0, 1080000.0, 0},
    {"ThirtySecondsOnTheBoardArePaidAtOnce", 30, 0, 0, true, 1500, std::nullopt, 0},
    {"ExactlyAMinuteIsOffered", 60, 0, 0, true, 0, 3000.0, 0},
    {"BoostShorterThanTheAbsencePaysFiveFoldThenPlain", 1000, 0, 400, true, 0, 400 * 250 + 600 * 50.0, 0},
    {"BoostLongerThanTheAbsenceIsConsumedBySeconds", 100, 0, 400, true, 0, 100 * 250.0, 300},
    {"CapAppliesBeforeTheBoost", 36000, 0, 400, true, 0, 400 * 250 + 21200 * 50.0, 0},
    {"NothingBeforeTheGuideIsComplete", 36000, 0, 0, false, 0, std::nullopt, 0},
    {"TheBoostRunsDownEvenBeforeTheGuideIsComplete", 100, 0, 400, false, 0, std::nullopt, 300},
    {"ABattleWithoutAPauseIsPaidAtOnce", 0, 90, 0, true, 4500, std::nullopt, 0},
    {"ABattleWithoutAPauseIsPaidAlsoBeforeTheGuideIsComplete", 0, 90, 0, false, 4500, std::nullopt, 0},
    {"APauseInsideABattleEarnsNothingItself", 200, 500, 0, true, 0, 300 * 50.0, 0},
    {"AShortPauseInsideABattleIsPaidAtOnce", 200, 230, 0, true, 1500, std::nullopt, 0},
    {"TwoSecondsOffTheBoardCountAsThePause", 30, 2, 0, true, 1500, std::nullopt, 0},
    {"NoAbsenceNoGold", 0, 0, 0, true, 0, std::nullopt, 0},
};

class AwayGold : public GameManagerTest, public ::testing::WithParamInterface<AwayCase> {};

// A pause within a battle is taken out of the battle time, so 500 seconds off the board with a 200
// second pause earn 300 * 50. Off-board time shorter than the pause does not reduce it: 30 paused
// and 2 off the board still pay 30 * 50. The six-hour cap comes before the boost, so 36000 becomes
// 21600, of which 400 seconds pay 250 each and 21200 pay 50.
TEST_P(AwayGold, IsSettledAsTheRulesSay) {
  const AwayCase& c = GetParam();
  BoardEarning(1, "50");
  if (c.boostSec > 0) Board().ChangeDoubleIncomeTime(c.boostSec);
  hooks.guideComplete = c.guideComplete;
  // Read after the board and boost are set up, so the difference below holds nothing but the
  // settlement.
  const double before = Gold();
  Game().leaveSec = c.pauseSec;
  Game().leaveMergeSceneSec = c.leftBoardSec;

  Game().CheckLeaveGold();

  EXPECT_DOUBLE_EQ(Gold() - before, c.paidAtOnce);
  // Compares optionals, so a case with nullopt fails if any offer was made, even one of zero gold.
  EXPECT_EQ(hooks.offlineGold, c.offered);
  EXPECT_EQ(Board().doubleIncomeTime(), c.boostAfter);
  // Both times are used up by the check; left standing, the same absence could be paid a second
  // time.
  EXPECT_EQ(Game().leaveSec, 0);
  EXPECT_EQ(Game().leaveMergeSceneSec, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AwayGold, ::testing::ValuesIn(AwayCases), testing_support::CaseName{});

// --- energy regained while away

struct EnergyCase {
  const char* name;
  double energy;
  // Seconds already gathered towards the next point; a point takes 360.
  int storedCounter;
  double awaySec;
  double energyAfter;
  // What is left of stored plus away seconds after whole points are taken out, except that a store
  // already full gives 0.
  int counterAfter;
};

// Energy stops at 10. From 3 energy and a counter of 100, 7200 seconds make 7300 = 20 * 360 + 100:
// the points fill the store and 100 stays. From 9 and 350, 720 seconds make 1070 = 2 * 360 + 350,
// so one point is lost to the cap but the 350 is kept.
const EnergyCase EnergyCases[] = {
    {"TwoHoursFillUpAndKeepTheRemainder", 3, 100, 7200, 10, 100},
    {"LessThanAPointAddsToTheCounter", 5, 100, 200, 5, 300},
    {"OnePointAndTheRest", 5, 300, 100, 6, 40},
    {"TheCapStopsTheGrantButTheCounterKeepsItsRemainder", 9, 350, 720, 10, 350},
    {"AFullStoreResetsTheCounter", 10, 200, 5000, 10, 0},
    {"NoAbsenceResumesTheStoredCounter", 4, 123, 0, 4, 123},
    {"AnEmptyStoreStartsFromZero", 0, 0, 360 * 3 + 5, 3, 5},
    // Longer than an int of seconds: fills up, the counter keeps the remainder.
    {"AHundredYearsFillUp", 2, 0, 100 * 365.25 * 24 * 3600, 10, 0},
    // What a 68-year overflow once stored: read as 0 with an error, then refilled as usual.
    {"ANegativeStoredCounterCountsAsZero", 5, -2147483647 - 1, 400, 6, 40},
    {"AStoredCounterPastTheIntervalCountsAsZero", 5, 99999, 400, 6, 40},
};

class EnergyCatchUp : public GameManagerTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyCatchUp, GrantsWholePointsAndKeepsTheCounterStored) {
  const EnergyCase& c = GetParam();
  // A positive amount adds energy here, so this brings the empty store up to the case's starting
  // value.
  Game().Cost(ItemType::Energy, c.energy, false);
  PlayerData::SetInt("EnergyRunTime", c.storedCounter);
  Game().leaveSec = c.awaySec;

  Game().CheckEnergy();

  EXPECT_EQ(Energy(), c.energyAfter);
  EXPECT_EQ(Game().RunEnergyTime(), c.counterAfter);
  // The default of -1 lies outside the expected counters, so a missing key cannot pass for a
  // stored 0.
  EXPECT_EQ(PlayerData::GetInt("EnergyRunTime", -1), c.counterAfter) << "written through, so a crash keeps it";
}

INSTANTIATE_TEST_SUITE_P(Cases, EnergyCatchUp, ::testing::ValuesIn(EnergyCases), testing_support::CaseName{});

// --- auto-merge time

TEST_F(GameManagerTest, AutoMergeTimeLosesTheAbsenceAndNeverGoesBelowZero) {
  // The absence of 120.9 seconds counts as 120, which leaves 300 - 120 = 180.
  PlayerData::SetInt("AutoMergeTime", 300);
  Game().leaveSec = 120.9;
  Game().CheckAutoMergeTime();
  EXPECT_EQ(Game().AutoMergeTime(), 180) << "whole seconds of the absence";
  EXPECT_EQ(PlayerData::GetInt("AutoMergeTime", -1), 180);

  // Longer than the 180 seconds left, so the subtraction has to stop at zero, which also switches
  // auto-merge off.
  Game().leaveSec = 1000;
  Game().CheckAutoMergeTime();
  EXPECT_EQ(Game().AutoMergeTime(), 0);
  EXPECT_FALSE(Game().IsAutoMerge());
}

// The second unlock adds to the time of the first instead of replacing it, and each unlock sends
// its own event.
TEST_F(GameManagerTest, UnlockingAutoMergeAddsFiveMinutesStoresThemAndAnnouncesIt) {
  EventProbe unlocked(core::EventNames::OnUnlockAutoMerge);
  Game().UnlockAutoMergeTime();
  Game().UnlockAutoMergeTime();
  EXPECT_EQ(Game().AutoMergeTime(), 2 * DataConfig::AutoMergeTime);
  EXPECT_TRUE(Game().IsAutoMerge());
  EXPECT_EQ(PlayerData::GetInt("AutoMergeTime", -1), 2 * DataConfig::AutoMergeTime);
  ASSERT_EQ(unlocked.data.size(), 2u);
  EXPECT_TRUE(unlocked.data[0].As<bool>());
}

// --- absence stamps

TEST_F(GameManagerTest, AbsenceIsMeasuredFromThePauseStampWhichIsThenDeleted) {
  // The check reads the stamp and deletes it, so one pause is counted once: the second check finds
  // no key and sets leaveSec back to 0.
  Game().SetQuitGameTime();
  Clock().Advance(754.5);
  Game().CheckQuitGameTime();
  EXPECT_DOUBLE_EQ(Game().leaveSec, 754.5);
  EXPECT_FALSE(PlayerData::HasKey("OnGamePauseTime"));

  Game().CheckQuitGameTime();
  EXPECT_EQ(Game().leaveSec, 0) << "no stamp: no absence";
}

TEST_F(GameManagerTest, AnAbsenceOfCenturiesCountsAsAHundredYearsAndRefillsEnergy) {
  // A stamp far in the past: 9000 years ago, past what an int64 of ticks difference holds in
  // seconds as an int.
  PlayerData::SetTimeStamp("OnGamePauseTime", 0);
  Game().CheckQuitGameTime();
  // That is 3155760000 seconds, more than a 32-bit int can hold, so the steps below also show that
  // energy and its counter survive such a value.
  EXPECT_DOUBLE_EQ(Game().leaveSec, 100 * 365.25 * 24 * 3600);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'OnGamePauseTime'"));

  Game().Cost(ItemType::Energy, 10, false);
  Game().CheckEnergy();
  EXPECT_EQ(Energy(), 10);
  EXPECT_GE(Game().RunEnergyTime(), 0);
  Game().CheckAutoMergeTime();
  EXPECT_EQ(Game().AutoMergeTime(), 0);
}

TEST_F(GameManagerTest, AClockMovedBackwardsCountsAsNoTimeAway) {
  Game().SetQuitGameTime();
  Game().SetLeaveMergeSceneTime();
  // Must follow both stamps: they then lie an hour ahead of the clock, and each difference of
  // -3600 has to be read as 0.
  Clock().Advance(-3600);
  Game().CheckQuitGameTime();
  Game().CheckLeaveMergeSceneTime();
  EXPECT_EQ(Game().leaveSec, 0);
  EXPECT_EQ(Game().leaveMergeSceneSec, 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "counting no time away"));
}

// --- gun box

TEST_F(GameManagerTest, ARandomGunBoxHoldsThreeToFiveGunsFourToSevenLevelsBelowTheBuyableTop) {
  BoardEarning(0, "1");
  // The buyable level is the record less four, 15 - 4 = 11, so the box may hold levels 11 - 7 = 4
  // to 11 - 4 = 7.
  Board().SetMergeMaxLevel(15);  // highest buyable level 11
  EventProbe filled(core::EventNames::OnGetGunBox);
  for (int round = 0; round < 20; ++round) {
    // Empties the box so that the size measured below belongs to this round alone. The loop ends
    // on an empty optional, not on a level.
    while (Game().TakeGunBox()) {
    }
    // A count of -1 leaves the number of guns to chance, while a positive count is taken as it is.
    Game().SaveBoxData(-1);
    EXPECT_GE(Game().gunBox().size(), 3u);
    EXPECT_LE(Game().gunBox().size(), 5u);
    for (int level : Game().gunBox()) {
      EXPECT_GE(level, 4);
      EXPECT_LE(level, 7);
    }
  }
  // One event for each fill, however many guns it brought; taking guns out sends none.
  EXPECT_EQ(filled.data.size(), 20u);
}

// Four to seven below a buyable top of 7 would be levels 3 down to 0, and the box gets level 1
// instead.
TEST_F(GameManagerTest, ALowBoardFillsTheGunBoxWithLevelOneGuns) {
  BoardEarning(0, "1");
  Board().SetMergeMaxLevel(11);  // highest buyable level 7
  Game().SaveBoxData(4);
  EXPECT_EQ(Game().gunBox(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(GameManagerTest, TheGunBoxIsWrittenThroughOnEveryChange) {
  BoardEarning(0, "1");
  Game().SaveBoxData(2);
  EXPECT_EQ(PlayerData::GetString("GunBoxData"), "1|1");
  EXPECT_EQ(Game().TakeGunBox(), 1);
  EXPECT_EQ(PlayerData::GetString("GunBoxData"), "1");
  EXPECT_EQ(Game().TakeGunBox(), 1);
  EXPECT_EQ(PlayerData::GetString("GunBoxData"), "");
  EXPECT_EQ(Game().TakeGunBox(), std::nullopt);
}

// Each check appends what is stored to the box in memory and writes the joined list back, so 2
// followed by 5, 3, 9 is stored as one list of four.
TEST_F(GameManagerTest, TheStoredGunBoxIsAppendedInOrderAndStaysStored) {
  PlayerData::SetString("GunBoxData", "2");
  Game().CheckGunBoxData();
  PlayerData::SetString("GunBoxData", "5|3|9");
  Game().CheckGunBoxData();
  EXPECT_EQ(Game().gunBox(), (std::vector<int>{2, 5, 3, 9}));
  EXPECT_EQ(PlayerData::GetString("GunBoxData"), "2|5|3|9");
}

// With two levels in the table, 999 becomes 2 and -3 becomes 1, one error each, while the 2 in the
// middle passes without one.
TEST_F(GameManagerTest, AStoredGunBoxLevelPastTheGunTableIsClampedWithAnError) {
  BoardEarning(0, "1");  // levels 1 and 2
  PlayerData::SetString("GunBoxData", "999|2|-3");
  Game().CheckGunBoxData();
  EXPECT_EQ(Game().gunBox(), (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "'GunBoxData'"));
}

// Two pieces are bad, the x and the empty one between the two separators. The good ones keep their
// order, and the store is rewritten without the rest.
TEST_F(GameManagerTest, AStoredGunBoxPieceThatIsNoNumberIsSkippedWithAnError) {
  PlayerData::SetString("GunBoxData", "4|x|6||7");
  Game().CheckGunBoxData();
  EXPECT_EQ(Game().gunBox(), (std::vector<int>{4, 6, 7}));
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"x\", not a gun level"));
  EXPECT_EQ(PlayerData::GetString("GunBoxData"), "4|6|7");
}

TEST_F(GameManagerTest, AnEmptyStoredGunBoxAddsNothing) {
  Game().CheckGunBoxData();
  EXPECT_TRUE(Game().gunBox().empty());
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 0u);
}

TEST_F(GameManagerTest, AGunBoxRewardAboveOneIsTakenLiterallyElseRandom) {
  BoardEarning(0, "1");
  Game().SendReward(ItemType::GunBox, 2, false);
  EXPECT_EQ(Game().gunBox().size(), 2u);
  // Emptied so that the second reward is counted without the two guns of the first.
  while (Game().TakeGunBox()) {
  }
  Game().SendReward(ItemType::GunBox, 1, false);
  EXPECT_GE(Game().gunBox().size(), 3u);
  EXPECT_LE(Game().gunBox().size(), 5u);
}

}  // namespace
