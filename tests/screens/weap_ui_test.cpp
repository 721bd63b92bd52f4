/*
 * Checks the weapon screen, a carousel of guns in which the centred level decides the buttons,
 * arrows and labels shown. The tests store a merge record and the gun in use, launch, open the
 * screen from the board and then move along the carousel. Guns up to the record can be chosen, and
 * a choice has to reach the grid, the stored preferences, the event listeners and the board's
 * icon.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "core/event_names.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/main_ui_fixture.h"  // tests/screens
#include "screens/weap_ui.h"

namespace screens_test {
namespace {

class WeaponryTest : public MainUiTest {
 protected:
  screens::WeapUI* Weap() { return ui::UIManager::Instance().GetUI<screens::WeapUI>(); }
  platform::Node* Node(const std::string& name) { return Weap()->GetNode().FindInDescendants(name); }
  bool Shown(const std::string& name) { return Node(name)->ActiveSelf(); }
  std::string Text(const std::string& name) { return Node(name)->GetComponent<platform::widgets::Text>()->text; }
  // Both levels must be stored before Launch(). The screen then opens centred on the gun in use,
  // as the tests rely on when they count arrow clicks.
  void OpenWeaponry(int record, int inUse) {
    Returning();
    SetInt("MergeMaxLevel", record);
    SetInt("CurUseGunLevel", inUse);
    Launch();
    Click("ChangeWeapBtn");
    Wait(0.6);
    ASSERT_EQ(OpenScreens().front(), "WeapUI");
  }
  // The carousel item of `lvl` (the template is the first child and stays hidden).
  platform::widgets::Image* ItemIcon(int lvl) {
    platform::Node* content = Node("Content");
    // Since the hidden template takes index 0, a level serves directly as the child index.
    return content->Child(static_cast<std::size_t>(lvl))->Find("Icon")->GetComponent<platform::widgets::Image>();
  }
};

TEST_F(WeaponryTest, OpeningWithTheFirstGunCentresItWithoutALeftArrowAndShowsItInUse) {
  OpenWeaponry(1, 1);
  EXPECT_EQ(Weap()->CentredLevel(), 1);
  EXPECT_FALSE(Shown("LeftArrow"));
  EXPECT_TRUE(Shown("RightArrow"));
  EXPECT_TRUE(Shown("UsingBtn"));
  EXPECT_FALSE(Shown("SelectBtn"));
  EXPECT_FALSE(Shown("LockBtn"));
  EXPECT_EQ(Text("WeapName"), "Rookie Pistol");
  EXPECT_EQ(Text("lblGunLevel"), "LV.1");
  EXPECT_NEAR(ItemIcon(1)->GetNode().LocalScale().x, 1.5f, 1e-3) << "the centred gun grows";
  EXPECT_NEAR(ItemIcon(2)->GetNode().LocalScale().x, 1.0f, 1e-3);
}

TEST_F(WeaponryTest, AGunAboveTheRecordIsLockedBlackAndCannotBeChosen) {
  OpenWeaponry(3, 3);
  Weap()->OnClickRight();
  EXPECT_EQ(Weap()->CentredLevel(), 4);
  EXPECT_TRUE(Shown("LockBtn"));
  EXPECT_FALSE(Shown("SelectBtn"));
  EXPECT_FALSE(Shown("UsingBtn"));
  EXPECT_FALSE(Weap()->CanSelect());
  EXPECT_EQ(ItemIcon(4)->color.r, 0);
  EXPECT_EQ(ItemIcon(3)->color.r, 1);
  // The select button is hidden for a locked gun, so the handler is called directly to show that
  // it refuses by itself.
  Weap()->OnClickSelectBtn();
  EXPECT_EQ(Grid().curUseGunLevel(), 3);
}

TEST_F(WeaponryTest, ALowerGunCanBeChosenAndTheBoardHearsIt) {
  OpenWeaponry(6, 6);
  int heard = 0;
  // Stays 0 until the event arrives, so the later check for 4 proves both the delivery and the
  // level carried.
  struct Spy {
    int* seen;
    void On(const core::EventData& d) { *seen = d.As<int>(); }
  } spy{&heard};
  core::EventManager::Add(core::EventNames::OnSelcetGun, core::EVENT(&spy, &Spy::On));
  // Two steps left lead from 6 over 5 to 4, which is below the record and not in use, so it can be
  // chosen.
  Click("LeftArrow");
  Click("LeftArrow");
  EXPECT_EQ(Weap()->CentredLevel(), 4);
  EXPECT_TRUE(Weap()->CanSelect());
  EXPECT_TRUE(Shown("SelectBtn"));
  Click("SelectBtn");
  EXPECT_EQ(Grid().curUseGunLevel(), 4);
  EXPECT_EQ(host->GetPrefs().GetInt("CurUseGunLevel"), 4);
  EXPECT_EQ(heard, 4);
  EXPECT_TRUE(Shown("UsingBtn"));
  EXPECT_FALSE(Weap()->CanSelect());
  // The listener points at an object on the stack, so it must be removed before the test returns.
  // The checks above are EXPECTs, which do not leave the function early.
  core::EventManager::Remove(core::EventNames::OnSelcetGun, core::EVENT(&spy, &Spy::On));
  Click("BackBtn");
  EXPECT_EQ(Find("GunIconBtn")->GetComponent<platform::widgets::Image>()->sprite, "Texture/GunIcon/gun4");
}

TEST_F(WeaponryTest, TheLastGunHasNoRightArrowAndTheArrowsStopAtTheEnds) {
  OpenWeaponry(60, 60);
  EXPECT_EQ(Weap()->CentredLevel(), 60);
  EXPECT_FALSE(Shown("RightArrow"));
  EXPECT_TRUE(Shown("LeftArrow"));
  // The arrow is hidden at level 60, so the call goes to the handler, which must hold the position
  // at the end.
  Weap()->OnClickRight();
  EXPECT_EQ(Weap()->CentredLevel(), 60);
}

}  // namespace
}  // namespace screens_test
