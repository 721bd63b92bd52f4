/*
 * Checks the item counts GameManager keeps, with their limits, events, stored form and reward
 * popups, and also its icon paths and new-player flags. Counts are changed through Cost and
 * SendReward, and the tests follow a change to the count in memory, the event and the stored text.
 * Relaunch starts a new game on the same stored data, which shows what is really read back. A
 * small listener gathers the three change events in one list.
 */
#include "economy/game_manager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/player_data.h"
#include "game_manager_fixture.h"
#include "platform/prefs.h"
#include "support/case_name.h"
#include "support/session_fixture.h"

namespace {

using core::EVENT;
using core::EventData;
using core::EventManager;
using core::EventNames;
using economy::GameManager;
using economy::ItemType;

// Every change event of the item store, as (event, payload).
struct Changes {
  // Listens from construction on, so a test sets its starting counts first and creates this
  // afterwards.
  Changes() {
    EventManager::Add(EventNames::OnChangeGold, EVENT(this, &Changes::Gold));
    EventManager::Add(EventNames::OnChangeDiamon, EVENT(this, &Changes::Diamon));
    EventManager::Add(EventNames::OnRefreshEnergy, EVENT(this, &Changes::Energy));
  }
  void Gold(const EventData& d) { seen.push_back({"OnChangeGold", d.As<double>()}); }
  void Diamon(const EventData& d) { seen.push_back({"OnChangeDiamon", d.As<double>()}); }
  void Energy(const EventData& d) { seen.push_back({"OnRefreshEnergy", d.As<double>()}); }
  struct Seen {
    std::string event;
    double value;
  };
  std::vector<Seen> seen;
};

class ItemStore : public testing_support::SessionFixture {
 protected:
  GameManager& gm() { return GameManager::Instance(); }
};

TEST_F(ItemStore, AnEmptyStoreGivesTheNewPlayerDefaults) {
  // The second argument is the answer for a missing entry; getting 1000 instead of 0 shows that
  // the new player's gold is really there.
  EXPECT_EQ(gm().GetItemNum(ItemType::gold, 0), 1000);
  EXPECT_EQ(gm().GetItemNum(ItemType::diamon, 0), 0);
  EXPECT_EQ(gm().GetItemNum(ItemType::Energy, 0), 10);
  EXPECT_EQ(gm().GetItemNum(ItemType::gun, -1), -1);  // not counted: no entry
  EXPECT_EQ(gm().gState, core::GameState::Idle);
  EXPECT_TRUE(gm().isNewUserShoot);
  EXPECT_TRUE(gm().isNewUserMove);
  for (int lvl = 1; lvl <= 5; ++lvl) EXPECT_TRUE(gm().IsMoveGuideLevel(lvl)) << lvl;
  EXPECT_FALSE(engine->GetPrefs().HasKey("Item_gold"));  // loading writes nothing
}

struct CountCase {
  const char* name;
  ItemType type;
  // Set through Cost before the listener exists, so it is not among the events seen.
  double start;
  double num;
  bool viaSendReward;  // else Cost
  // Read only when the case goes through Cost; SendReward adds in any case.
  bool isAdd;
  double expected;
  const char* event;
  const char* key;
};
// GoogleTest finds this by its name and prints the case name in a failure instead of the raw bytes
// of the struct.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class CountChanges : public ItemStore, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountChanges, ClampStoreAndAnnounceTheNewCount) {
  const CountCase& c = GetParam();
  gm().Cost(c.type, c.start, false);
  Changes changes;
  if (c.viaSendReward)
    gm().SendReward(c.type, c.num, false);
  else
    gm().Cost(c.type, c.num, c.isAdd);
  EXPECT_EQ(gm().GetItemNum(c.type, -1), c.expected);
  // One change must raise exactly one event, also when the count was clamped.
  ASSERT_EQ(changes.seen.size(), 1u);
  EXPECT_EQ(changes.seen[0].event, c.event);
  EXPECT_EQ(changes.seen[0].value, c.expected);
  EXPECT_EQ(core::PlayerData::GetDouble(c.key, -1), c.expected);
}

