// The game's own screens announce every change the layout needs: while a returning player
// lets cells pay, drags a merge, opens the shop and scrolls it, and spins the wheel, the
// UI the layout pass leaves each frame is the one a walk of the whole UI gives.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "economy/game_manager.h"
#include "economy/lucky_wheel.h"
#include "platform/node.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "screens/main_ui.h"
#include "screens/shop_ui.h"
#include "screens/turntable_ui.h"
#include "support/returning_player.h"
#include "ui/ui_manager.h"

namespace {

using platform::Node;
using platform::Vector2;
using Corners = std::vector<std::pair<std::string, std::array<platform::Vector3, 4>>>;
namespace widgets = platform::widgets;

// Walks parent first and children in order, so an unchanged tree gives lists that line up index by
// index. A node without a laid-out rectangle is left out, but its children are still visited.
void Collect(const Node& node, Corners& out) {
  if (auto* rect = node.GetComponent<widgets::RectTransform>(); rect && rect->IsLaidOut())
    out.emplace_back(node.Name(), rect->WorldCorners());
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), out);
}

struct Play : testing_support::ReturningPlayer {
  // The first two levels are equal, so dragging the first cell onto the second gives a merge.
  Play() : ReturningPlayer({1, 1, 2, 2, 3, 4}, 6) {}
  widgets::UiLayout& Layout() { return host->GetEngine().Service<widgets::UiLayout>(); }
  Node& Root() { return *screens::MainUI::Instance()->GetNode().Root(); }
  Vector2 Centre(const char* name) {
    // Brings the layout up to date first, so that the centre is where the widget stands now and
    // the pointer hits it.
    Layout().Rebuild();
    Node* node = screens::MainUI::Instance()->GetNode().FindInDescendants(name);
    return node->GetComponent<widgets::RectTransform>()->ScreenCenter();
  }

  // Steps `frames` frames; after each, what the pass left must equal a whole walk.
  void StepAndCompare(int frames, const char* during) {
    for (int i = 0; i < frames; ++i) {
      Step(1);
      Corners passed, whole;
      std::vector<const widgets::Graphic*> drawn;
      Collect(Root(), passed);
      // Copied out before the rebuild below, which makes the draw list anew.
      for (const widgets::Graphic* g : Layout().DrawList()) drawn.push_back(g);
      // Marks everything as out of date, so that the rebuild walks the whole UI. It also leaves a
      // correct layout behind: a change that went unannounced shows up in the frame where it
      // happened and is not carried into the next.
      Layout().Invalidate();
      Layout().Rebuild();
      Collect(Root(), whole);
      // Equal sizes keep the index below in range for both lists. A failed ASSERT returns from
      // this helper only; the test itself goes on to its next stage.
      ASSERT_EQ(passed.size(), whole.size()) << during << ", frame " << i;
      for (std::size_t k = 0; k < passed.size(); ++k)
        ASSERT_EQ(passed[k], whole[k]) << during << ", frame " << i << ": " << passed[k].first;
      std::vector<const widgets::Graphic*> redrawn(Layout().DrawList().begin(), Layout().DrawList().end());
      // Empty slots may differ between the two lists without changing what is drawn; only the
      // order of the real graphics is compared.
      std::erase(drawn, nullptr);
      std::erase(redrawn, nullptr);
      ASSERT_EQ(drawn, redrawn) << during << ", frame " << i;
    }
  }
};

TEST(LayoutInPlay, EveryFrameOfPlayStandsWhereAWholeWalkPutsIt) {
  Play play;
  play.StepAndCompare(200, "cells paying");

  auto& pointer = play.host->GetEngine().Service<widgets::EventSystem>();
  const Vector2 from = play.Centre("Item1 (1)");
  const Vector2 to = play.Centre("Item1 (2)");
  pointer.PointerDown(from);
  play.StepAndCompare(1, "press");
  for (int i = 1; i <= 10; ++i) {
    // Moves a tenth of the way each frame, so i = 5 is halfway and i = 10 is exactly on the target
    // cell.
    pointer.PointerMove(from + (to - from) * (i / 10.0f));
    play.StepAndCompare(1, "drag");
  }
  pointer.PointerUp(to);
  play.StepAndCompare(60, "merge");

  ui::UIManager& screens = ui::UIManager::Instance();
  ASSERT_NE(screens.Open<screens::ShopUI>(), nullptr);
  play.StepAndCompare(30, "shop opening");
  const Vector2 list{540, 900};  // over the list of guns
  pointer.PointerDown(list);
  for (int i = 1; i <= 8; ++i) {
    // Steps of 40 end at 320, where the pointer is then released; the 60 frames after that cover
    // the list still gliding.
    pointer.PointerMove(list + Vector2{0, 40.0f * i});
    play.StepAndCompare(1, "shop scroll");
  }
  pointer.PointerUp(list + Vector2{0, 320});
  play.StepAndCompare(60, "shop scroll inertia");
  screens.Close<screens::ShopUI>();
  play.StepAndCompare(30, "shop closing");

  economy::GameManager& game = economy::GameManager::Instance();
  game.Cost(core::ItemType::diamon, economy::LuckyWheel::diamondCost, true);
  screens::TurntableUI* wheel = screens.Open<screens::TurntableUI>();
  ASSERT_NE(wheel, nullptr);
  wheel->OnBtnDiamondStartClick();
  // A wheel that had not started would leave a still screen, and the 120 frames below would
  // compare nothing that moves.
  ASSERT_TRUE(wheel->IsRotate());
  play.StepAndCompare(120, "wheel turning");
}

}  // namespace
