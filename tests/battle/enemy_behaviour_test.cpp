// Enemies in a launched battle: what the level row makes of them, how they move by their
// pattern and behaviour, when they attack and how they take hits and die.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "battle/camera_adjust.h"
#include "battle/ground.h"
#include "battle_fixture.h"
#include "core/data_config.h"
#include "platform/motion/animator.h"
#include "platform/motion/tween.h"
#include "platform/motion/tween_manager.h"
#include "platform/node.h"
#include "platform/world/rigidbody.h"

namespace battle_test {
namespace {

// The first enemy of the level, spawned in the player's line before the run starts.
battle::EnemyBase& FirstEnemy(BattleTest& test, battle::EnemyManager& manager) {
  // The spawn may need one frame. The helper returns a reference, so it cannot use ASSERT, which
  // needs a void function; it throws instead and the test fails there.
  if (manager.enemys.empty()) test.StepOnce();
  if (manager.enemys.empty()) throw std::logic_error("the level's first enemy is not there before the run");
  return *manager.enemys.front().Get();
}

// The first spawned enemy on the path pattern `move` (each draws S or L evenly).
battle::EnemyBase* WithPattern(battle::EnemyManager& manager, battle::MoveType move) {
  // An empty handle is skipped before its pattern is asked for. The result is null if no enemy
  // drew the pattern, so callers assert on it before use.
  for (const auto& h : manager.enemys)
    if (h.Get() && h->Move() == move) return h.Get();
  return nullptr;
}

struct BigCase {
  const char* name;
  int hp;
  // Health after the factor of 1.5, with the fraction dropped: 10 gives 15, and 5 gives 7.5 and so
  // 7.
  int maxHp;
  float scale;
};

class BigEnemy : public BattleTest, public testing::WithParamInterface<BigCase> {};

TEST_P(BigEnemy, ABigEnemyIsHalfAgainAsLargeAndAsStrongTruncated) {
  // A big chance of 1000 is certainty, so the result does not hang on a draw.
  EnterBattle({.hp = GetParam().hp, .big = 1000});
  battle::EnemyBase& e = FirstEnemy(*this, Manager());
  EXPECT_TRUE(e.IsBig());
  EXPECT_EQ(e.MaxHp(), GetParam().maxHp);
  // The enemy starts with full health at the enlarged maximum, not at the health of its row.
  EXPECT_EQ(e.Hp(), GetParam().maxHp);
  EXPECT_FLOAT_EQ(e.GetNode().LocalScale().x, GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Level, BigEnemy, testing::Values(BigCase{"Ten", 10, 15, 1.5f}, BigCase{"Five", 5, 7, 1.5f}),
                         [](const testing::TestParamInfo<BigCase>& i) { return std::string(i.param.name); });

TEST_F(BattleTest, NoBombChanceNeverArmsAnEnemyAndFullBigChanceMakesEveryOneBig) {
  EnterBattle({.enemyDistance = 5, .enemyNum = 3, .levelComplete = 200, .bomb = 0, .big = 1000});
  Player().StartRun();
  StepSeconds(6);
  // Checked before the loop, since the loop would pass without testing a thing if the run had
  // stalled and the list were empty.
  ASSERT_GT(Manager().curIndex, 10);
  for (const auto& h : Manager().enemys) {
    EXPECT_FALSE(h->IsBomb());
    EXPECT_TRUE(h->IsBig());
    EXPECT_FALSE(h->Boom()->ActiveSelf()) << "the bomb shows only on bomb enemies";
  }
}

TEST_F(BattleTest, AFullBombChanceShowsTheBombOnEveryEnemy) {
  EnterBattle({.bomb = 1000});
  battle::EnemyBase& e = FirstEnemy(*this, Manager());
  EXPECT_TRUE(e.IsBomb());
  EXPECT_TRUE(e.Boom()->ActiveSelf());
  // Power, time and range are read from an enemy whose bomb is certain, so these are the values of
  // a bomb enemy.
  EXPECT_EQ(e.AtkPower(), 100);
  EXPECT_EQ(e.AtkTime(), 1);
  EXPECT_EQ(e.AtkRange(), 1);
}

TEST_F(BattleTest, ExactlyOneSkinOfTheBodyIsShownAndItsFirstChildIsLeftAlone) {
  EnterBattle({.enemyIndexRange = "1,4"});
  battle::EnemyBase& e = FirstEnemy(*this, Manager());
  platform::Node& body = *e.Body();
  int shown = 0;
  // Child 0 is no skin, so counting starts at 1 and skin n is child n + 1. The range "1,4"
  // therefore leaves out child 1, which is skin 0.
  for (std::size_t i = 1; i < body.ChildCount(); ++i) shown += body.Child(i)->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(body.Child(1)->ActiveSelf()) << "skin 0 is below the range";
  EXPECT_TRUE(body.Child(0)->ActiveSelf());
  EXPECT_FLOAT_EQ(body.LocalEulerAngles().y, 180) << "the body faces the player";
}

TEST_F(BattleTest, AnLEnemyFiveLeftRunsRightAtThreeAndTowardThePlayerAtFourUntilNearItsLine) {
  // The three behaviour numbers are weights, and giving the last one all the weight makes every
  // enemy a runner. The path pattern is still drawn, so eight enemies are spawned to make it
  // likely that one of them is an L.
  EnterBattle({.enemyNum = 8, .behavior = "0,0,1"});
  Step(10);  // one spawns a frame
  battle::EnemyBase* found = WithPattern(Manager(), battle::MoveType::L);
  ASSERT_NE(found, nullptr);
  battle::EnemyBase& e = *found;
  // Five to the left is more than 2 away from the player's line, so the enemy begins on its
  // sideways leg.
  e.GetNode().SetPosition({-5, -1.48f, 40});
  Player().StartRun();
  // One frame passes before the first position is taken, so that the measured half second lies
  // wholly inside the run.
  Step();
  const platform::Vector3 p0 = e.GetNode().Position();
  StepSeconds(0.5);
  const platform::Vector3 p1 = e.GetNode().Position();
  EXPECT_NEAR((p1.x - p0.x) / 0.5f, 3, 0.01f);
  EXPECT_NEAR((p1.z - p0.z) / 0.5f, -4, 0.01f);
  EXPECT_EQ(e.AR()->CurrentState(), "walk") << "runners play walk";
  // At 3 a second the first half second brought x from about -5 to about -3.5. Another half second
  // would reach -2, so 0.6 is enough to cross it.
  StepSeconds(0.6);  // x passes -2: within 2 of the player's line from here on, for good
  const platform::Vector3 p2 = e.GetNode().Position();
  // Taken before the step, because both the enemy and the player move during it.
  const platform::Vector3 toPlayer = battle::Flat(Body().Position() - p2).Normalized();
  Step();
  const platform::Vector3 step = battle::Flat(e.GetNode().Position() - p2).Normalized();
  // A dot product of 0.999 between unit vectors allows about 2.5 degrees between the step and the
  // line to the player.
  EXPECT_GT(platform::Vector3::Dot(step, toPlayer), 0.999f) << "straight at the player now";
  // Back at x = -5 the enemy is again more than 2 from the line. A rule that looked only at the
  // present distance would start the sideways leg again, so this shows that the change is
  // remembered.
  e.GetNode().SetPosition({-5, -1.48f, e.GetNode().Position().z});
  const platform::Vector3 p4 = e.GetNode().Position();
  Step();
  // Both legs change x, so this line alone cannot tell them apart. The direction check after it
  // does that.
  EXPECT_GT(std::fabs(e.GetNode().Position().x - p4.x), 0) << "the sideways leg does not come back";
  EXPECT_GT(platform::Vector3::Dot(battle::Flat(e.GetNode().Position() - p4).Normalized(),
                                   battle::Flat(Body().Position() - p4).Normalized()),
            0.999f);
}

TEST_F(BattleTest, AnSEnemyWalksStraightAtThePlayerAtThree) {
  // All the weight on the middle number makes every enemy a walker.
  EnterBattle({.enemyNum = 8, .behavior = "0,1,0"});
  Step(10);  // one spawns a frame
  battle::EnemyBase* found = WithPattern(Manager(), battle::MoveType::S);
  ASSERT_NE(found, nullptr);
  battle::EnemyBase& e = *found;
  e.GetNode().SetPosition({6, -1.48f, 30});
  Player().StartRun();
  Step();
  const platform::Vector3 p0 = e.GetNode().Position();
  Step(30);
  const platform::Vector3 p1 = e.GetNode().Position();
  // Thirty frames are half a second, which at 3 a second is 1.5 units. The distance is measured
  // over the ground because the enemy starts at x = 6 and so walks at a slant.
  EXPECT_NEAR(battle::GroundDistance(p1, p0), 1.5f, 0.01f);
  EXPECT_FLOAT_EQ(p1.y, -1.48f) << "the ground plane only";
  EXPECT_EQ(e.AR()->CurrentState(), "walk02");
}

TEST_F(BattleTest, EnemiesStandStillWhileThePlayerDoesNotRun) {
  // Runners are used on purpose: they would move at once if the run had started.
  EnterBattle({.behavior = "0,0,1"});
  battle::EnemyBase& e = FirstEnemy(*this, Manager());
  const platform::Vector3 p0 = e.GetNode().Position();
  StepSeconds(1);
  // Compared exactly, without a tolerance, since no movement at all is expected.
  EXPECT_EQ(e.GetNode().Position(), p0);
}

TEST_F(BattleTest, AnIdleEnemyNeverMovesButAttacksAPlayerWhoRunsIntoItFrontally) {
  EnterBattle();
  battle::EnemyBase& e = FirstEnemy(*this, Manager());
  const platform::Vector3 at = e.GetNode().Position();
  // The default row has to give an idle enemy. With any other behaviour the enemy would move and
  // the loop below would measure against a stale position.
  ASSERT_EQ(e.BehaviorType(), core::BehaviorType::Idle);
  Player().StartRun();
  // Ends once the gap along z is 1 or less. Until then each frame must find the enemy not
  // attacking, and the one step after the loop must find it attacking.
  while (Body().Position().z < at.z - 1.0f) {
    EXPECT_FALSE(e.IsAtking());
    Step();
  }
  Step();
  EXPECT_EQ(e.GetNode().Position(), at);
  EXPECT_TRUE(e.IsAtking());
  // Health starts at 1 and loses 100. It is not held at zero, so the text shows -99.
  EXPECT_EQ(Player().hpDesc(), "-99/1") << "a frontal attack of 100";
}

struct SideCase {
  const char* name;
  // With 0.8 to the side and 0.2 ahead the enemy is about 0.82 away, inside its reach of 1, but
  // about 76 degrees off the player's forward direction.
  float x;
  const char* attack;
};

class Glancing : public BattleTest, public testing::WithParamInterface<SideCase> {};

TEST_P(Glancing, AnAttackFromOutsideTheFrontalAngleDealsNothingAndNamesItsSide) {
  EnterBattle();
  battle::EnemyBase& e = FirstEnemy(*this, Manager());
  // Within reach but well off the forward axis.
  e.GetNode().SetPosition({GetParam().x, -1.48f, Body().Position().z + 0.2f});
  Player().StartRun();
  Step();
  EXPECT_TRUE(e.IsAtking());
  // The attack does take place, as the line before shows; only its damage is withheld because of
  // the angle.
  EXPECT_FLOAT_EQ(Player().hp, 1) << "a glancing attack deals nothing";
  EXPECT_EQ(Player().cameraAnim->CurrentState(), GetParam().attack) << "the camera shakes to the side";
}

INSTANTIATE_TEST_SUITE_P(Attack, Glancing,
                         testing::Values(SideCase{"FromTheLeft", -0.8f, "shakeleft"},
                                         SideCase{"FromTheRight", 0.8f, "shakeright"}),
                         [](const testing::TestParamInfo<SideCase>& i) { return std::string(i.param.name); });

TEST_F(BattleTest, AttacksComeAboutOncePerSecondWhileThePlayerStaysInReach) {
  EnterBattle();
  battle::EnemyBase& e = FirstEnemy(*this, Manager());
  // Glancing blows, which the player survives.
  e.GetNode().SetPosition({0.8f, -1.48f, Body().Position().z + 0.2f});
  Player().z_speed = 0;  // running on the spot, so the player stays in reach
  Player().StartRun();
  int attacks = 0;
  bool was = false;
  // A little over three seconds of frames.
  for (int i = 0; i < 185; ++i) {
    Step();
    // An attack can last several frames, so only the change from not attacking to attacking is
    // counted.
    if (e.IsAtking() && !was) ++attacks;
    was = e.IsAtking();
  }
  EXPECT_EQ(attacks, 3);
}

TEST_F(BattleTest, HitsTakeHealthAndTheLastOneKillsOnceCountingOneKill) {
  EnterBattle({.hp = 10});
  battle::EnemyBase& e = FirstEnemy(*this, Manager());
  e.OnHit(4);
  EXPECT_EQ(e.Hp(), 6);
  EXPECT_FALSE(e.IsDied());
  // Twelve from the remaining 6 would be -6. Health stops at 0 instead.
  e.OnHit(12);
  EXPECT_EQ(e.Hp(), 0);
  EXPECT_TRUE(e.IsDied());
  EXPECT_EQ(Player().KillNum(), 1);
  EXPECT_FALSE(e.AR()->Enabled()) << "the ragdoll takes over";
  // Bodies that are no longer kinematic are moved by physics, which the switched-off animator
  // would otherwise override.
  for (platform::Rigidbody* rb : e.ListRigidbody()) EXPECT_FALSE(rb->isKinematic);
  // Neither a further hit nor a direct call of OnDied may count a second kill, so both are tried
  // on the dead enemy.
  e.OnHit(5);
  e.OnDied();
  EXPECT_EQ(Player().KillNum(), 1) << "a dead enemy neither bleeds nor counts";
  EXPECT_EQ(e.Hp(), 0);
  // The two waits, 1.9 and 0.2, lie on either side of the two seconds, so the enemy must still be
  // listed after the first and gone after the second.
  StepSeconds(1.9);
  EXPECT_EQ(Manager().enemys.size(), 1u) << "it lies there for two seconds";
  StepSeconds(0.2);
  EXPECT_TRUE(Manager().enemys.empty());
}

TEST_F(BattleTest, ABombEnemyKilledByAShotTakesEveryOtherSpawnedEnemyWithIt) {
  EnterBattle({.enemyDistance = 5, .enemyNum = 2, .levelComplete = 100, .bomb = 1000});
  Player().StartRun();
  StepSeconds(1);
  Player().PauseRun();
  // Noted before the shot, since the chain of deaths empties the list.
  const std::size_t spawned = Manager().enemys.size();
  // Makes sure that index 1 exists and that there are others for the blast to take along.
  ASSERT_GE(spawned, 4u);
  Manager().enemys[1]->OnHit(100);
  // The shot enemy and those taken with it each count as one kill, no more.
  EXPECT_EQ(Player().KillNum(), static_cast<int>(spawned));
  EXPECT_TRUE(Manager().enemys.empty()) << "bomb enemies go back at once";
}

struct SwayCase {
  const char* name;
  float angleShare;  // of the half view, negative to the left
  // The gun's place follows the angle evenly: -0.255 + 0.255 * share. Straight ahead gives -0.255,
  // a share of 0.5 gives -0.1275, and the edges come close to 0 and -0.51.
  float gunX;
};

class GunSway : public BattleTest, public testing::WithParamInterface<SwayCase> {};

TEST_P(GunSway, TheGunSwaysTowardTheAimedEnemyAcrossTheView) {
  EnterBattle();
  battle::EnemyBase& e = FirstEnemy(*this, Manager());
  const float half = battle::CameraAdjust::ViewAngle() / 2;
  // The share is turned into degrees by the half view and then into radians for sin and cos.
  // Shares of 0.999 keep the enemy just inside the view.
  const float a = GetParam().angleShare * half * 3.14159265f / 180;
  // Ten units from the player at angle a from straight ahead, so only the direction differs from
  // case to case.
  e.GetNode().SetPosition({10 * std::sin(a), -1.48f, Body().Position().z + 10 * std::cos(a)});
  Player().CheckEnemyPos();
  // Gives the glide time to land, as the check is on the resting place.
  StepSeconds(1);
  EXPECT_NEAR(Player().gunTypes->LocalPosition().x, GetParam().gunX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Aim, GunSway,
                         testing::Values(SwayCase{"StraightAhead", 0, -0.255f}, SwayCase{"RightEdge", 0.999f, -0.0003f},
                                         SwayCase{"LeftEdge", -0.999f, -0.5097f},
                                         SwayCase{"HalfwayRight", 0.5f, -0.1275f}),
                         [](const testing::TestParamInfo<SwayCase>& i) { return std::string(i.param.name); });

// The gun glides to every aim without a tween of its own, and a reload puts it back at the
// centre and ends the glide there.
TEST_F(BattleTest, AnAimGlidesTheGunWithoutATweenAndAReloadCentresIt) {
  EnterBattle({}, GunRow{.reloadTime = 1.5f});
  battle::EnemyBase& e = FirstEnemy(*this, Manager());
  // Near the left edge of the view: a long glide from the centre.
  const float a = -0.9f * battle::CameraAdjust::ViewAngle() / 2 * 3.14159265f / 180;
  e.GetNode().SetPosition({10 * std::sin(a), -1.48f, Body().Position().z + 10 * std::cos(a)});
  platform::Node& holder = *Player().gunTypes;
  // Other tweens may be running in the battle, so the count is compared with this starting number
  // and not with zero.
  const std::size_t tweens = engine->Service<platform::TweenManager>().ActiveCount();
  // Aiming three times, a frame apart, would show up a tween that is made anew at each aim.
  for (int shot = 0; shot < 3; ++shot) {
    Player().CheckEnemyPos();
    Step();
    EXPECT_FALSE(platform::Tween::IsTweening(&holder)) << "aim " << shot;
    EXPECT_EQ(engine->Service<platform::TweenManager>().ActiveCount(), tweens) << "aim " << shot;
  }
  const float moving = holder.LocalPosition().x;
  EXPECT_LT(moving, 0) << "on its way from the centre toward the aim";
  Step();
  EXPECT_LT(holder.LocalPosition().x, moving) << "still gliding";
  Player().Reload();
  StepSeconds(1.1);  // past the first phase: the refill centres the gun
  EXPECT_FLOAT_EQ(holder.LocalPosition().x, 0);
  StepSeconds(0.5);
  // The aim lay near -0.48. A glide still alive after the refill would have pulled the gun back
  // toward it in this half second.
  EXPECT_FLOAT_EQ(holder.LocalPosition().x, 0) << "the glide ended at the refill";
}

TEST_F(BattleTest, WithNothingAimedTheGunStaysWhereItIs) {
  EnterBattle();
  // A place that is neither the centre, 0, nor the straight-ahead aim, -0.255, so a move to either
  // would be noticed.
  Player().gunTypes->SetLocalPosition({-0.1f, 0, 0});
  FirstEnemy(*this, Manager()).GetNode().SetPosition({0, -1.48f, -5});
  Player().CheckEnemyPos();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Player().gunTypes->LocalPosition().x, -0.1f);
}

}  // namespace
}  // namespace battle_test
