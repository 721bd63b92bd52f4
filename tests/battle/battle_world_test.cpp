// A battle in a launched game: the player's set-up, run and steering, the road, the
// enemies' spawning and aim, the boxes and the finish, and the tear-down.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app_screens.h"
#include "battle/camera_adjust.h"
#include "battle/grass_item.h"
#include "battle/obs.h"
#include "battle/steering.h"
#include "battle_fixture.h"
#include "core/data_manager.h"
#include "core/pool_manager.h"
#include "economy/level_data_module.h"
#include "platform/engine.h"
#include "platform/motion/animator.h"
#include "platform/node.h"
#include "platform/world/camera.h"

namespace battle_test {
namespace {

// Launches a battle through the fixture and drives it frame by frame, checking the player's start,
// run and steering, the road tiles, the placing of enemies and boxes, the aim, the finish and the
// tear-down. The usual order is EnterBattle with a few level overrides, StartRun, then Step or
// StepSeconds, after which the state of Player, Manager and Map is read. Where enemies are stood
// by hand, PauseRun comes first so that the distances hold while they are checked. Roll turns the
// camera's z angle from 0..360 into -180..180, so that 352 reads as -8 and compares with a signed
// roll.
float Roll(battle::PlayerCtrl& p) {
  float z = p.mCamera->GetNode().LocalEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

TEST_F(BattleTest, SetUpStandsThePlayerAtTheStartWithTheGunOfTheBoard) {
  EnterBattle();
  battle::PlayerCtrl& p = Player();
  EXPECT_EQ(Body().Position(), (platform::Vector3{0, 0.6f, 0}));
  EXPECT_FALSE(p.IsStart());
  EXPECT_EQ(p.hp, 1);
  EXPECT_EQ(p.maxHp, 1);
  ASSERT_NE(p.curGun, nullptr);
  EXPECT_EQ(p.curBulletNum, p.curGun->clip());
  // The reserve starts as one more magazine: total counts the bullets outside the gun, not those
  // loaded.
  EXPECT_EQ(p.total, p.curGun->clip());
  EXPECT_EQ(p.shouLeiNum, 1);
  ASSERT_TRUE(p.fire.Get()) << "the gun model has its FirePoint";
  ASSERT_TRUE(p.anim.Get());
  EXPECT_EQ(p.anim->CurrentState(), "Gun_04");
  EXPECT_EQ(p.targetDis, 100);
  EXPECT_TRUE(p.rain->ActiveSelf());
  EXPECT_FALSE(p.snow->ActiveSelf());
  EXPECT_EQ(p.LevelStart(), 1);
  EXPECT_EQ(p.LevelEnd(), 2);
  EXPECT_GT(battle::CameraAdjust::ViewAngle(), 0);
}

TEST_F(BattleTest, TheFirstTilesAreTheColumnUnderThePlayerAndTheTwoBesideIt) {
  EnterBattle();
  std::set<std::string> keys;
  for (const auto& [key, tile] : Map().grassDic) keys.insert(key);
  // A key is the column, then the row along z. Column 0 has rows 0 to 3 and each side column rows
  // 1 to 3, so 4 + 3 + 3 = 10 tiles.
  EXPECT_EQ(keys, (std::set<std::string>{"0_0", "0_1", "0_2", "0_3", "-1_1", "-1_2", "-1_3", "1_1", "1_2", "1_3"}));
  int firstGrass = 0;
  for (const auto& [key, tile] : Map().grassDic) {
    auto* item = tile->GetComponent<battle::GrassItem>();
    ASSERT_NE(item, nullptr);
    if (item->grassMaterial == Player().grassMat()) {
      // Counting as well as checking the key catches the case where no tile has the moving grass,
      // which the key check alone would pass.
      ++firstGrass;
      EXPECT_EQ(key, "0_0");
    }
    EXPECT_EQ(item->groundMaterial, Player().groundMat());
  }
  EXPECT_EQ(firstGrass, 1) << "only the tile under the player has the moving grass";
  EXPECT_EQ(Map().grassDic["0_2"]->Position(), (platform::Vector3{0, -2, 37}));
}

TEST_F(BattleTest, RunningMovesAlongZAtFiveAndTheRoadFollows) {
  EnterBattle();
  Player().StartRun();
  EXPECT_TRUE(Player().IsStart());
  EXPECT_EQ(Player().anim->CurrentState(), "Gun_01");
  StepSeconds(4);
  // Four seconds at 5 units a second make 20. One frame moves 5 / 60 = 0.083, so the tolerance of
  // 0.1 forgives a single frame.
  EXPECT_NEAR(Body().Position().z, 20, 0.1f);
  EXPECT_NEAR(Player().nowRunDis, Body().Position().z, 1e-4f);
  EXPECT_FALSE(Map().grassDic.contains("0_0")) << "the tile behind the player went back to the pool";
  EXPECT_TRUE(Map().grassDic.contains("0_4"));
}

TEST_F(BattleTest, WithTheTimeScaleAtZeroNothingMovesAndTheShotTimerWaits) {
  EnterBattle();
  Player().StartRun();
  // A shot interval is put in by hand, so that the test can see whether it counts down without
  // firing.
  Player().fireTime = 0.5f;
  engine->GetTime().timeScale = 0;
  StepSeconds(1);
  EXPECT_EQ(Body().Position().z, 0);
  EXPECT_FLOAT_EQ(Player().fireTime, 0.5f);
  engine->GetTime().timeScale = 1;
  StepSeconds(0.25);
  // A quarter of a second leaves 0.5 - 0.25 = 0.25; the bound of 0.3 gives about three frames of
  // slack.
  EXPECT_LT(Player().fireTime, 0.3f);
}

// One drag and its result: units is the horizontal distance handed to Steer, roll the camera angle
// expected after a second, xPerSecond the sideways travel in that second.
struct DragCase {
  const char* name;
  float units;
  float roll;
  float xPerSecond;
};

class Steer : public BattleTest, public testing::WithParamInterface<DragCase> {};

TEST_P(Steer, TheDragRollsTheCameraAndSteersAtFullSpeed) {
  EnterBattle();
  Player().StartRun();
  const DragCase& c = GetParam();
  // Steer may return nothing; then MoveDir is not called and the player runs straight on.
  if (auto step = battle::Steer(0, c.units)) Player().MoveDir(step->dir);
  StepSeconds(1);
  EXPECT_NEAR(Roll(Player()), c.roll, 0.05f);
  EXPECT_NEAR(Body().Position().x, c.xPerSecond, 0.05f);
  Player().MoveCenter();
  StepSeconds(1);
  EXPECT_NEAR(Roll(Player()), 0, 0.05f) << "a release levels the camera";
  // The same x as a second earlier: a release keeps the offset already travelled and adds nothing
  // to it.
  EXPECT_NEAR(Body().Position().x, c.xPerSecond, 0.05f) << "and stops sideways motion";
}

// The roll is 0.4 a unit against the drag, so 5 gives -2 and -10 gives 4. It stops at 8, which 20
// just reaches and 40 does not exceed. The sideways speed does not grow with the drag: it is 2 in
// each case that steers.
INSTANTIATE_TEST_SUITE_P(Pad, Steer,
                         testing::Values(DragCase{"FiveRight", 5, -2, 2}, DragCase{"TwentyRight", 20, -8, 2},
                                         DragCase{"FortyRight", 40, -8, 2}, DragCase{"TenLeft", -10, 4, -2},
                                         DragCase{"HalfAUnit", 0.5f, 0, 0}),
                         [](const testing::TestParamInfo<DragCase>& i) { return std::string(i.param.name); });

struct ProgressCase {
  const char* name;
  float z;
  float progress;
};

class Progress : public BattleTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(Progress, ProgressIsTheRunOverTheLevelAndTheFirstEnemysDistance) {
  EnterBattle();
  // The distance is written directly, so the formula is tested without a run.
  Player().nowRunDis = GetParam().z;
  EXPECT_NEAR(Player().LevelProcess(), GetParam().progress, 1e-5f);
}

// The whole way is the first enemy's 12 plus the level's 100, so 56 / 112 = 0.5, and 150 is held
// at 1.
INSTANTIATE_TEST_SUITE_P(Level, Progress,
                         testing::Values(ProgressCase{"AtTheStart", 0, 0}, ProgressCase{"Halfway", 56, 0.5f},
                                         ProgressCase{"AtTheEnd", 112, 1}, ProgressCase{"BeyondTheEnd", 150, 1}),
                         [](const testing::TestParamInfo<ProgressCase>& i) { return std::string(i.param.name); });

TEST_F(BattleTest, TheFirstEnemyAppearsInLineWithThePlayerWhenFarReachesItsDistance) {
  EnterBattle({.enemyDistance = 20, .enemyNum = 2});
  // The level's 100 holds 100 / 20 = 5 bands of two enemies each.
  ASSERT_EQ(Manager().maxNum, 10);
  const float first = Manager().enemyDis[0];
  Player().StartRun();
  while (Player().far->Position().z < first) Step();
  if (Manager().enemys.empty()) Step();  // the manager may run before the player in a frame
  ASSERT_GE(Manager().enemys.size(), 1u);
  const platform::Vector3 at = Manager().enemys[0]->GetNode().Position();
  EXPECT_FLOAT_EQ(at.z, first);
  EXPECT_FLOAT_EQ(at.y, -1.48f);
  // The player has not been steered, so being in line with it means x 0.
  EXPECT_FLOAT_EQ(at.x, 0);
}

TEST_F(BattleTest, LaterEnemiesSpawnWithinTheWidenedViewAtTheirDistance) {
  // 200 / 10 = 20 bands of three make 60 enemies, more than the 40 spawns the loop checks at most.
  EnterBattle({.enemyDistance = 10, .enemyNum = 3, .levelComplete = 200});
  Outlive();
  Player().StartRun();
  battle::PlayerCtrl& p = Player();
  int seen = 0;
  while (Manager().curIndex < Manager().maxNum && seen < 40) {
    // Read before the step, since the enemy that spawns during it has this index in enemyDis.
    const int before = Manager().curIndex;
    const float playerZ = Body().Position().z;
    const float playerX = Body().Position().x;
    const float farX = p.far->Position().x;
    Step();
    // Nothing spawned, or it was the first enemy, which stands in line with the player and is
    // covered by its own test.
    if (Manager().curIndex == before || before == 0) continue;
    // Enemies spawn in this frame after the player has moved.
    const float z = Manager().enemyDis[static_cast<std::size_t>(before)];
    // playerZ dates from before the step, so one frame of running, z_speed / 60, is added to get
    // the distance at the moment of the spawn.
    const float dz = z - (playerZ + p.z_speed / 60.0f);
    // The widest sideways offset allowed at that distance, taken from the shooting angle with 5
    // added. It is measured from far's x, not from the player's.
    const float w = battle::EnemyManager::GetDisXForAngle(dz, battle::EnemyManager::shootAngle() + 5);
    // Taking the last entry as the enemy with index `before` relies on at most one spawn a frame.
    const platform::Vector3 at = Manager().enemys.back()->GetNode().Position();
    EXPECT_LE(std::fabs(at.x - farX), w + 1e-3f) << "enemy " << before;
    EXPECT_FLOAT_EQ(at.z, z);
    (void)playerX;
    ++seen;
  }
  // Keeps the test from passing when the loop has compared next to nothing.
  EXPECT_GT(seen, 10);
}

TEST_F(BattleTest, AnEnemyLevelWithThePlayerStaysAndOneBehindIsRetired) {
  EnterBattle();
  Player().StartRun();
  while (Manager().enemys.empty()) Step();
  Player().PauseRun();
  // The raw pointer is still needed after the list has dropped its handle. It stays valid because
  // a retired enemy is switched off and pooled, not destroyed.
  battle::EnemyBase* enemy = Manager().enemys[0].Get();
  enemy->GetNode().SetPosition({0, -1.48f, Body().Position().z});
  Step();
  ASSERT_EQ(Manager().enemys.size(), 1u) << "equal z is not behind";
  enemy->GetNode().SetPosition({0, -1.48f, Body().Position().z - 1});
  Step();
  EXPECT_TRUE(Manager().enemys.empty());
  EXPECT_FALSE(enemy->GetNode().ActiveSelf()) << "back in the pool";
}

TEST_F(BattleTest, OfTwoEnemiesAtEqualDistanceTheFirstSpawnedIsAimed) {
  EnterBattle({.enemyNum = 2});
  Player().StartRun();
  while (Manager().enemys.size() < 2) Step();
  Player().PauseRun();
  const float z = Body().Position().z;
  battle::EnemyBase* a = Manager().enemys[0].Get();
  battle::EnemyBase* b = Manager().enemys[1].Get();
  // With x -1 and 1 on either side of the player and the same z, neither is nearer, so the order
  // in the list decides.
  b->GetNode().SetPosition({-1, -1.48f, z + 8});
  a->GetNode().SetPosition({1, -1.48f, z + 8});
  EXPECT_EQ(Manager().FindNearEnemy(), a);
  a->GetNode().SetPosition({1, -1.48f, z + 9});
  EXPECT_EQ(Manager().FindNearEnemy(), b) << "strictly nearer wins";
  // By z this one is still the nearer, 8 against 9, so it can lose only by lying too far to the
  // side.
  b->GetNode().SetPosition({-40, -1.48f, z + 8});
  EXPECT_EQ(Manager().FindNearEnemy(), a) << "outside the view is not aimed";
  // The other enemy is still out of view at x -40, so with this one behind there is no target
  // left.
  a->GetNode().SetPosition({0, -1.48f, z - 0.5f});
  EXPECT_EQ(Manager().FindNearEnemy(), nullptr) << "behind is not aimed";
}

TEST_F(BattleTest, TheSpreadShotHitsTheNeighboursWithinThreeAndTheAimedOneLast) {
  EnterBattle({.enemyNum = 3});
  Player().StartRun();
  while (Manager().enemys.size() < 3) Step();
  Player().PauseRun();
  const float z = Body().Position().z;
  battle::EnemyBase* aimed = Manager().enemys[0].Get();
  battle::EnemyBase* near = Manager().enemys[1].Get();
  battle::EnemyBase* farOne = Manager().enemys[2].Get();
  // Measured from the aimed enemy at 6, the neighbour is 8.5 - 6 = 2.5 away and the last one 9.5 -
  // 6 = 3.5, one on each side of the limit of three.
  aimed->GetNode().SetPosition({0, -1.48f, z + 6});
  near->GetNode().SetPosition({0, -1.48f, z + 8.5f});
  farOne->GetNode().SetPosition({0, -1.48f, z + 9.5f});
  // Comparing whole vectors checks the order too, with the aimed enemy at the end.
  EXPECT_EQ(Manager().FindSanDanEnemy(), (std::vector<battle::EnemyBase*>{near, aimed}));
}

TEST_F(BattleTest, BoxesStandEveryBulletDistanceFromTheFirstEnemyUpToTheLevelsEnd) {
  EnterBattle({.bulletDistance = 30});
  Outlive();
  Player().StartRun();
  std::vector<float> zs;
  // A box taken goes back to the pool and may come out again as a later one: read each
  // where it was placed.
  for (int frame = 0; frame < 30 * 60; ++frame) {
    // A box placed during the step is stored in boxDic under the index that was current before it.
    const int before = Manager().boxIndex;
    Step();
    if (Manager().boxIndex == before) continue;
    const platform::Vector3 at = Manager().boxDic[before]->Position();
    zs.push_back(at.z);
    EXPECT_LE(std::fabs(at.x - Body().Position().x), 4.0f + 1e-4f);
    EXPECT_EQ(at.y, 0);
    // far has already passed the box's place when the box comes out.
    EXPECT_LT(at.z, Player().far->Position().z);
  }
  // The first box stands one bullet distance past the first enemy, 12 + 30 = 42, and the next at
  // 42 + 30 = 72.
  EXPECT_EQ(zs, (std::vector<float>{42, 72})) << "none at 102, past the level's 100";
}

TEST_F(BattleTest, ABoxWithinReachIsTakenAndOneJustOutsideIsNot) {
  EnterBattle();
  const int reserve = Player().total;
  // The player stands at x 0 and z 0, so the box's x is its distance: 2.1 is just out of reach and
  // 1.9 just within it.
  platform::Node* box = core::PoolManager::Instance().GetPool("Prefabs/Enemy/", "ObsBox", {2.1f, 0, 0});
  ASSERT_NE(box, nullptr);
  Step();
  EXPECT_TRUE(box->ActiveSelf());
  box->SetPosition({1.9f, 0, 0});
  Step();
  EXPECT_FALSE(box->ActiveSelf());
  EXPECT_EQ(Player().total, reserve + Player().curGun->clip()) << "a magazine more in the reserve";
}

TEST_F(BattleTest, KillAllWithABombEnemyInTheMiddleKillsEveryoneAndCountsEachKill) {
  EnterBattle({.enemyNum = 2});
  Player().StartRun();
  while (Manager().enemys.size() < 2) Step();
  Player().PauseRun();
  struct BombEnemy : battle::EnemyBase {
    // isBomb is set from a derived type, which gives the test a bomb enemy without changing
    // EnemyBase.
    void Arm() { isBomb = true; }
  };
  auto* bomb = platform::Node::Create("Enemy1")->AddComponent<BombEnemy>();
  bomb->Arm();
  // Both pointers are taken before the insert, which moves the second enemy from index 1 to 2.
  battle::EnemyBase* first = Manager().enemys[0].Get();
  battle::EnemyBase* last = Manager().enemys[1].Get();
  // The bomb enemy leaves the list as it dies. Standing in the middle, it shifts the entry behind
  // it while KillAll is at work, and a walk that trusted its old index would miss the last enemy.
  Manager().enemys.insert(Manager().enemys.begin() + 1, platform::Handle<battle::EnemyBase>(bomb));
  const int before = Player().KillNum();
  Manager().KillAll();
  EXPECT_TRUE(first->IsDied());
  EXPECT_TRUE(bomb->IsDied());
  EXPECT_TRUE(last->IsDied());
  EXPECT_EQ(Player().KillNum(), before + 3);
  EXPECT_EQ(Manager().enemys.size(), 2u) << "the bomb enemy left the list at once";
  // Two entries left could still include the bomb enemy, so each one is compared.
  for (const auto& e : Manager().enemys) EXPECT_NE(e.Get(), bomb);
  StepSeconds(2.1);
  EXPECT_TRUE(Manager().enemys.empty()) << "the others go back two seconds after dying";
}

TEST_F(BattleTest, TheFinishStandsTenBeyondFarWhenTheLastEnemySpawnsAndPassingItWinsOnce) {
  EnterBattle({.levelComplete = 40});
  ASSERT_EQ(Manager().maxNum, 2);
  Player().StartRun();
  while (Manager().curIndex < Manager().maxNum) Step();
  ASSERT_TRUE(Manager().targetObject.Get());
  // The loop ended on the frame of the last spawn. far is read before another step moves it, so it
  // still matches the point the finish was measured from.
  const float farZ = Player().far->Position().z;
  const platform::Vector3 target = Manager().targetObject->Position();
  EXPECT_NEAR(target.z, farZ + 10, 0.01f);
  EXPECT_EQ(target.y, 0);
  EXPECT_GT(target.z, Manager().enemyDis.back());
  Player().PauseRun();
  // Standing 30 to the side shows that passing the marker goes by z and needs no contact with it.
  Body().SetPosition({30, 0.6f, target.z + 0.5f});
  Step();
  EXPECT_TRUE(Manager().targetObject->ActiveSelf()) << "level with the marker plus half is not past it";
  EXPECT_FALSE(engine->Service<app::AppScreens>().ShownBattleEnd());
  Body().SetPosition({30, 0.6f, target.z + 0.6f});
  Step();
  EXPECT_FALSE(Manager().targetObject->ActiveSelf()) << "the marker goes once passed";
  auto shown = engine->Service<app::AppScreens>().ShownBattleEnd();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->reslut, 1);
  // The battle was entered on level 1, so one reported win makes it 2.
  EXPECT_EQ(core::DataManager::Instance().GetDataModule<economy::LevelDataModule>().GetNowLevel(), 2)
      << "the win is reported: the level advances";
}

struct EmptyLevelCase {
  const char* name;
  int enemyNum;
  int levelComplete;
  float enemyDistance;
};

class EmptyLevel : public BattleTest, public testing::WithParamInterface<EmptyLevelCase> {};

TEST_P(EmptyLevel, ALevelWithNoEnemyStillHasItsFinishAtTheLevelsEnd) {
  const EmptyLevelCase& c = GetParam();
  EnterBattle({.enemyDistance = c.enemyDistance, .enemyNum = c.enemyNum, .levelComplete = c.levelComplete});
  EXPECT_EQ(Manager().maxNum, 0);
  ASSERT_TRUE(Manager().targetObject.Get());
  // With no last enemy to wait for, the finish is there as soon as the battle is entered, at 12 +
  // 100 = 112 or 12 + 15 = 27.
  EXPECT_EQ(Manager().targetObject->Position().z, 12 + c.levelComplete);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "has no enemy"));
}

