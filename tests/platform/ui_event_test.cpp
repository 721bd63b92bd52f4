// Pointer events: which node gets them, and in which order.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/register_ui_components.h"
#include "platform/ui/screen_point.h"
#include "ui_tree.h"

namespace {

using namespace ui_test;
using Events = std::vector<std::string>;

// Writes "Node:Event" for every press, release, click, enter and exit it receives.
class EventRecorder : public platform::Component,
                 public widgets::IPointerDownHandler,
                 public widgets::IPointerUpHandler,
                 public widgets::IPointerClickHandler,
                 public widgets::IPointerEnterHandler,
                 public widgets::IPointerExitHandler {
 public:
  explicit EventRecorder(Events& out) : out_(out) {}
  void OnPointerDown(widgets::PointerEventData&) override { Note("Down"); }
  void OnPointerUp(widgets::PointerEventData&) override { Note("Up"); }
  void OnPointerClick(widgets::PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(widgets::PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(widgets::PointerEventData&) override { Note("Exit"); }

 protected:
  // Shared with DragRecorder, so presses and drags land in one list and their relative order can
  // be compared.
  void Note(const char* what) { out_.push_back(GetNode().Name() + ":" + what); }
  Events& out_;
};

// Also drags, and notes the press position and delta of each drag.
class DragRecorder final : public EventRecorder,
                           public widgets::IBeginDragHandler,
                           public widgets::IDragHandler,
                           public widgets::IEndDragHandler {
 public:
  using EventRecorder::EventRecorder;
  void OnBeginDrag(widgets::PointerEventData&) override { Note("BeginDrag"); }
  // Copies the values out for the test to read after the frame. Each drag overwrites the last, so
  // only the final one of a gesture remains.
  void OnDrag(widgets::PointerEventData& e) override {
    Note("Drag");
    lastDelta = e.delta;
    pressPosition = e.pressPosition;
  }
  void OnEndDrag(widgets::PointerEventData&) override { Note("EndDrag"); }
  Vector2 lastDelta, pressPosition;
};

// Writes a bare "Update" into the same list as the pointer events, so its position shows whether
// input came before or after the frame's Update.
class UpdateNoter final : public platform::Component {
 public:
  explicit UpdateNoter(Events& out) : out_(out) {}

 protected:
  void Update() override { out_.push_back("Update"); }

 private:
  Events& out_;
};

class PointerEvents : public UiFixture {
 protected:
  PointerEvents() {
    canvas = MakeCanvas();
    // A below, B above it, overlapping in x 200..300.
    a = MakeImage("A", canvas, {0, 0}, {300, 300});
    // B spans x 200..500 and A 0..300, both over y 0..300. So x 250 hits both, 100 only A, 450
    // only B, and (900, 900) neither. B is on top because it is the later sibling.
    b = MakeImage("B", canvas, {200, 0}, {300, 300});
  }
  widgets::EventSystem& Input() { return engine->Service<widgets::EventSystem>(); }
  // Queues press and release together, so a single frame delivers the whole gesture, including the
  // Exit that follows once the pointer is up.
  void Tap(Vector2 p) {
    Input().PointerDown(p);
    Input().PointerUp(p);
    Step();
  }

  Events events;
  Node* canvas;
  Node* a;
  Node* b;
};

TEST_F(PointerEvents, TheTopmostTargetTakesTheTap) {
  a->AddComponent<EventRecorder>(events);
  b->AddComponent<EventRecorder>(events);
  Tap({250, 150});
  EXPECT_EQ(events, (Events{"B:Enter", "B:Down", "B:Up", "B:Click", "B:Exit"}));
}

TEST_F(PointerEvents, ATargetWithRaycastOffLetsThePressThrough) {
  a->AddComponent<EventRecorder>(events);
  b->AddComponent<EventRecorder>(events);
  b->GetComponent<widgets::Image>()->raycastTarget = false;
  Tap({250, 150});
  EXPECT_EQ(events, (Events{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(PointerEvents, InactiveNodesDisabledGraphicsAndMovedSiblingsChangeTheTarget) {
  a->AddComponent<EventRecorder>(events);
  b->AddComponent<EventRecorder>(events);
  struct Case {
    const char* what;
    void (*change)(Node* a, Node* b);
    const char* target;
  };
  // The last case changes nothing and expects B again, which also proves that the undo steps
  // restored the tree after the earlier cases.
  const Case cases[] = {
      {"B inactive", [](Node*, Node* b) { b->SetActive(false); }, "A"},
      {"B's image disabled", [](Node*, Node* b) { b->GetComponent<widgets::Image>()->SetEnabled(false); }, "A"},
      {"A moved above B", [](Node* a, Node*) { a->SetAsLastSibling(); }, "A"},
      {"all as built", [](Node*, Node*) {}, "B"},
  };
  for (const Case& c : cases) {
    c.change(a, b);
    // Clears after the change, so anything the change itself may send is not mistaken for part of
    // the tap.
    events.clear();
    Tap({250, 150});
    ASSERT_FALSE(events.empty()) << c.what;
    // Enter comes first, at index 0, so index 1 names the node that took the press.
    EXPECT_EQ(events[1], std::string(c.target) + ":Down") << c.what;
    // Undo.
    b->SetActive(true);
    b->GetComponent<widgets::Image>()->SetEnabled(true);
    b->SetAsLastSibling();
  }
}

TEST_F(PointerEvents, APressOnAChildWithoutHandlersBubblesToTheFirstAncestorWithOne) {
  a->AddComponent<EventRecorder>(events);
  // The icon covers 10..60 on both axes, so the tap at (30, 30) hits its image first. It has no
  // handler, and the events go to A as if A had been hit.
  MakeImage("Icon", a, {10, 10}, {50, 50});
  Tap({30, 30});
  EXPECT_EQ(events, (Events{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(PointerEvents, ReleasingElsewhereSendsUpToThePressedTargetButNoClick) {
  struct Case {
    const char* what;
    Vector2 release;
    Events expected;
  };
  // No move is sent between press and release, so the release position itself updates the hover.
  // In the second case A is left and B entered before A gets its Up, and B gets neither Up nor
  // Click.
  const Case cases[] = {
      {"on the pressed target", {100, 100}, {"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}},
      {"on another target", {450, 100}, {"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}},
      {"over nothing", {900, 900}, {"A:Enter", "A:Down", "A:Exit", "A:Up"}},
  };
  a->AddComponent<EventRecorder>(events);
  b->AddComponent<EventRecorder>(events);
  for (const Case& c : cases) {
    events.clear();
    Input().PointerDown({100, 100});
    Input().PointerUp(c.release);
    Step();
    EXPECT_EQ(events, c.expected) << c.what;
  }
}

TEST_F(PointerEvents, MovingAcrossTwoTargetsEntersAndExitsEach) {
  a->AddComponent<EventRecorder>(events);
  b->AddComponent<EventRecorder>(events);
  Input().PointerDown({50, 100});
  Input().PointerMove({150, 100});  // still on A only
  Input().PointerMove({400, 100});  // B
  Input().PointerMove({900, 900});  // nothing
  Input().PointerMove({100, 100});  // A again
  Input().PointerUp({100, 100});
  Step();
  // All the moves are queued in one frame, yet each crossing is reported, so moves are not merged
  // into the last position. The click survives the trip because the release is back on the pressed
  // target and nothing here handles drags.
  EXPECT_EQ(events,
            (Events{"A:Enter", "A:Down", "A:Exit", "B:Enter", "B:Exit", "A:Enter", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(PointerEvents, APointerMovingWithoutAPressEntersNothing) {
  a->AddComponent<EventRecorder>(events);
  Input().PointerMove({100, 100});
  Input().PointerMove({120, 100});
  Step();
  EXPECT_TRUE(events.empty());
}

// The threshold is inclusive: 9.9 stays a plain tap, while exactly 10 starts a drag.
TEST_F(PointerEvents, ADragBeginsOnlyPastTheThresholdAndKeepsItsPressedTarget) {
  struct Case {
    float distance;
    bool drags;
  };
  auto* drag = a->AddComponent<DragRecorder>(events);
  for (Case c : {Case{5, false}, Case{9.9f, false}, Case{10, true}, Case{60, true}}) {
    events.clear();
    Input().PointerDown({100, 100});
    Input().PointerMove({100 + c.distance, 100});
    Input().PointerUp({100 + c.distance, 100});
    Step();
    Events expected = {"A:Enter", "A:Down"};
    // The move that crosses the threshold sends both BeginDrag and the first Drag.
    if (c.drags) expected.insert(expected.end(), {"A:BeginDrag", "A:Drag"});
    // The same node handles press and drag, so releasing on it still clicks.
    expected.insert(expected.end(), {"A:Up", "A:Click"});
    if (c.drags) expected.push_back("A:EndDrag");
    expected.push_back("A:Exit");
    EXPECT_EQ(events, expected) << c.distance;
    if (c.drags) {
      // With a single move per gesture, the delta is the whole distance from the press: pressing
      // at x 100 and moving to 160 gives (60, 0).
      EXPECT_EQ(drag->lastDelta, Vector2(c.distance, 0));
      EXPECT_EQ(drag->pressPosition, Vector2(100, 100));
    }
  }
}

TEST_F(PointerEvents, ADragHandledByAnAncestorCancelsTheClickOfThePressedChild) {
  auto* list = a->AddComponent<DragRecorder>(events);
  (void)list;
  // Item covers y 0..100 of A. The longer drag ends at y 50 + 40 = 90, still on Item, so its
  // missing click comes from the drag and not from where the pointer was released.
  Node* item = MakeImage("Item", a, {0, 0}, {300, 100});
  item->AddComponent<EventRecorder>(events);
  struct Case {
    float distance;
    Events expected;
  };
  // Enter reaches the child first and then its ancestor, and Exit follows the same order. At 40
  // the child gets its Up as soon as A begins the drag, before A's first Drag, and no second Up at
  // the release.
  const Case cases[] = {
      {5, {"Item:Enter", "A:Enter", "Item:Down", "Item:Up", "Item:Click", "Item:Exit", "A:Exit"}},
      {40,
       {"Item:Enter", "A:Enter", "Item:Down", "A:BeginDrag", "Item:Up", "A:Drag", "A:EndDrag", "Item:Exit", "A:Exit"}},
  };
  for (const Case& c : cases) {
    events.clear();
    Input().PointerDown({100, 50});
    Input().PointerMove({100, 50 + c.distance});
    Input().PointerUp({100, 50 + c.distance});
    Step();
    EXPECT_EQ(events, c.expected) << c.distance;
  }
}

TEST_F(PointerEvents, InputIsHandledBeforeUpdateInTheNextFrame) {
  a->AddComponent<EventRecorder>(events);
  Node::Create("Ticker")->AddComponent<UpdateNoter>(events);
  // Runs one frame first and throws away its entries, so the final comparison covers just the
  // frame that handles the press.
  Step();
  events.clear();
  Input().PointerDown({100, 100});
  EXPECT_TRUE(events.empty()) << "queued until the frame runs";
  Step();
  EXPECT_EQ(events, (Events{"A:Enter", "A:Down", "Update"}));
}

TEST_F(PointerEvents, AHandlerThatThrowsIsLoggedAndTheGestureGoesOn) {
  class Thrower final : public platform::Component, public widgets::IPointerDownHandler {
   public:
    void OnPointerDown(widgets::PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  // Thrower and the recorder sit on the same node and both handle the press. A:Down in the result
  // shows that the exception did not keep the recorder from its call, and the Up and Click show
  // that the press itself was kept.
  a->AddComponent<Thrower>();
  a->AddComponent<EventRecorder>(events);
  Tap({100, 100});
  EXPECT_EQ(events, (Events{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "boom"));
}

// Uses the plain UI fixture, since the layout below brings its own canvas and needs no A or B.
class ButtonClicks : public UiFixture {};

TEST_F(ButtonClicks, AButtonFromALayoutRunsItsListenersWhenClickedAndInteractable) {
  // The layout names its components by type string, so the UI types are registered before the tree
  // is instantiated.
  platform::widgets::RegisterUiComponents(engine->GetRegistry());
  auto tree = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
    "name": "Root", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [{"name": "OkBtn",
      "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                      "sizeDelta": [300, 120], "anchoredPosition": [0, 200]},
                     {"type": "Image", "sprite": "Texture/ok", "color": [1, 1, 1, 1]},
                     {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1]}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                      "sizeDelta": [0, 0]},
                                                     {"type": "Text", "text": "OK"}]}]}]})"));
  Node* root = engine->GetPrefabs().Instantiate(tree, nullptr, "test");
  ASSERT_NE(root, nullptr);
  Node* okNode = root->Find("OkBtn");
  auto* button = okNode->GetComponent<widgets::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto centre = widgets::ScreenCenterOf(*okNode);
  ASSERT_TRUE(centre);
  // The button is anchored at the middle of the bottom edge with its pivot there too. Its centre
  // is therefore at half the canvas width, 540, and at y 200 + 120 / 2 = 260.
  EXPECT_NEAR(centre->x, 540, 1e-3);
  EXPECT_NEAR(centre->y, 260, 1e-3);

  auto& input = engine->Service<widgets::EventSystem>();
  input.PointerDown(*centre);  // lands on the label, which bubbles up to the button
  // Press and release go into separate frames here so that the pressed colour can be observed
  // between them.
  Step();
  EXPECT_EQ(okNode->GetComponent<widgets::Image>()->DrawColor(), (platform::Color{0.5f, 0.5f, 0.5f, 1}))
      << "pressed tint";
  input.PointerUp(*centre);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(okNode->GetComponent<widgets::Image>()->DrawColor(), platform::Color::White());

  // From here the same gesture must leave the count at 1, and the image must take the disabled
  // colour instead of returning to white.
  button->SetInteractable(false);
  input.PointerDown(*centre);
  input.PointerUp(*centre);
  Step();
  EXPECT_EQ(clicks, 1) << "not interactable";
  EXPECT_EQ(okNode->GetComponent<widgets::Image>()->DrawColor(), button->disabledColor);
}

}  // namespace
