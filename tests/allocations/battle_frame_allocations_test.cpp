// A battle's frames allocate nothing once each thing a run does has happened once: the
// road laid under the runner, enemies of every skin walking and running in, shots, hits and
// their blood, kills and corpses going back to the pool, reloads, boxes, enemies reaching
// the player and hitting it, a grenade's flight, blast and shake, bomb enemies blowing up
// the road. Counted by the replaced allocation functions this program links, on the thread
// that runs the frames.
#include <cstdio>

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "support/allocation_count.h"

namespace {

using battle_test::BattleTest;
using battle_test::GunRow;
using battle_test::LevelRow;

// What a round of play did, to show the count covers it.
struct Round {
  long long allocations = 0;
  int kills = 0;
  int reloads = 0;
  int hitsTaken = 0;
  int grenades = 0;
  int boxes = 0;
};

class BattleFrameAllocations : public BattleTest {
 protected:
  // Ten seconds of running: six firing the automatic rifle at will, with a grenade every
  // two, then four with the trigger released while the enemies reach the runner.
  Round Play() {
    Round r;
    const int killsBefore = Player().KillNum();
    auto count = [&r](auto&& what) {
      const long long before = bench_support::ThreadAllocations();
      what();
      r.allocations += bench_support::ThreadAllocations() - before;
    };
    for (int second = 0; second < 10; ++second) {
      const bool holding = second >= 6;
      if (!holding && second % 2 == 0) {
        Player().shouLeiNum = 1;
        count([&] { Player().UseSkill_FunScreen(); });
        ++r.grenades;
      }
      for (int frame = 0; frame < 60; ++frame) {
        const float hp = Player().hp;
        const bool reloading = Player().isReloading;
        const int boxIndex = Manager().boxIndex;
        count([&] {
          if (!holding) Player().TouchStart();
          Step();
        });
        r.hitsTaken += Player().hp < hp;
        r.reloads += !reloading && Player().isReloading;
        r.boxes += Manager().boxIndex - boxIndex;
      }
    }
    r.kills = Player().KillNum() - killsBefore;
    return r;
  }
};

TEST_F(BattleFrameAllocations, ARunsFramesAllocateNothingOnceEachOfItsEventsHasHappened) {
  // Past every kill task's goal: the first kill completes them all (their state stored,
  // the quest logged), which a player meets once, not every run.
  PresetInt("TaskType_Kill", 1000000);
  // Enemies of every skin every 0.6 units, walking and running, some big, some bombs; a box
  // every 30 units; a rifle whose magazine lasts about a second.
  EnterBattle({.hp = 10, .enemyDistance = 0.6f, .enemyNum = 1, .levelComplete = 3000, .behavior = "0,1,1",
               .bomb = 5, .big = 10, .bulletDistance = 30, .enemyIndexRange = "0,5"},
              GunRow{.clip = 12, .atk = 4, .atkInteral = 0.1f, .weapType = 1, .reloadTime = 1});
  Player().hp = Player().maxHp = 1e6f;
  Player().total = 1000000;
  Player().StartRun();
  // The first round meets everything for the first time: pools and lists grow to what a
  // run needs.
  const Round first = Play();
  ASSERT_GT(first.allocations, 0) << "the count reaches the program's allocations";
  const Round steady = Play();
  EXPECT_EQ(steady.allocations, 0);
  EXPECT_GT(steady.kills, 30);
  EXPECT_GT(steady.reloads, 2);
  EXPECT_GT(steady.hitsTaken, 0);
  EXPECT_GT(steady.boxes, 0);
  EXPECT_EQ(steady.grenades, 3);
}

}  // namespace
