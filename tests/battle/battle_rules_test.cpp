// The battle's rules apart from the world: steering, tiles, the enemy layout, skins and
// behaviour draws, the spawn spread.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/level_text.h"
#include "battle/map_ctrl.h"
#include "battle/scene_type.h"
#include "battle/steering.h"
#include "platform/log.h"
#include "platform/random.h"
#include "support/log_capture.h"

namespace {

// Checks the battle's calculations by calling them directly, with no game or scene running.
// Steering, tiles and skins are table-driven: each row holds the inputs and the expected result,
// and its name becomes the test's name. Functions that draw at random are given a generator with a
// fixed seed, and their results are checked by range, order and count rather than by exact value.
// The remaining tests cover behaviour weights, the number lists in level text, the spawn spread
// and scene names.
struct SteerCase {
  const char* name;
  float origin;
  float pointer;
  bool steers;
  float dir;
  float newOrigin;
};

class Steering : public testing::TestWithParam<SteerCase> {};

TEST_P(Steering, TheFingerAgainstTheOriginGivesTheDirection) {
  const SteerCase& c = GetParam();
  auto step = battle::Steer(c.origin, c.pointer);
  ASSERT_EQ(step.has_value(), c.steers);
  // In rows that do not steer there is no result to read, so their direction and new origin are
  // only fillers.
  if (!step) return;
  EXPECT_FLOAT_EQ(step->dir, c.dir);
  EXPECT_FLOAT_EQ(step->originX, c.newOrigin);
}

// The direction is the distance from the origin divided by 20 and held between -1 and 1, and a
// distance under one unit gives no result. The origin stays put until the finger is more than 20
// away and then trails it by 20: a finger at 30 leaves it at 10, one at -45 at -25. That is why
// moving back from 30 to 9 already steers left.
INSTANTIATE_TEST_SUITE_P(Pad, Steering,
                         testing::Values(SteerCase{"LessThanOneUnitIsIgnored", 0, 0.9f, false, 0, 0},
                                         SteerCase{"LessThanOneUnitLeftIsIgnored", 0, -0.9f, false, 0, 0},
                                         SteerCase{"OneUnitSteers", 0, 1, true, 0.05f, 0},
                                         SteerCase{"FiveUnitsRightIsAQuarter", 0, 5, true, 0.25f, 0},
                                         SteerCase{"TwentyUnitsIsFullAndTheOriginFollows", 0, 20, true, 1, 0},
                                         SteerCase{"ThirtyUnitsRightMovesTheOriginToTen", 0, 30, true, 1, 10},
                                         SteerCase{"BackToNineTurnsLeftAtOnce", 10, 9, true, -0.05f, 10},
                                         SteerCase{"NineAndAHalfKeepsTheDirection", 10, 9.5f, false, 0, 0},
                                         SteerCase{"TenPointNineKeepsTheDirection", 10, 10.9f, false, 0, 0},
                                         SteerCase{"ElevenTurnsRight", 10, 11, true, 0.05f, 10},
                                         SteerCase{"FarLeftPullsTheOriginLeft", 0, -45, true, -1, -25}),
                         [](const testing::TestParamInfo<SteerCase>& i) { return std::string(i.param.name); });

// A player position across and along the road, with the tile column and row expected for it.
struct TileCase {
  const char* name;
  float x;
  float z;
  int column;
  int row;
};

class Tiles : public testing::TestWithParam<TileCase> {};

TEST_P(Tiles, ThePlayerStandsOnTheTileItsPositionRoundsTo) {
  const TileCase& c = GetParam();
  // Relative to tile (0, 0) at (0, -2, 9), as the road lays them.
  const battle::TileCoord t = battle::TileUnder(platform::Vector3{c.x, 0.6f, c.z} - platform::Vector3{0, -2, 9}, 14);
  EXPECT_EQ(t.x, c.column);
  EXPECT_EQ(t.z, c.row);
}

// Tiles are 14 wide, and from the middle of a tile onward the next one counts: z 16 is 7 past the
// first centre and gives row 1. Below zero the rounding differs. Ten to the left is -0.71 of a
// tile and stays in column 0, and the start, 9 short of the first centre, stays in row 0. Ordinary
// rounding to the nearest would give -1 for both.
INSTANTIATE_TEST_SUITE_P(Road, Tiles,
                         testing::Values(TileCase{"TheStart", 0, 0, 0, 0}, TileCase{"TenRightIsColumnOne", 10, 0, 1, 0},
                                         TileCase{"TenLeftIsColumnZero", -10, 0, 0, 0},
                                         TileCase{"FifteenLeftIsColumnMinusOne", -15, 0, -1, 0},
                                         TileCase{"SixRightIsColumnZero", 6, 0, 0, 0},
                                         TileCase{"AtTheFirstTileCentreRowZero", 0, 9, 0, 0},
                                         TileCase{"SevenPastItRowOne", 0, 16, 0, 1},
                                         TileCase{"FourteenPastItRowOne", 0, 23, 0, 1},
                                         TileCase{"TwentyOnePastItRowTwo", 0, 30, 0, 2}),
                         [](const testing::TestParamInfo<TileCase>& i) { return std::string(i.param.name); });

TEST(TileKeys, KeysAreTheDecimalCoordinatesJoinedByAnUnderscore) {
  EXPECT_EQ(battle::TileKey(0, 3), "0_3");
  EXPECT_EQ(battle::TileKey(-1, 2), "-1_2");
}

// A length of 100 holds five bands of 20, and two enemies in each make ten. The bands start 12
// ahead of the player, so they run from 12 to 32 and on to 92 to 112.
TEST(EnemyLayout, ALevelOfOneHundredInBandsOfTwentyWithTwoEachHasTenEnemiesTwoABand) {
  platform::Random random(7);
  const std::vector<float> dis = battle::DrawEnemyDistances(random, 0, 100, 20, 2);
  ASSERT_EQ(dis.size(), 10u);
  EXPECT_TRUE(std::is_sorted(dis.begin(), dis.end()));
  for (int band = 0; band < 5; ++band) {
    const float low = 12 + 20.0f * band;
    const auto inBand = std::count_if(dis.begin(), dis.end(), [low](float z) { return z >= low && z <= low + 20; });
    // Both ends of a band are included, so an enemy exactly on a shared edge counts in two bands.
    // The count may then exceed two.
    EXPECT_GE(inBand, 2) << "band from " << low;
  }
  EXPECT_GE(dis.front(), 12);
  EXPECT_LE(dis.back(), 112);
}

TEST(EnemyLayout, TheLayoutStartsFromThePlayersZ) {
  platform::Random random(3);
  const std::vector<float> dis = battle::DrawEnemyDistances(random, 50, 20, 20, 1);
  // One band of 20 fits, starting 12 past the player's 50, which gives 62 to 82.
  ASSERT_EQ(dis.size(), 1u);
  EXPECT_GE(dis[0], 62);
  EXPECT_LE(dis[0], 82);
}

// Only whole bands count, so a length of 15 with a spacing of 20 gives none. A spacing of zero or
// less must return an empty list too.
TEST(EnemyLayout, NoWholeBandOrNoSpacingMeansNoEnemy) {
  platform::Random random(3);
  EXPECT_TRUE(battle::DrawEnemyDistances(random, 0, 15, 20, 3).empty()) << "shorter than one band";
  EXPECT_TRUE(battle::DrawEnemyDistances(random, 0, 100, 20, 0).empty());
  EXPECT_TRUE(battle::DrawEnemyDistances(random, 0, 100, 0, 2).empty()) << "no division by zero";
  EXPECT_TRUE(battle::DrawEnemyDistances(random, 0, 100, -5, 2).empty());
}

// The range text and the number of skins the model has, then the smallest and largest skin that
// may be drawn, both included, and whether an error must be logged.
struct SkinCase {
  const char* name;
  const char* range;
  int skins;
  int low;
  int high;
  bool error;
};

class Skins : public testing::TestWithParam<SkinCase> {};

TEST_P(Skins, TheRangeDrawsFromItsLowEndUpToBeforeItsHighEnd) {
  const SkinCase& c = GetParam();
  // Created before the draws, so that it catches the errors they log.
  testing_support::LogCapture log;
  platform::Random random(11);
  std::set<int> drawn;
  // The widest row allows three skins, so 200 draws are practically certain to reach both ends of
  // the range.
  for (int i = 0; i < 200; ++i) drawn.insert(battle::DrawSkin(random, c.range, c.skins, 4));
  EXPECT_EQ(*drawn.begin(), c.low);
  EXPECT_EQ(*drawn.rbegin(), c.high);
  EXPECT_EQ(log.Contains(platform::LogLevel::Error, "EnemyIndexRange"), c.error);
}

// The high end itself is not drawn, so "0,2" gives 0 and 1. A range that starts inside the model
// is cut at its last skin without an error: "2,9" with five skins gives 2 to 4. An empty range,
// one that starts past the last skin, and text that is not two numbers fall back to skin 0 and log
// an error.
INSTANTIATE_TEST_SUITE_P(Enemy, Skins,
                         testing::Values(SkinCase{"ZeroToTwoGivesSkinsZeroAndOne", "0,2", 5, 0, 1, false},
                                         SkinCase{"OneToFourGivesOneToThree", "1,4", 5, 1, 3, false},
                                         SkinCase{"APastTheModelStopsAtItsLastSkin", "2,9", 5, 2, 4, false},
                                         SkinCase{"AnEmptyRangeUsesSkinZero", "2,2", 5, 0, 0, true},
                                         SkinCase{"ARangeBeyondTheModelUsesSkinZero", "6,9", 5, 0, 0, true},
                                         SkinCase{"TextThatIsNoRangeUsesSkinZero", "a,b", 5, 0, 0, true},
                                         SkinCase{"OneNumberUsesSkinZero", "3", 5, 0, 0, true}),
                         [](const testing::TestParamInfo<SkinCase>& i) { return std::string(i.param.name); });

TEST(Behaviour, WeightsGiveTheFirstBehaviourWhoseRunningSumExceedsTheDraw) {
  using core::BehaviorType;
  // The running sums are 0, 1 and 4. Draw 0 is first exceeded by the 1, which is Walk, and draws 1
  // and 3 by the 4, which is Run. Idle has weight 0 and cannot be drawn.
  const std::vector<int> w{0, 1, 3};
  EXPECT_EQ(battle::BehaviorForDraw(w, 0), BehaviorType::Walk);
  EXPECT_EQ(battle::BehaviorForDraw(w, 1), BehaviorType::Run);
  EXPECT_EQ(battle::BehaviorForDraw(w, 3), BehaviorType::Run);
  EXPECT_EQ(battle::BehaviorForDraw({0, 0, 0}, 0), BehaviorType::Idle) << "no weight at all";
  EXPECT_EQ(battle::BehaviorForDraw({2, 8, 0}, 1), BehaviorType::Idle);
  // The sums are 2, 10 and 10, so a draw of 2 no longer falls under the first.
  EXPECT_EQ(battle::BehaviorForDraw({2, 8, 0}, 2), BehaviorType::Walk);
}

TEST(LevelText, CommaListsReadAsWholeNumbers) {
  EXPECT_EQ(battle::ParseIntList("2,8,0"), (std::vector<int>{2, 8, 0}));
  EXPECT_EQ(battle::ParseIntList(" 1 , 3 "), (std::vector<int>{1, 3}));
  // Empty text is a valid list with no numbers, which differs from the missing result that
  // unreadable text gives.
  EXPECT_EQ(battle::ParseIntList(""), std::vector<int>{});
  // One bad entry rejects the whole text; the readable numbers around it are not returned.
  EXPECT_FALSE(battle::ParseIntList("1,,3"));
  EXPECT_FALSE(battle::ParseIntList("1.5"));
  EXPECT_FALSE(battle::ParseIntList("x"));
}

// The readers that spare the spawns an allocation read what the list reader reads: the one
// into a kept vector replaces its content, the pair takes exactly two numbers.
TEST(LevelText, TheKeptListAndThePairReadAsTheListDoes) {
  // An absent list means the text is unreadable. An absent pair may also mean a readable list that
  // does not hold exactly two numbers.
  struct Case {
    const char* text;
    std::optional<std::vector<int>> list;
    std::optional<std::pair<int, int>> pair;
  };
  const Case cases[] = {{"0,2", std::vector<int>{0, 2}, std::pair{0, 2}},
                        {" 1 , 3 ", std::vector<int>{1, 3}, std::pair{1, 3}},
                        {"2,8,0", std::vector<int>{2, 8, 0}, std::nullopt},
                        {"5", std::vector<int>{5}, std::nullopt},
                        {"", std::vector<int>{}, std::nullopt},
                        {"1,,3", std::nullopt, std::nullopt},
                        {"0,x", std::nullopt, std::nullopt}};
  // Starts with more numbers than any row holds and is reused from row to row. A reader that
  // appended, or left old numbers behind, would show up in the comparison.
  std::vector<int> kept{9, 9, 9, 9};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(battle::ParseIntList(c.text), c.list);
    EXPECT_EQ(battle::ParseIntList(c.text, kept), c.list.has_value());
    // The content is compared only after a successful read; what the vector holds after a failed
    // one is left open.
    if (c.list) {
      EXPECT_EQ(kept, *c.list);
    }
    EXPECT_EQ(battle::ParseIntPair(c.text), c.pair);
  }
}

TEST(SpawnSpread, TwentyAheadWithASixtyDegreeViewSpreadsFourteenEachWay) {
  // Half of the sixty-degree view plus a margin of 5 gives 35 degrees, and 20 times the tangent of
  // 35 degrees is about 14.004, within the tolerance.
  EXPECT_NEAR(battle::EnemyManager::GetDisXForAngle(20, 30 + 5), 14.0f, 0.01f);
}

TEST(SceneNames, TheDayVariantIsBattleAndTheOthersAreNumberedFromTwo) {
  EXPECT_EQ(battle::BattleSceneNameOf(battle::SceneType::Day), "Battle");
  EXPECT_EQ(battle::BattleSceneNameOf(battle::SceneType::Night), "Battle2");
  EXPECT_EQ(battle::BattleSceneNameOf(battle::SceneType::DongTian), "Battle4");
  EXPECT_EQ(battle::BattleSceneNameOf(battle::SceneType::BangWan), "Battle5");
}

}  // namespace
