// The weapon, attacks, death and revives in a launched battle, and the weapon's pure rules.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "battle/bomb_item.h"
#include "battle/gun_rules.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/play_sound_script.h"
#include "core/pool_manager.h"
#include "economy/task_data_module.h"
#include "platform/motion/animator.h"
#include "platform/node.h"
#include "platform/resources.h"
#include "platform/ui/pointer_event_data.h"
#include "ui/on_button_press.h"
#include "ui/ui_manager.h"

namespace {

using battle_test::BattleTest;
using battle_test::GunRow;
using battle_test::LevelRow;
using core::EventNames;

// ---------------------------------------------------------------- pure rules

TEST(GunRules, OneHitDealsTheAttackTruncatedTowardZero) {
  struct Case {
    float atk;
    int damage;
  };
  // The fraction is cut off, not rounded or floored: 12.9 deals 12, 0.99 deals 0, and -1.5 gives
  // -1 where a floor would give -2.
  for (Case c : {Case{12.9f, 12}, Case{12.0f, 12}, Case{0.99f, 0}, Case{-1.5f, -1}})
    EXPECT_EQ(battle::HitDamage(c.atk), c.damage) << c.atk;
}

TEST(GunRules, ARefillTakesWhatTheMagazineLacksOrAllTheReserveHolds) {
  struct Case {
    const char* what;
    int clip;
    // A Magazine is written as the bullets in the gun, then those in reserve.
    battle::Magazine before, after;
  };
  // The refill moves the smaller of what is missing and what the reserve holds. {3, 7} lacks 7 and
  // gets them all; {2, 7} lacks 8 but gets 7, which makes 9. In each case the sum of the two
  // numbers stays the same.
  for (Case c : {Case{"empty, reserve 25", 10, {0, 25}, {10, 15}}, Case{"empty, reserve 4", 10, {0, 4}, {4, 0}},
                 Case{"three left, reserve 7", 10, {3, 7}, {10, 0}}, Case{"full", 10, {10, 25}, {10, 25}},
                 Case{"reserve just short", 10, {2, 7}, {9, 0}}}) {
    const battle::Magazine after = battle::Refill(c.clip, c.before);
    EXPECT_EQ(after.curBulletNum, c.after.curBulletNum) << c.what;
    EXPECT_EQ(after.total, c.after.total) << c.what;
  }
}

TEST(GunRules, EachGunTypeHasItsTargetsPoseSoundAndTrigger) {
  using Sound = core::SoundManager::Sound;
  struct Case {
    int weapType;
    bool hitsAimed, spread;
    std::string anim;
    std::optional<Sound> sound;
    bool held;
  };
  // Type 7 checks the fallback: it hits nothing and has no sound, yet still gets a pose. Type 1 is
  // the one here that goes on firing while the button is held.
  for (const Case& c :
       {Case{0, true, false, "Gun_03", Sound::ShouQiangFire, false}, Case{1, true, false, "Gun_02", Sound::Fire, true},
        Case{2, true, true, "Gun_03", Sound::PenZiFire, false}, Case{7, false, false, "Gun_03", std::nullopt, false}}) {
    const battle::GunFire fire = battle::GunFireOf(c.weapType);
    EXPECT_EQ(fire.hitsAimed, c.hitsAimed) << c.weapType;
    EXPECT_EQ(fire.spread, c.spread) << c.weapType;
    EXPECT_EQ(fire.animState, c.anim) << c.weapType;
    EXPECT_EQ(fire.sound, c.sound) << c.weapType;
    EXPECT_EQ(fire.firesWhileHeld, c.held) << c.weapType;
  }
}

TEST(GunRules, AFullReloadLastsItsTimeWithTheHalfSecondRefill) {
  // The refill phase takes the last 0.5 s, so the first phase is 1.5 - 0.5 = 1.0. For 0.2 the
  // difference would be -0.3, and it is held at 0.
  EXPECT_FLOAT_EQ(battle::FirstReloadPhase(1.5f), 1.0f);
  EXPECT_FLOAT_EQ(battle::FirstReloadPhase(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(battle::FirstReloadPhase(0.2f), 0.0f);
}

TEST(GunRules, TheThrowRisesOneUnitAtItsMiddle) {
  const auto path = battle::ThrowPath({0, 0.6f, 0}, {0, 0, 10});
  // The throw is given as three points. The size is asserted because the middle one is indexed
  // next.
  ASSERT_EQ(path.size(), 3u);
  // Halfway between the two heights, raised by one: (0.6 + 0) / 2 + 1 = 1.3.
  EXPECT_FLOAT_EQ(path[1].y, 1.3f);
  EXPECT_FLOAT_EQ(path[1].z, 5.0f);
}

// ---------------------------------------------------------------- in a battle

// Counts the events of the weapon and keeps their last payloads.
struct Events {
  int bullet = 0, startReload = 0, endReload = 0, shouLei = 0, byHit = 0, hp = 0;
  // -1 means that no event has arrived; 0 would look like a real payload, such as no grenades
  // left.
  int lastShouLei = -1, lastSide = -1;
  std::string lastHp;
  void OnBullet(const core::EventData&) { ++bullet; }
  void OnStart(const core::EventData&) { ++startReload; }
  void OnEnd(const core::EventData&) { ++endReload; }
  void OnShouLei(const core::EventData& d) {
    ++shouLei;
    lastShouLei = d.As<int>();
  }
  void OnByHit(const core::EventData& d) {
    ++byHit;
    lastSide = d.As<int>();
  }
  void OnHp(const core::EventData& d) {
    ++hp;
    lastHp = d.As<std::string>();
  }
  // The manager is shared by the whole program and gets this object's address, so the handlers
  // must be removed before the object goes, which Combat::TearDown does. Tests call this after
  // EnterBattle, so events raised while entering are not counted.
  void Listen() {
    core::EventManager::Add(EventNames::OnChangeBullet, core::EVENT(this, &Events::OnBullet));
    core::EventManager::Add(EventNames::OnStartReload, core::EVENT(this, &Events::OnStart));
    core::EventManager::Add(EventNames::OnEndReload, core::EVENT(this, &Events::OnEnd));
    core::EventManager::Add(EventNames::OnUseShouLei, core::EVENT(this, &Events::OnShouLei));
    core::EventManager::Add(EventNames::OnPlayerByHit, core::EVENT(this, &Events::OnByHit));
    core::EventManager::Add(EventNames::OnChangePlayerHP, core::EVENT(this, &Events::OnHp));
  }
};

class Combat : public BattleTest {
 protected:
  void TearDown() override {
    // The listeners point into the fixture's `events` member, so they go before the base class
    // takes the battle down.
    core::EventManager::Clear();
    BattleTest::TearDown();
  }
  // No enemy on the road: the weapon alone.
  static LevelRow EmptyRoad() { return {.enemyNum = 0}; }
  static bool IsOpen(const char* screen) {
    // GetUI can give null, which counts as not open. A screen that exists must also have all its
    // parents active.
    ui::UIBase* ui = ui::UIManager::Instance().GetUI(screen);
    return ui && ui->GetNode().ActiveInHierarchy();
  }
  const std::string& GunState() { return Player().anim->CurrentState(); }
  const std::string& CameraState() { return Player().cameraAnim->CurrentState(); }
  // The first enemy, in line with the player, stood `ahead` units in front of it.
  battle::EnemyBase& EnemyAhead(float ahead, float x = 0) {
    while (Manager().enemys.empty()) Step();
    // With an empty list the loop above ends only once an enemy has spawned, so the caller must
    // have started the run on a level that has enemies.
    battle::EnemyBase& e = *Manager().enemys[0].Get();
    // The gap is set once, from where the body is now; a running player closes it from the next
    // step on.
    e.GetNode().SetPosition({x, -1.48f, Body().Position().z + ahead});
    return e;
  }
  Events events;
};

TEST_F(Combat, HeldAutomaticFireShootsFirstAfterThePressTimeThenEveryShotInterval) {
  // A hundred bullets outlast the 90 frames below, so no reload can stretch a gap between shots.
  EnterBattle(EmptyRoad(), GunRow{.clip = 100, .atkInteral = 0.2f, .weapType = 1});
  Player().SetTotal(100);
  Player().StartRun();
  platform::Node* button = platform::Node::Create("HoldTest");
  auto* hold = button->AddComponent<ui::OnButtonPress>();
  // The hold only asks for a shot. TouchStart refuses while the shot interval runs, so the gaps
  // measured below come from the gun.
  hold->SetFireAction([this] { Player().TouchStart(); });
  platform::widgets::PointerEventData e;
  hold->OnPointerDown(e);
  std::vector<int> shotFrames;
  for (int frame = 1; frame <= 90; ++frame) {
    const int before = Player().curBulletNum;
    Step();
    // A shot is recognised by the bullet it spends; the road is empty, so there is no hit to watch
    // for.
    if (Player().curBulletNum < before) shotFrames.push_back(frame);
  }
  hold->OnPointerUp(e);
  ASSERT_GE(shotFrames.size(), 4u);
  // 0.3 s is 18 frames of 1/60 s; the hold asks on the frame after it has counted them.
  EXPECT_GE(shotFrames[0], 18);
  EXPECT_LE(shotFrames[0], 20);
  for (std::size_t i = 1; i < shotFrames.size(); ++i) {
    const int gap = shotFrames[i] - shotFrames[i - 1];
    // The interval of 0.2 s is 12 frames of 1/60 s; the thirteenth allows for a rounding remainder
    // in the timer.
    EXPECT_GE(gap, 12) << "shot " << i;
    EXPECT_LE(gap, 13) << "shot " << i;
  }
  const int atRelease = Player().curBulletNum;
  StepSeconds(1);
  EXPECT_EQ(Player().curBulletNum, atRelease) << "nothing fires after the release";
}

TEST_F(Combat, AShotDealsTheTruncatedAttackAndSpendsABulletAndAMissSpendsOneToo) {
  EnterBattle({.hp = 30}, GunRow{.atk = 12.9f, .weapType = 0});
  events.Listen();
  Player().StartRun();
  battle::EnemyBase& enemy = EnemyAhead(8);
  Player().TouchStart();
  // The attack of 12.9 is cut to 12, and 30 - 12 = 18.
  EXPECT_EQ(enemy.Hp(), 18);
  EXPECT_EQ(Player().curBulletNum, 9);
  EXPECT_EQ(events.bullet, 1);
  EXPECT_EQ(GunState(), "Gun_03");
  EXPECT_GT(Player().fireTime, 0.0f);
  // No frame has passed since the first shot, so this request falls inside the shot interval.
  Player().TouchStart();
  EXPECT_EQ(enemy.Hp(), 18) << "the shot interval has not passed";
  // Behind the player the enemy cannot be aimed at, which makes the next shot a miss.
  enemy.GetNode().SetPosition({0, -1.48f, Body().Position().z - 3});
  // The interval has to run out first, or the shot would be refused and no bullet spent.
  StepSeconds(0.4);
  Player().TouchStart();
  EXPECT_EQ(Player().curBulletNum, 8) << "nothing aimed: the bullet is still spent";
}

TEST_F(Combat, TheSpreadGunHitsTheAimedEnemyAndTheNeighbourWithinThreeOnly) {
  EnterBattle({.hp = 30, .enemyNum = 3}, GunRow{.atk = 10, .weapType = 2});
  Player().StartRun();
  while (Manager().enemys.size() < 3) Step();
  // No step comes between reading z and the shot, so the distances hold although the player is
  // running.
  const float z = Body().Position().z;
  battle::EnemyBase* aimed = Manager().enemys[0].Get();
  battle::EnemyBase* near = Manager().enemys[1].Get();
  battle::EnemyBase* farOne = Manager().enemys[2].Get();
  aimed->GetNode().SetPosition({0, -1.48f, z + 6});
  near->GetNode().SetPosition({0, -1.48f, z + 8.5f});
  farOne->GetNode().SetPosition({0, -1.48f, z + 9.5f});
  Player().TouchStart();
  // 20 and not 10: this gun type has both hitsAimed and spread set, yet the aimed enemy takes a
  // single hit of 10.
  EXPECT_EQ(aimed->Hp(), 20);
  EXPECT_EQ(near->Hp(), 20) << "2.5 from the aimed one";
  EXPECT_EQ(farOne->Hp(), 30) << "3.5 from the aimed one";
}

// reserve is what lies outside the gun before the last shot; loaded and left are the magazine and
// the reserve once the refill is done.
struct ReloadCase {
  const char* name;
  int reserve;
  int loaded, left;
};

class LastBullet : public Combat, public testing::WithParamInterface<ReloadCase> {};

TEST_P(LastBullet, TheLastBulletStartsAFullReloadThatSharesOutTheReserve) {
  const ReloadCase& c = GetParam();
  EnterBattle(EmptyRoad(), GunRow{.clip = 10, .reloadTime = 1.5f});
  events.Listen();
  Player().StartRun();
  Player().curBulletNum = 1;
  Player().SetTotal(c.reserve);
  Player().TouchStart();
  EXPECT_EQ(Player().curBulletNum, 0);
  EXPECT_TRUE(Player().isReloading) << "the reload after the last bullet is automatic";
  EXPECT_EQ(events.startReload, 1);
  EXPECT_EQ(GunState(), "Gun_05") << "the long reload takes the magazine out first";
  // The first phase lasts 1.5 - 0.5 = 1.0 s. The checks fall at 0.9, 1.1 and 1.55 s, just before
  // and after the refill and just after the end.
  StepSeconds(0.9);
  EXPECT_EQ(Player().curBulletNum, 0) << "still in the first phase";
  StepSeconds(0.2);
  EXPECT_EQ(Player().curBulletNum, c.loaded) << "refilled as the second phase starts";
  EXPECT_EQ(Player().total, c.left);
  EXPECT_TRUE(Player().isReloading);
  EXPECT_EQ(events.endReload, 0);
  StepSeconds(0.45);
  EXPECT_FALSE(Player().isReloading) << "1.5 s in all";
  EXPECT_EQ(events.endReload, 1);
}

// From 25 the gun takes its ten and leaves 15. From 4 it takes them all, so a reload can also end
// with a part-filled magazine.
INSTANTIATE_TEST_SUITE_P(Reserve, LastBullet,
                         testing::Values(ReloadCase{"TwentyFive", 25, 10, 15}, ReloadCase{"Four", 4, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Combat, AManualReloadWithAFullMagazinePlaysTheReloadAndChangesNoCount) {
  EnterBattle(EmptyRoad(), GunRow{.clip = 10, .reloadTime = 1.5f});
  events.Listen();
  ASSERT_EQ(Player().curBulletNum, 10);
  ASSERT_EQ(Player().total, 10);
  Player().Reload();
  EXPECT_TRUE(Player().isReloading);
  Player().Reload();
  EXPECT_EQ(events.startReload, 1) << "a second request while one runs is ignored";
  StepSeconds(1.6);
  EXPECT_FALSE(Player().isReloading);
  EXPECT_EQ(events.endReload, 1);
  // The magazine lacks 10 - 10 = 0 bullets, so the refill moves none, although both phases play.
  EXPECT_EQ(Player().curBulletNum, 10);
  EXPECT_EQ(Player().total, 10);
  EXPECT_EQ(GunState(), "Gun_06");
  Player().SetTotal(0);
  Player().Reload();
  EXPECT_FALSE(Player().isReloading) << "no reserve, no reload";
}

TEST_F(Combat, WhileReloadingAShotIsRefusedAndThePauseFreezesTheReload) {
  EnterBattle(EmptyRoad(), GunRow{.clip = 10, .reloadTime = 1.5f});
  Player().StartRun();
  Player().Reload();
  Player().TouchStart();
  EXPECT_EQ(Player().curBulletNum, 10) << "no shot during a reload";
  platform::Engine::Current().GetTime().timeScale = 0;
  // Twice the reload time in frames: a timer that ignored the time scale would have finished by
  // now.
  StepSeconds(3);
  EXPECT_TRUE(Player().isReloading);
  platform::Engine::Current().GetTime().timeScale = 1;
  // No scaled time has passed since Reload, so the full 1.5 s is still to run.
  StepSeconds(1.6);
  EXPECT_FALSE(Player().isReloading);
}

TEST_F(Combat, ABoxWithBothEmptyStartsAHalfSecondReloadOfOneMagazineAndGrenadesStopAtOne) {
  EnterBattle(EmptyRoad(), GunRow{.clip = 10, .reloadTime = 1.5f});
  events.Listen();
  Player().StartRun();
  // One bullet, no reserve and no grenade: the next shot empties the gun, and with nothing to
  // refill from no reload can start.
  Player().curBulletNum = 1;
  Player().SetTotal(0);
  Player().shouLeiNum = 0;
  Player().TouchStart();
  EXPECT_EQ(GunState(), "Gun_05") << "the empty pose";
  EXPECT_FALSE(Player().isReloading);
  Player().AddClip();
  EXPECT_TRUE(Player().isReloading);
  EXPECT_EQ(GunState(), "Gun_06") << "straight to the refill";
  // The box's ten bullets go into the reserve and straight on into the gun. The first phase is
  // skipped, so the refill does not wait.
  EXPECT_EQ(Player().curBulletNum, 10);
  EXPECT_EQ(Player().total, 0);
  EXPECT_EQ(Player().shouLeiNum, 1);
  EXPECT_EQ(events.lastShouLei, 1);
  // The checks at 0.45 and 0.55 s lie on either side of the half second.
  StepSeconds(0.45);
  EXPECT_TRUE(Player().isReloading);
  StepSeconds(0.1);
  EXPECT_FALSE(Player().isReloading) << "half a second";
  Player().AddClip();
  EXPECT_EQ(Player().shouLeiNum, 1) << "never above one";
  EXPECT_EQ(Player().total, 10);
  EXPECT_FALSE(Player().isReloading) << "a loaded magazine does not reload on a box";
  // The second box found a grenade already there, so the count did not change and no event was
  // raised.
  EXPECT_EQ(events.shouLei, 1);
}

TEST_F(Combat, AGlancingHitShakesAndFlashesTheSideAndAFrontalOneKillsAndReportsTheLossLater) {
  // Level 6: past the levels whose losses are revived for free.
  EnterBattle(EmptyRoad(), std::nullopt, 7, 6);
  events.Listen();
  Player().StartRun();
  // The arguments are the attacker, here none, the attack and the side: 1 for left, 2 for right
  // and 0 for the front. An attack of 0 takes no health but still raises the health event.
  Player().ByAtked(nullptr, 0, 1);
  EXPECT_FLOAT_EQ(Player().hp, 1);
  EXPECT_EQ(events.lastSide, 1);
  EXPECT_EQ(events.lastHp, "1/1");
  EXPECT_EQ(GunState(), "Gun_08");
  EXPECT_EQ(CameraState(), "shakeleft");
  Player().ByAtked(nullptr, 0, 2);
  EXPECT_EQ(events.lastSide, 2);
  EXPECT_EQ(GunState(), "Gun_07");
  EXPECT_EQ(CameraState(), "shakeright");
  EXPECT_TRUE(Player().IsStart());

  Player().ByAtked(nullptr, 100, 0);
  // 1 - 100 = -99: the health is not held at zero, and the text shows it as it is.
  EXPECT_EQ(Player().hpDesc(), "-99/1");
  EXPECT_EQ(events.lastHp, "-99/1");
  EXPECT_EQ(events.byHit, 2) << "a killing blow flashes no side";
  EXPECT_FALSE(Player().IsStart());
  EXPECT_EQ(CameraState(), "die");
  Player().ByAtked(nullptr, 100, 0);
  // Three health events so far: the two glancing hits and the killing blow. A fourth would mean
  // that the dead had been hit again.
  EXPECT_EQ(events.hp, 3) << "the dead ignore attacks";
  const int loaded = Player().curBulletNum;
  Player().TouchStart();
  EXPECT_EQ(Player().curBulletNum, loaded) << "the dead stand, and a standing player does not fire here";
  // 1.9 s and then 2.1 s lie on either side of the 2 s delay.
  StepSeconds(1.9);
  EXPECT_FALSE(IsOpen("BattleEndUI"));
  StepSeconds(0.2);
  EXPECT_TRUE(IsOpen("BattleEndUI")) << "the loss is reported after 2 s";

  Player().Resuscitate();
  EXPECT_EQ(Player().hpDesc(), "1/1");
  EXPECT_EQ(events.lastHp, "1/1");
  EXPECT_TRUE(Player().IsStart()) << "past the hint levels the run goes on at once";
  EXPECT_TRUE(Player().isResuscitate);
  EXPECT_EQ(CameraState(), "shakeIdle");
}

TEST_F(Combat, AReviveKillsEveryEnemyAndTheRunGoesOn) {
  EnterBattle({.enemyNum = 3});
  Player().StartRun();
  while (Manager().enemys.size() < 3) Step();
  battle::EnemyBase& killer = EnemyAhead(0.5f);
  Step(2);
  ASSERT_LE(Player().hp, 0.0f);
  EXPECT_EQ(Player().enemyHit.Get(), &killer);
  Player().Resuscitate();
  // An entry may be an empty handle by now, which counts as gone just like a dead enemy.
  for (const auto& e : Manager().enemys) EXPECT_TRUE(!e.Get() || e->IsDied());
  EXPECT_EQ(Player().enemyHit.Get(), nullptr);
  EXPECT_TRUE(Player().IsStart());
}

TEST_F(Combat, OnASteeringHintLevelAReviveStopsTheRunKillsOnlyTheKillerAndShowsTheHint) {
  // 0 leaves the steering hint of level 1 pending. It is written before the battle is entered, and
  // it is what makes the revive stop the run.
  PresetInt("isNewUserMove_1", 0);
  EnterBattle({.enemyNum = 2});
  Player().StartRun();
  while (Manager().enemys.size() < 2) Step();
  battle::EnemyBase& other = *Manager().enemys[1].Get();
  // Twenty ahead keeps this enemy away from the player while the other one strikes, so that there
  // is a bystander to check.
  other.GetNode().SetPosition({0, -1.48f, Body().Position().z + 20});
  battle::EnemyBase& killer = EnemyAhead(0.5f);
  Step(2);
  ASSERT_LE(Player().hp, 0.0f);
  Player().Resuscitate();
  EXPECT_TRUE(killer.IsDied());
  EXPECT_FALSE(other.IsDied()) << "the others stay";
  EXPECT_FALSE(Player().IsStart()) << "the run waits for the first drag";
  EXPECT_FLOAT_EQ(Player().hp, 1);
  EXPECT_TRUE(
      ui::UIManager::Instance().GetUI("BattleUI")->GetNode().FindInDescendants("NewUserMove")->ActiveInHierarchy());
}

// A player who has not started to run, on a given level; fires tells whether one touch is expected
// to spend a bullet.
struct StandingCase {
  const char* name;
  int level;
  bool hintPending;
  bool fires;
};

class Standing : public Combat, public testing::WithParamInterface<StandingCase> {};

TEST_P(Standing, AStandingPlayerFiresOnlyWhileTheLevelsSteeringHintIsPending) {
  const StandingCase& c = GetParam();
  // The key is kept for each level, such as isNewUserMove_5. Cases without a pending hint leave
  // the value as the fixture has it.
  if (c.hintPending) PresetInt("isNewUserMove_" + std::to_string(c.level), 0);
  EnterBattle(EmptyRoad(), GunRow{}, 7, c.level);
  ASSERT_FALSE(Player().IsStart());
  Player().TouchStart();
  // The magazine holds ten, so 9 is a shot fired and 10 a shot refused.
  EXPECT_EQ(Player().curBulletNum, c.fires ? 9 : 10);
}

INSTANTIATE_TEST_SUITE_P(Level, Standing,
                         testing::Values(StandingCase{"OneHintPending", 1, true, true},
                                         StandingCase{"FiveHintPending", 5, true, true},
                                         StandingCase{"OneHintDone", 1, false, false},
                                         StandingCase{"Six", 6, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Combat, DuringTheShootingLessonAStandingPlayerFires) {
  // 0 leaves the shooting lesson open. StartRun is not called in this test, so the lesson alone
  // must allow the shot.
  PresetInt("isNewUserShoot", 0);
  EnterBattle(EmptyRoad(), GunRow{.clip = 10});
  Player().TouchStart();
  EXPECT_EQ(Player().curBulletNum, 9);
}

TEST_F(Combat, TheGrenadeFliesTenAheadInItsTimeAndClearsEverySpawnedEnemy) {
  EnterBattle({.enemyNum = 3});
  events.Listen();
  Outlive();
  Player().StartRun();
  while (Manager().enemys.size() < 3) Step();
  Player().PauseRun();
  // Stood 30 to the side and 40 ahead, far from the landing point, so its death shows that the
  // blast has no range limit.
  Manager().enemys[2]->GetNode().SetPosition({30, -1.48f, Body().Position().z + 40});
  const platform::Vector3 from = Body().Position();
  Player().UseSkill_FunScreen();
  EXPECT_EQ(Player().shouLeiNum, 0);
  EXPECT_EQ(events.lastShouLei, 0);
  Player().UseSkill_FunScreen();
  EXPECT_EQ(events.shouLei, 1) << "no grenade, nothing happens";
  std::vector<battle::BombItem*> bombs;
  // The bomb comes from the pool, so it is looked for below the pool's parent node.
  core::PoolManager::Instance().PoolParent()->GetComponentsInChildren(bombs);
  ASSERT_EQ(bombs.size(), 1u);
  battle::BombItem* bomb = bombs[0];
  EXPECT_TRUE(bomb->isMove);
  EXPECT_FLOAT_EQ(bomb->targetPos.z, from.z + 10);
  EXPECT_FLOAT_EQ(bomb->targetPos.y, 0);
  // The flight takes 0.6 s and the blast follows 0.1 s later. The checks at 0.55, 0.65 and 0.77 s
  // fall before the landing, between the two, and after the blast.
  StepSeconds(0.55);
  EXPECT_TRUE(bomb->isMove);
  for (const auto& e : Manager().enemys) EXPECT_FALSE(e->IsDied());
  // Counted while all are alive, since more than three may have spawned. The paused run adds no
  // more before the blast.
  const int spawned = static_cast<int>(Manager().enemys.size());
  StepSeconds(0.1);
  EXPECT_FALSE(bomb->isMove) << "landed at 0.6 s";
  EXPECT_NEAR(bomb->GetNode().Position().z, from.z + 10, 1e-3);
  StepSeconds(0.12);
  EXPECT_EQ(Player().KillNum(), spawned) << "0.1 s after landing every spawned enemy dies, however far";
}

// What a battle shows and plays is read with its scene: from the start of the run to the
// reported loss no frame reads a file, the first shot, hit, reload, box, grenade, blast and
// death included.
TEST_F(Combat, NoFrameOfARunReadsAFile) {
  // Level 6: past the free revives, the loss opens the result screen.
  EnterBattle({.hp = 10, .enemyNum = 3}, GunRow{.clip = 2, .atk = 5}, 7, 6);
  const platform::Resources& files = engine->GetResources();
  // Taken once the battle is entered, so the reads of loading it are left out of the comparison.
  const std::uint64_t before = files.DiskAccesses();
  Outlive();
  Player().StartRun();
  EnemyAhead(8);
  Player().TouchStart();
  StepSeconds(0.4);
  Player().TouchStart();
  ASSERT_TRUE(Player().isReloading) << "the last bullet starts the reload";
  StepSeconds(2);
  Player().AddClip();
  Player().UseSkill_FunScreen();
  StepSeconds(1);
  ASSERT_GT(Player().KillNum(), 0) << "the blast has gone off";
  // Set back to 1 so that the blow of 100 is sure to kill.
  Player().hp = 1;
  Player().ByAtked(nullptr, 100, 0);
  // Long enough to pass the 2 s before the loss is reported, so the opening of the result screen
  // is measured too.
  StepSeconds(2.5);
  ASSERT_TRUE(IsOpen("BattleEndUI"));
  EXPECT_EQ(files.DiskAccesses(), before);
}

TEST_F(Combat, KillsCountTowardTheKillTasksOnceAFrame) {
  EnterBattle({.hp = 5, .enemyNum = 2}, GunRow{.atk = 10});
  auto& tasks = core::DataManager::Instance().GetDataModule<economy::TaskDataModule>();
  // The tasks' count is kept apart from the run's, so the check is on its growth and not on a
  // fixed number.
  const int before = tasks.GetKillNum();
  Player().StartRun();
  battle::EnemyBase& enemy = EnemyAhead(8);
  Player().TouchStart();
  EXPECT_TRUE(enemy.IsDied());
  EXPECT_EQ(Player().KillNum(), 1);
  // KillNum rises with the shot, but the tasks are fed at the end of a frame, so one step is
  // needed.
  Step();
  EXPECT_EQ(tasks.GetKillNum(), before + 1);
  Player().Clear();
  EXPECT_EQ(Player().KillNum(), 0);
  EXPECT_EQ(tasks.GetKillNum(), before + 1) << "the run's count is reset, the tasks' count stays";
}

TEST_F(Combat, TheKillThatReachesAKillTasksLimitCompletesIt) {
  using Tasks = economy::TaskDataModule;
  // Nine kills are saved beforehand, so the single kill in this test is the tenth and meets the
  // limit of 10.
  PresetInt("TaskType_Kill", 9);
  EnterBattle({.hp = 5}, GunRow{.atk = 10});
  auto& tasks = core::DataManager::Instance().GetDataModule<Tasks>();
  const std::vector<int> killTasks = tasks.OpenTaskIds(Tasks::TaskType::KillNum);
  ASSERT_FALSE(killTasks.empty());
  const int first = killTasks.front();
  ASSERT_EQ(tasks.GetTaskItem(first)->limit(), 10) << "the shipped table's first kill task";
  Player().StartRun();
  EnemyAhead(8);
  Player().TouchStart();
  EXPECT_EQ(tasks.GetTaskState(first), Tasks::TaskState::UnComplete) << "fed at the end of the frame";
  Step();
  EXPECT_EQ(tasks.GetTaskState(first), Tasks::TaskState::Complete) << "the tenth kill";
}

TEST_F(Combat, TheGunsAnimationsPlayTheirMagazineSounds) {
  // 1.5 s is longer than the refill's half second, so both phases play; at 0.5 s or less the first
  // would have no length.
  EnterBattle(EmptyRoad(), GunRow{.clip = 10, .reloadTime = 1.5f});
  std::vector<core::PlaySoundScript*> scripts;
  Player().anim->GetNode().GetComponentsInChildren(scripts);
  ASSERT_EQ(scripts.size(), 2u);
  Player().Reload();
  StepSeconds(1.6);
  // Exactly one play each: 0 would be a silent phase, 2 a sound repeated within a single reload.
  for (core::PlaySoundScript* s : scripts) EXPECT_EQ(s->PlayCount(), 1) << s->state;
}

}  // namespace