// Event and storage carry the count after clamping: 8 + 5 energy is announced and stored as 10,
// and 1500 - 2000 gold as 0.
INSTANTIATE_TEST_SUITE_P(Cases, CountChanges,
                         ::testing::Values(CountCase{"EnergyRewardStopsAtTheCap", ItemType::Energy, 8, 5, true, true,
                                                     10, "OnRefreshEnergy", "Item_Energy"},
                                           CountCase{"SpendingMoreGoldThanHeldStopsAtZero", ItemType::gold, 1500, -2000,
                                                     false, true, 0, "OnChangeGold", "Item_gold"},
                                           CountCase{"SettingGoldReplacesTheCount", ItemType::gold, 1500, 500, false,
                                                     false, 500, "OnChangeGold", "Item_gold"},
                                           CountCase{"DiamondRewardAdds", ItemType::diamon, 3, 7, true, true, 10,
                                                     "OnChangeDiamon", "Item_diamon"},
                                           CountCase{"EnteringABattleWithNoEnergyStaysAtZero", ItemType::Energy, 0, -1,
                                                     true, true, 0, "OnRefreshEnergy", "Item_Energy"},
                                           CountCase{"SettingEnergyAboveTheCapStoresTheCap", ItemType::Energy, 2, 50,
                                                     false, false, 10, "OnRefreshEnergy", "Item_Energy"},
                                           CountCase{"HugeGoldStaysExact", ItemType::gold, 0, 2.5e18, true, true,
                                                     2.5e18, "OnChangeGold", "Item_gold"}),
                         testing_support::CaseName{});

TEST_F(ItemStore, CountsAreStoredAsDecimalTextAndLoadedOnTheNextLaunch) {
  // 1.5e20 is larger than a 64-bit integer can hold, so the count has to stay a double in memory
  // and in its text.
  gm().Cost(ItemType::gold, 1.5e20, false);
  // A negative reward spends: 10 - 3 leaves the 7 energy read back after the relaunch.
  gm().SendReward(ItemType::Energy, -3, false);
  EXPECT_EQ(engine->GetPrefs().GetString("Item_gold"), "1.5E+20");
  Relaunch();
  EXPECT_EQ(gm().GetItemNum(ItemType::gold, 0), 1.5e20);
  EXPECT_EQ(gm().GetItemNum(ItemType::Energy, 0), 7);
}

TEST_F(ItemStore, ADamagedStoredCountReadsAsTheDefaultWithAnError) {
  // The bad text is stored before the test first calls gm(), so the store meets it while reading
  // its counts.
  engine->GetPrefs().SetString("Item_gold", "lots");
  EXPECT_EQ(gm().GetItemNum(ItemType::gold, 0), 1000);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "'Item_gold'"));
}

TEST_F(ItemStore, AnUncountedKindGetsOnlyAZeroEntry) {
  Changes changes;
  gm().Cost(ItemType::RemoveAD, 5, true);
  // The entry exists, or the fallback -1 would come back, but the 5 is not added to it. No event
  // is raised and nothing is stored.
  EXPECT_EQ(gm().GetItemNum(ItemType::RemoveAD, -1), 0);
  EXPECT_TRUE(changes.seen.empty());
  EXPECT_FALSE(engine->GetPrefs().HasKey("Item_RemoveAD"));
}

TEST_F(ItemStore, AShownGunRewardChangesNoCountAndStillOpensThePopup) {
  economy_test::RecordingHooks hooks;
  hooks.InstallInto(gm());
  auto& shown = hooks.rewards;
  Changes changes;
  gm().SendReward(ItemType::gun, 1, true);
  gm().SendReward(ItemType::gold, 250, true);
  // With false no popup opens, but the diamonds still count. So two popups, gun and gold, stand
  // against two change events, gold and diamonds.
  gm().SendReward(ItemType::diamon, 4, false);
  EXPECT_TRUE(gm().GetItemNum(ItemType::gun, -1) == -1);
  EXPECT_EQ(gm().GetItemNum(ItemType::gold, 0), 1250);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, ItemType::gun);
  EXPECT_EQ(shown[1].first, ItemType::gold);
  EXPECT_EQ(shown[1].second, 250);
  EXPECT_EQ(changes.seen.size(), 2u);
}

