#pragma once
// A launched game in a battle of a made-up level: a returning player whose lessons are
// done stands at the start of the road, not yet running. The level row is given by the
// test; the other tables are the shipped ones.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_installer.h"
#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/map_ctrl.h"
#include "battle/player_ctrl.h"
#include "core/game_state.h"
#include "economy/economy_fixture.h"
#include "economy/game_manager.h"
#include "economy/game_tables.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "support/session_fixture.h"

namespace battle_test {

// Level 1 of the made-up table and a second row, so that LevelEnd has a next level.
struct LevelRow {
  int hp = 10;
  float enemyDistance = 15;  // the first enemy within the 30 to far: there before the run
  int enemyNum = 1;
  int levelComplete = 100;
  std::string behavior = "1,0,0";  // standing enemies unless a test wants them moving
  int bomb = 0;
  int big = 0;
  float bulletDistance = 30;
  std::string enemyIndexRange = "0,2";
  std::string scenes = "0";
};

// The gun in use (every row of the made-up gun table is this gun).
struct GunRow {
  int clip = 10;
  float atk = 10;
  float atkInteral = 0.3f;
  int weapType = 0;
  float reloadTime = 1.5f;
};

inline config::TableLoader LevelTable(const LevelRow& l, std::optional<GunRow> gun = std::nullopt, int levels = 2) {
  auto row = [&l](int id) -> economy_test::Row {
    return {id,
            std::string("Level"),
            1,
            1,
            std::string("1000"),
            2,
            l.hp,
            l.enemyDistance,
            l.enemyNum,
            l.levelComplete,
            l.behavior,
            l.bomb,
            l.big,
            l.bulletDistance,
            l.enemyIndexRange,
            l.scenes};
  };
  std::vector<economy_test::Row> rows;
  for (int id = 1; id <= levels; ++id) rows.push_back(row(id));
  auto file = economy_test::TableFile<config::Level_Item>(rows);
  const std::string path = economy_test::TablePath("Level_Item");
  std::optional<std::vector<std::uint8_t>> guns;
  if (gun) {
    std::vector<economy_test::Row> gunRows;
    for (int id = 1; id <= 3; ++id) {
      economy_test::Row g = economy_test::Gun(id, "1");
      g[8] = gun->clip;
      g[9] = gun->atk;
      g[10] = gun->atkInteral;
      g[14] = gun->weapType;
      g[15] = gun->reloadTime;
      gunRows.push_back(std::move(g));
    }
    guns = economy_test::TableFile<config::Shop_Gun>(gunRows);
  }
  const std::string gunPath = economy_test::TablePath("Shop_Gun");
  return [file, path, guns, gunPath](const std::string& p) -> std::optional<std::vector<std::uint8_t>> {
    if (p == path) return file;
    if (guns && p == gunPath) return guns;
    return platform::Engine::Current().GetResources().LoadBytes(p);
  };
}

class BattleTest : public testing_support::SessionFixture {
 public:
  void StepOnce() { Step(); }

 protected:
  // `gun` replaces the gun table; `levels` rows of the level table; `curLevel`, when given,
  // is the level played.
  void EnterBattle(const LevelRow& level = {}, std::optional<GunRow> gun = std::nullopt, int levels = 2,
                   int curLevel = 0) {
    economy::GameTables::ReadFrom(LevelTable(level, gun, levels));
    EnterPlayedBattle(curLevel);
  }
  // A battle of the shipped tables' level `level`.
  void EnterShippedLevel(int level) { EnterPlayedBattle(level); }

  // Stored before the game starts, over the returning player's values.
  void PresetInt(std::string key, int value) { extraPrefs_.emplace_back(std::move(key), value); }

 private:
  void EnterPlayedBattle(int curLevel) {
    platform::Prefs& prefs = engine->GetPrefs();
    prefs.SetInt("NewUserGuide_0", 1);
    prefs.SetInt("isNewUserShoot", 1);
    prefs.SetInt("isNewUserMove", 1);
    for (int i = 1; i <= 5; ++i) prefs.SetInt("isNewUserMove_" + std::to_string(i), 1);
    if (curLevel > 0) prefs.SetInt("CurLevel", curLevel);
    for (const auto& [key, value] : extraPrefs_) prefs.SetInt(key, value);
    app::InstallGame(*engine);
    app::StartGame(*engine);
    Step();
    economy::GameManager::Instance().StartBattle(true);
    for (int i = 0; i < 300 && economy::GameManager::Instance().gState != core::GameState::Battle; ++i) Step();
    ASSERT_EQ(economy::GameManager::Instance().gState, core::GameState::Battle);
  }

 protected:
  void TearDown() override {
    engine.reset();
    app::ResetGame();
  }

  battle::PlayerCtrl& Player() { return *battle::PlayerCtrl::Instance(); }
  battle::EnemyManager& Manager() { return *battle::EnemyManager::Instance(); }
  battle::MapCtrl& Map() { return *battle::MapCtrl::Instance(); }
  platform::Node& Body() { return *Player().Player(); }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  // A player that runs through the enemies it meets (one health point dies at the first).
  void Outlive() { Player().hp = 1000; }

 private:
  std::vector<std::pair<std::string, int>> extraPrefs_;
};

}  // namespace battle_test
