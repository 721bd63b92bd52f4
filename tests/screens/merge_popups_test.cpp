/*
 * Checks the popup that celebrates a new best gun, the one that offers a better gun after an
 * ordinary merge, and the sliding stat bars on the gun card. The bars are first tested alone by
 * advancing time by hand, then inside the popup after a real drag on the board. The upgrade offer
 * is opened directly on a grid prepared to look like a finished merge. Both popups must leave
 * MainUI as the one open screen when they close, with the board's matching flag cleared.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/element_item.h"
#include "screens/gun_stat_bars.h"
#include "screens/main_ui_fixture.h"  // tests/screens
#include "screens/merge_new_max_gun_ui.h"
#include "screens/merge_upgrade_ui.h"

namespace screens_test {
namespace {

using screens::GunStatBars;

// A null node and a node without a text give the same marker, so a failed lookup ends as a
// readable mismatch.
std::string TextOf(platform::Node* n) {
  auto* t = n ? n->GetComponent<platform::widgets::Text>() : nullptr;
  return t ? t->text : "<missing>";
}

TEST(GunStatBarsSlide, TheFirstShowSlidesFromZeroAndLaterOnesFromThePreviousTargets) {
  GunStatBars bars;
  EXPECT_FLOAT_EQ(bars.Value(0), 0);
  // A slide is linear and takes 0.3 s, so 0.15 s is halfway: 0 to 0.6 reads 0.3. The third target
  // of 2.0 is held at 1 and reads 0.5.
  bars.SetIndexValue({0.6f, 0.3f, 2.0f});
  EXPECT_FLOAT_EQ(bars.Value(0), 0) << "from 0 on the first show";
  bars.Advance(0.15f);
  EXPECT_NEAR(bars.Value(0), 0.3f, 1e-5);
  EXPECT_NEAR(bars.Value(2), 0.5f, 1e-5) << "targets are held within 0..1";
  bars.Advance(0.15f);
  EXPECT_FALSE(bars.IsPlaying());
  EXPECT_FLOAT_EQ(bars.Value(1), 0.3f);
  // The new slide begins at the old targets: halfway from 0.6 to 0.2 is 0.4.
  bars.SetIndexValue({0.2f, 0.5f, 1.0f});
  EXPECT_FLOAT_EQ(bars.Value(0), 0.6f) << "from the previous gun's values";
  bars.Advance(0.15f);
  EXPECT_NEAR(bars.Value(0), 0.4f, 1e-5);
  // Far more than the time left in the slide; the bars must stop on their targets and not run past
  // them.
  bars.Advance(1.0f);
  EXPECT_FLOAT_EQ(bars.Value(0), 0.2f);
  EXPECT_FLOAT_EQ(bars.Value(2), 1.0f);
}

class NewGunPopup : public MainUiTest {
 protected:
  screens::MergeNewMaxGunUI* Popup() { return ui::UIManager::Instance().GetUI<screens::MergeNewMaxGunUI>(); }
  // Searches inside the popup alone, so a node of the same name on the board behind it is not
  // picked up. Hidden nodes are found as well.
  platform::Node* Node(const std::string& name) { return Popup()->GetNode().FindInDescendants(name); }
  std::string Icon(const std::string& item) {
    platform::Node* icon = Node(item) ? Node(item)->Find("Icon") : nullptr;
    return icon ? icon->GetComponent<platform::widgets::Image>()->sprite : "<missing>";
  }
  // The slider nodes count from 1, while GunStatBars counts its values from 0.
  float Bar(int n) { return Node("Slider" + std::to_string(n))->GetComponent<platform::widgets::Slider>()->Value(); }
};

// The gun table's level 6, the Scout Shotgun: clip 7, atk 21, bulletSpeed 117.
TEST_F(NewGunPopup, RevealsTheTwoOldGunsThenTheNewOneWithItsCard) {
  Returning();
  Board({5, 5});
  // The record equals the guns on the board, so merging two of them makes level 6 a new best and
  // brings up the popup.
  SetInt("MergeMaxLevel", 5);
  Launch();
  Drag(Cell(1), Cell(2));
  ASSERT_EQ(OpenScreens().front(), "MergeNewMaxGunUI");
  EXPECT_EQ(Popup()->FromLevel(), 5);
  EXPECT_EQ(Popup()->ToLevel(), 6);
  EXPECT_TRUE(Node("WeapItem1")->ActiveSelf());
  EXPECT_TRUE(Node("WeapItem2")->ActiveSelf());
  EXPECT_FALSE(Node("WeapItem")->ActiveSelf());
  EXPECT_FALSE(Node("CircleFL")->ActiveSelf());
  EXPECT_EQ(Icon("WeapItem1"), "Texture/GunIconForward/gun5");
  // The new gun's picture is already set while its node is still hidden.
  EXPECT_EQ(Icon("WeapItem"), "Texture/GunIconForward/gun6");
  EXPECT_EQ(TextOf(Node("WeapName")), "Scout Shotgun");
  EXPECT_EQ(TextOf(Node("WeapID")), "6");
  EXPECT_EQ(TextOf(Node("lblGunLevel")), "LV.6");
  EXPECT_EQ(TextOf(Node("InfoNum1")), "7");
  EXPECT_EQ(TextOf(Node("InfoNum2")), "21");
  EXPECT_EQ(TextOf(Node("InfoNum3")), "117");
  EXPECT_TRUE(Main()->IsDuringShowMergeMaxGun());

  // Longer than the 0.3 s slide, so the bars are at rest, for example atk at 21 / 50 = 0.42. The
  // reveal itself ends between 0.55 and 0.65 s.
  Wait(0.55);
  EXPECT_FALSE(Node("WeapItem1")->ActiveSelf()) << "the old guns go in the flash";
  EXPECT_TRUE(Node("CircleFL")->ActiveSelf());
  EXPECT_FALSE(Popup()->Revealed());
  EXPECT_NEAR(Bar(2), 21.0f / 50, 1e-4) << "the bars have slid to clip / 300, atk / 50, bulletSpeed / 300";
  EXPECT_NEAR(Bar(1), 7.0f / 300, 1e-4);
  Wait(0.1);
  EXPECT_TRUE(Popup()->Revealed());
  EXPECT_EQ(OpenScreens().front(), "MergeNewMaxGunUI") << "no guide step once the guide is done";

  Click("BackBtn");
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
  EXPECT_FALSE(Main()->IsDuringShowMergeMaxGun());
}

TEST_F(NewGunPopup, TheNextPopupSlidesTheBarsFromThePreviousGunsValues) {
  Returning();
  // The first merge leaves a 6 in cell 2 next to the 6 waiting in cell 3, so a second drag makes
  // level 7 without buying anything.
  Board({5, 5, 6});
  SetInt("MergeMaxLevel", 5);
  Launch();
  Drag(Cell(1), Cell(2));
  Wait(0.7);
  Click("BackBtn");
  // Read after the popup has closed; its bars keep their last values, and the next card starts
  // from them.
  const float atk6 = Bar(2);
  Drag(Cell(2), Cell(3));
  ASSERT_EQ(Popup()->ToLevel(), 7);
  EXPECT_NEAR(Bar(2), atk6, 0.01) << "the bars start where the level-6 card left them";
  Wait(0.4);
  EXPECT_NE(Bar(2), atk6);
}

TEST_F(NewGunPopup, DuringTheGuideTheRevealEndsWithStepThreeOnTheBackButton) {
  // Steps 0 and 1 are marked as done, so this merge is the next thing the guide waits for.
  SetInt("NewUserGuide_0", 1);
  SetInt("NewUserGuide_1", 1);
  Board({1, 1});
  Launch();
  Drag(Cell(1), Cell(2));
  Wait(0.6);
  Step(2);
  // The topmost screen comes first: the guide lies over the popup, and one tap on the popup's
  // button ends both and saves step 3.
  ASSERT_EQ(OpenScreens(), (std::vector<std::string>{"NewUserUI", "MergeNewMaxGunUI", "MainUI"}));
  Click("BackBtn");
  EXPECT_EQ(host->GetPrefs().GetInt("NewUserGuide_3"), 1);
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
}

class UpgradeOffer : public MainUiTest {
 protected:
  screens::MergeUpgradeUI* Offer() { return ui::UIManager::Instance().GetUI<screens::MergeUpgradeUI>(); }
  // "Item/child/..." with the item anywhere in the popup.
  std::string Text(const std::string& item, const std::string& path) {
    platform::Node* holder = Offer()->GetNode().FindInDescendants(item);
    return TextOf(holder ? holder->Find(path) : nullptr);
  }
  // The board as after merging two level-4 guns into cell 2 with a highest level of 9: the
  // grid holds 5, the cells still show the two level-4 guns.
  void OfferAfterMergingFours() {
    Returning();
    Board({4, 4, 9});
    // With a record of 9, neither the merged 5 nor the offered 7 is a new best gun, so the new-gun
    // popup stays away.
    SetInt("MergeMaxLevel", 9);
    Launch();
    // Writes the grid alone; the cells keep their old pictures, so a later check for the gun5 or
    // gun7 sprite proves that the popup redrew the cell.
    Grid().SetElementLevelGrid(1, 0);
    Grid().SetElementLevelGrid(2, 5);
    auto* offer = ui::UIManager::Instance().Open<screens::MergeUpgradeUI>();
    ASSERT_NE(offer, nullptr);
    // The argument is the cell, not the level. The popup reads the 5 in cell 2 and offers 5 + 2 =
    // 7.
    offer->Show(2);
    Wait(0.3);  // the popup's opening motion
  }
};

TEST_F(UpgradeOffer, ShowsTheOfferedGunTwoLevelsAboveTheMergedOne) {
  OfferAfterMergingFours();
  EXPECT_EQ(Text("UpgradeWeapItem", "picLevel/lblLevel"), "LVL7");
  EXPECT_EQ(Text("MergeWeapItem", "picLevel/lblLevel"), "LVL5");
  EXPECT_EQ(Text("UpgradeWeapItem", "Name/WeapName"), "Ranger Pistol");  // the gun table's level 7
  EXPECT_TRUE(Main()->IsOpenMergeUpgrade());
  EXPECT_EQ(Offer()->UpgradeLevel(), 7);
}

TEST_F(UpgradeOffer, ClosingKeepsTheOrdinaryMerge) {
  OfferAfterMergingFours();
  Click("BackBtn");
  // Levels() counts from 0, so index 1 is cell 2.
  EXPECT_EQ(Levels()[1], 5);
  EXPECT_TRUE(Main()->Cell(2)->icon->Enabled());
  EXPECT_EQ(Main()->Cell(2)->icon->sprite, "Texture/GunIcon/gun5");
  EXPECT_FALSE(Main()->IsOpenMergeUpgrade());
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
}

TEST_F(UpgradeOffer, WatchingTheVideoLeavesTheOfferedGun) {
  OfferAfterMergingFours();
  // Calls the reward step directly, without playing a video; it replaces the merged 5 by the
  // offered 7 and closes the popup.
  Offer()->DoReward();
  EXPECT_EQ(Levels()[1], 7);
  EXPECT_EQ(Main()->Cell(2)->icon->sprite, "Texture/GunIcon/gun7");
  EXPECT_FALSE(Main()->IsOpenMergeUpgrade());
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
}

}  // namespace
}  // namespace screens_test