// Two ways to reach zero enemies: none in a band, or a level of 15 that does not hold one whole
// band of 20.
INSTANTIATE_TEST_SUITE_P(Level, EmptyLevel,
                         testing::Values(EmptyLevelCase{"NoEnemyNum", 0, 100, 20},
                                         EmptyLevelCase{"ShorterThanOneBand", 2, 15, 20}),
                         [](const testing::TestParamInfo<EmptyLevelCase>& i) { return std::string(i.param.name); });

TEST_F(BattleTest, AfterClearNothingSpawnsEvenIfThePlayerMoves) {
  EnterBattle({.enemyNum = 2});
  Player().StartRun();
  StepSeconds(3);
  // Without a live enemy here, the empty list after Clear would prove nothing.
  ASSERT_FALSE(Manager().enemys.empty());
  Player().Clear();
  EXPECT_FALSE(Player().IsStart());
  EXPECT_TRUE(Manager().enemys.empty());
  EXPECT_TRUE(Manager().boxDic.empty());
  EXPECT_TRUE(Map().grassDic.empty());
  EXPECT_FALSE(Manager().targetObject.Get());
  const int spawned = Manager().curIndex;
  // The body is moved far up the road by hand, so an unchanged curIndex shows that spawning has
  // stopped and not merely that the player stands still.
  Body().SetPosition({0, 0.6f, 80});
  StepSeconds(1);
  EXPECT_EQ(Manager().curIndex, spawned);
  EXPECT_TRUE(Manager().enemys.empty());
  EXPECT_TRUE(Manager().boxDic.empty());
  EXPECT_FALSE(Player().rain->ActiveSelf());
}

TEST_F(BattleTest, TheDongTianVariantSnowsAndHasNoRain) {
  // The row's scenes value picks the variant: "3" loads the scene Battle4 with its own weather.
  EnterBattle({.scenes = "3"});
  EXPECT_EQ(Player().indexScene, battle::SceneType::DongTian);
  EXPECT_EQ(engine->GetScenes().ActiveScene().Name(), "Battle4");
  EXPECT_FALSE(Player().rain->ActiveSelf());
  EXPECT_TRUE(Player().snow->ActiveSelf());
}

TEST_F(BattleTest, OnTheLastLevelStartAndEndShowTheSameNumber) {
  // The saved level has to be in place before the battle is entered. No level follows this one, so
  // LevelEnd stays at 2 instead of going one up as it does on level 1.
  engine->GetPrefs().SetInt("CurLevel", 2);
  EnterBattle();
  EXPECT_EQ(Player().LevelStart(), 2);
  EXPECT_EQ(Player().LevelEnd(), 2);
}

}  // namespace
}  // namespace battle_test
