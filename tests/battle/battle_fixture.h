#pragma once
// A launched game in a battle of a made-up level: a returning player whose lessons are
// done stands at the start of the road, not yet running. The level row is given by the
// test; the other tables are the shipped ones.
#include <string>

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

inline config::TableLoader LevelTable(const LevelRow& l) {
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
  auto file = economy_test::TableFile<config::Level_Item>({row(1), row(2)});
  const std::string path = economy_test::TablePath("Level_Item");
  return [file, path](const std::string& p) -> std::optional<std::vector<std::uint8_t>> {
    if (p == path) return file;
    return platform::Engine::Current().GetResources().LoadBytes(p);
  };
}

class BattleTest : public testing_support::SessionFixture {
 public:
  void StepOnce() { Step(); }

 protected:
  void EnterBattle(const LevelRow& level = {}) {
    economy::GameTables::ReadFrom(LevelTable(level));
    EnterPlayedBattle();
  }
  // A battle of the shipped level table's row `level`.
  void EnterShippedLevel(int level) {
    engine->GetPrefs().SetInt("CurLevel", level);
    EnterPlayedBattle();
  }

 private:
  void EnterPlayedBattle() {
    platform::Prefs& prefs = engine->GetPrefs();
    prefs.SetInt("NewUserGuide_0", 1);
    prefs.SetInt("isNewUserShoot", 1);
    prefs.SetInt("isNewUserMove", 1);
    for (int i = 1; i <= 5; ++i) prefs.SetInt("isNewUserMove_" + std::to_string(i), 1);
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
};

}  // namespace battle_test
