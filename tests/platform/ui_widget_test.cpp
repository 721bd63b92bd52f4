// Slider values and the input field's editing rules.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_tree.h"

namespace {

using namespace ui_test;

class Widgets : public UiFixture {
 protected:
  // Built once the base fixture is complete and before the InputFields constructor runs, which
  // hangs its field on this canvas.
  Node* canvas = MakeCanvas();
};

// A new slider runs from 0 to 1. Four values are set but three reported: -1 is clamped to 0, so
// setting 0 afterwards changes nothing.
TEST_F(Widgets, ASliderClampsRoundsAndReportsOnlyChanges) {
  Node* node = MakeImage("Slider1", canvas, {100, 100}, {400, 40});
  auto* slider = node->AddComponent<widgets::Slider>();
  std::vector<float> reported;
  slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
  struct Case {
    float set, value;
  };
  for (Case c : {Case{0.25f, 0.25f}, Case{2, 1}, Case{-1, 0}, Case{0, 0}}) {
    slider->SetValue(c.set);
    EXPECT_EQ(slider->Value(), c.value) << c.set;
  }
  EXPECT_EQ(reported, (std::vector<float>{0.25f, 1, 0}));
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  // Whole numbers round to the nearest, so 3.6 becomes 4 where cutting off the fraction would give
  // 3.
  slider->SetValue(3.6f);
  EXPECT_EQ(slider->Value(), 4);
}

// The slider covers x 100 to 500, so a pointer at 200 means (200 - 100) / 400 = 0.25. Reversed in
// the middle of the drag, 450 means 1 - 0.875 = 0.125.
TEST_F(Widgets, PressingASliderSetsTheValueFromThePointer) {
  Node* node = MakeImage("Slider1", canvas, {100, 100}, {400, 40});
  auto* slider = node->AddComponent<widgets::Slider>();
  auto& input = engine->Service<widgets::EventSystem>();
  input.PointerDown({200, 120});
  Step();
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-5);
  input.PointerMove({400, 120});
  Step();
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-5);
  slider->direction = widgets::Slider::Direction::RightToLeft;
  input.PointerMove({450, 120});
  Step();
  EXPECT_NEAR(slider->Value(), 0.125f, 1e-5);
}

class InputFields : public Widgets {
 protected:
  InputFields() {
    Node* node = MakeImage("Email", canvas, {100, 100}, {600, 80});
    // The label covers the whole field, so it is no raycast target: taps are meant for the field
    // beneath it.
    Node* label = MakeImage("Label", node, {0, 0}, {600, 80}, false);
    label->AddComponent<widgets::Text>();
    Node* hint = Node::Create("Hint", node);
    hint->AddComponent<widgets::RectTransform>();
    // The field refers to its label and placeholder by child name, so both nodes are made before
    // Deserialize.
    nlohmann::json fields = {{"textComponent", "Label"}, {"placeholder", "Hint"}, {"characterLimit", 5}};
    field = node->AddComponent<widgets::InputField>();
    field->Deserialize(fields);
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
  }
  // The listeners write to this fixture, so the engine (whose teardown ends the edit)
  // goes first.
  ~InputFields() override { engine.reset(); }
  // (200, 140) lies inside the field, which spans x 100 to 700 and y 100 to 180. Focus is checked
  // only after the Step.
  void TapField() {
    auto& input = engine->Service<widgets::EventSystem>();
    input.PointerDown({200, 140});
    input.PointerUp({200, 140});
    Step();
  }

  widgets::InputField* field;
  // These vectors are destroyed before the base fixture's members, so an edit ended during the
  // base's own teardown would write to dead vectors.
  std::vector<std::string> changes, ends;
};

// The limit of 5 counts characters, not bytes: "héllo" takes six bytes and still fits, and the
// rest is dropped. The refused "abc" leaves no entry in changes, the insertion leaves one, and
// each Backspace adds one more.
TEST_F(InputFields, TypingNeedsFocusAndKeepsToTheCharacterLimit) {
  EXPECT_FALSE(field->InsertText("abc")) << "not focused yet";
  TapField();
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(field->InsertText("h\xC3\xA9llo world\n"));  // "héllo world": é is one character
  EXPECT_EQ(field->GetText(), "h\xC3\xA9llo");
  EXPECT_TRUE(field->Backspace());
  EXPECT_TRUE(field->Backspace());
  EXPECT_TRUE(field->Backspace());
  EXPECT_TRUE(field->Backspace());
  EXPECT_EQ(field->GetText(), "h") << "the two-byte character went whole";
  EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9ll", "h\xC3\xA9l", "h\xC3\xA9", "h"}));
}

// Losing focus keeps the text, so the second edit, ended by a press outside the field, reports
// "ab" again. Each way of ending must add exactly one entry.
TEST_F(InputFields, SubmitOrAPressElsewhereEndsTheEditOnce) {
  TapField();
  field->InsertText("ab");
  field->Submit();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
  TapField();
  auto& input = engine->Service<widgets::EventSystem>();
  input.PointerDown({900, 1500});
  input.PointerUp({900, 1500});
  Step();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"ab", "ab"}));
}

// SetText works without focus, unlike InsertText, and updates label and placeholder at once, with
// no frame in between.
TEST_F(InputFields, TheTextShowsInItsLabelAndThePlaceholderOnlyWhileEmpty) {
  Node* hint = canvas->Find("Email/Hint");
  EXPECT_TRUE(hint->ActiveSelf());
  field->SetText("x");
  EXPECT_EQ(canvas->Find("Email/Label")->GetComponent<widgets::Text>()->text, "x");
  EXPECT_FALSE(hint->ActiveSelf());
  field->SetText("");
  EXPECT_TRUE(hint->ActiveSelf());
}

}  // namespace
