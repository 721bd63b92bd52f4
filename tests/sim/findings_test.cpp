#include "sim/findings.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

using sim::BattleRecord;
using sim::Row;

// Rows a minute apart of a played run whose income follows `incomes`.
std::vector<Row> Played(std::vector<double> incomes, bool playing = true) {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < incomes.size(); ++i) {
    Row r;
    r.time = static_cast<std::int64_t>(i) * 60;
    r.incomePerSecond = incomes[i];
    r.playing = playing;
    rows.push_back(r);
  }
  return rows;
}

struct WallCase {
  std::string name;
  std::vector<BattleRecord> battles;
  std::vector<std::string> walls;
};

class LevelWalls : public testing::TestWithParam<WallCase> {};

TEST_P(LevelWalls, AreLevelsLostTooOftenInARow) {
  sim::WallRules rules;
  rules.lossesForWall = 3;
  rules.firstLevels = 10;
  std::vector<std::string> found;
  for (const sim::Wall& w : sim::FindWalls({}, GetParam().battles, rules)) found.push_back(w.what);
  EXPECT_EQ(found, GetParam().walls);
}

INSTANTIATE_TEST_SUITE_P(
    Sim, LevelWalls,
    testing::Values(WallCase{"three losses in a row",
                             {{60, 4, false, 3}, {120, 4, false, 3}, {3725, 4, false, 5}},
                             {"level 4 lost 3 times in a row with gun level 5 at 01:02:05"}},
                    WallCase{"a win between losses clears the count",
                             {{60, 4, false, 3}, {120, 4, false, 3}, {180, 4, true, 3}, {240, 4, false, 3}},
                             {}},
                    WallCase{"levels beyond the first ten do not count",
                             {{60, 11, false, 3}, {120, 11, false, 3}, {180, 11, false, 3}},
                             {}},
                    WallCase{"a level is named once however long it lasts",
                             {{60, 2, false, 1},
                              {120, 2, false, 1},
                              {180, 2, false, 1},
                              {240, 2, false, 1},
                              {300, 2, false, 1},
                              {360, 2, false, 1}},
                             {"level 2 lost 3 times in a row with gun level 1 at 00:03:00"}},
                    WallCase{"losses on two levels count apart",
                             {{60, 1, false, 1}, {120, 2, false, 1}, {180, 1, false, 1}, {240, 2, false, 1}},
                             {}}),
    testing_support::CaseName{});

TEST(IncomeWall, IsNamedWhenIncomeDoesNotRiseForTheWindowOfPlay) {
  sim::WallRules rules;
  rules.incomeWindowSeconds = 180;
  // Rising for two minutes, then flat from 00:02:00: the wall shows at 00:05:00.
  auto walls = sim::FindWalls(Played({1, 2, 5, 5, 5, 5, 5, 5}), {}, rules);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0].what, "income stopped rising at 00:05:00: 5/s for 3 minutes of play");
  EXPECT_EQ(walls[0].time, 300);
}

TEST(IncomeWall, IgnoresTimeAwayAndIncomeThatKeepsRising) {
  sim::WallRules rules;
  rules.incomeWindowSeconds = 180;
  EXPECT_TRUE(sim::FindWalls(Played({1, 2, 3, 4, 5, 6, 7, 8}), {}, rules).empty());
  // Flat for seven minutes, but the game was closed: no play, no wall.
  EXPECT_TRUE(sim::FindWalls(Played({5, 5, 5, 5, 5, 5, 5, 5}, false), {}, rules).empty());
  // Flat for two minutes of play, away, flat for two more: four played minutes only count
  // from the last rise, so a window of five is not reached.
  rules.incomeWindowSeconds = 300;
  std::vector<Row> rows = Played({5, 5, 5, 5, 5, 5, 5});
  rows[3].playing = rows[4].playing = false;
  EXPECT_TRUE(sim::FindWalls(rows, {}, rules).empty());
  // Once the highest gun is merged the road has ended: flat is no wall there.
  rows = Played({5, 5, 5, 5, 5, 5, 5});
  for (Row& r : rows) r.toppedOut = true;
  EXPECT_TRUE(sim::FindWalls(rows, {}, rules).empty());
}

TEST(FirstReached, GivesEveryLevelPassedWithTheRowThatPassedIt) {
  std::vector<Row> rows = Played({0, 0, 0, 0});
  const int levels[] = {1, 1, 4, 5};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].gunLevel = levels[i];
  const std::vector<std::pair<int, double>> want = {{1, 0}, {2, 120}, {3, 120}, {4, 120}, {5, 180}};
  EXPECT_EQ(sim::FirstReached(rows, &Row::gunLevel), want);
}

TEST(LongestStretch, CountsTheMinutesBeforeEachMarkedRow) {
  std::vector<Row> rows = Played({0, 0, 0, 0, 0, 0, 0});
  // Rows 1-2 and 4-6 marked: the second stretch runs from 00:03:00 to 00:06:00.
  const sim::Stretch s = sim::LongestStretch(rows, {false, true, true, false, true, true, true});
  EXPECT_EQ(s.start, 180);
  EXPECT_EQ(s.length, 180);
  EXPECT_EQ(sim::LongestStretch(rows, std::vector<bool>(7, false)).length, 0);
}

TEST(Clock, ShowsHoursBeyondADay) {
  EXPECT_EQ(sim::Clock(0), "00:00:00");
  EXPECT_EQ(sim::Clock(3725), "01:02:05");
  EXPECT_EQ(sim::Clock(72 * 3600 + 59), "72:00:59");
}

}  // namespace