TEST_F(ItemStore, AShownRewardWithNoPopupInstalledIsReported) {
  gm().SendReward(ItemType::gold, 10, true);
  // The reward is added even though nothing can show it; the missing popup only leaves a warning
  // in the log.
  EXPECT_EQ(gm().GetItemNum(ItemType::gold, 0), 1010);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no game is installed"));
}

struct IconCase {
  ItemType type;
  std::optional<std::string> path;
};

TEST_F(ItemStore, IconsComeFromTheirTexturePaths) {
  // A kind without a picture, and a number outside the known kinds such as 42, both give no path.
  const IconCase cases[] = {
      {ItemType::gold, "Texture/UI/UI_Icon_01"},     {ItemType::diamon, "Texture/UI/UI_Icon_JB02"},
      {ItemType::gun, "Texture/GunIcon/1"},          {ItemType::RemoveAD, std::nullopt},
      {ItemType::Energy, "Texture/UI/UI_Icon_JB03"}, {ItemType::GunBox, "Texture/UI/Box_01"},
      {static_cast<ItemType>(42), std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(GameManager::GetItemIcon(c.type), c.path) << static_cast<int>(c.type);
  // The flag chooses the folder; the file name is "gun" followed by the number in both.
  EXPECT_EQ(GameManager::GetElementIcon(12, true), "Texture/GunIconForward/gun12");
  EXPECT_EQ(GameManager::GetElementIcon(3, false), "Texture/GunIcon/gun3");
}

TEST_F(ItemStore, NewPlayerFlagsAreStoredAndReadBackOnTheNextLaunch) {
  gm().SaveNewUserShoot();
  gm().SaveNewUserMove();
  gm().SaveGuideMoveLevel(3);
  // The stored value is the reverse of the member: 1 means the step is done, so after the relaunch
  // isNewUserShoot is false.
  EXPECT_EQ(engine->GetPrefs().GetInt("isNewUserShoot", -1), 1);
  EXPECT_EQ(engine->GetPrefs().GetInt("isNewUserMove", -1), 1);
  EXPECT_EQ(engine->GetPrefs().GetInt("isNewUserMove_3", -1), 1);
  Relaunch();
  EXPECT_FALSE(gm().isNewUserShoot);
  EXPECT_FALSE(gm().isNewUserMove);
  // Each guide level has its own key ending in its number, so saving level 3 leaves level 2 still
  // to be guided.
  EXPECT_FALSE(gm().IsMoveGuideLevel(3));
  EXPECT_TRUE(gm().IsMoveGuideLevel(2));
  gm().ResetGuideMoveLevel(3);
  // A reset writes 0 and keeps the key, and 0 reads as not done yet.
  EXPECT_EQ(engine->GetPrefs().GetInt("isNewUserMove_3", -1), 0);
  EXPECT_TRUE(gm().IsMoveGuideLevel(3));
}

TEST_F(ItemStore, GuideLevelChecksOutsideTheGuideLevels) {
  // Only levels 1 to 5 have a move guide. Outside them the answer is false, even though nothing
  // was saved for 0 or 6.
  EXPECT_FALSE(gm().IsMoveGuideLevel(6));
  EXPECT_FALSE(gm().IsMoveGuideLevel(0));
  EXPECT_TRUE(gm().IsMoveGudeLevel_Re(5));
  EXPECT_FALSE(gm().IsMoveGudeLevel_Re(6));
  gm().SaveGuideMoveLevel(5);
  EXPECT_TRUE(gm().IsMoveGudeLevel_Re(5));  // the flag is not consulted
}

}  // namespace
