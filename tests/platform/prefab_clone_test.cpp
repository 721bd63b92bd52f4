// Clones of a layout node: every clone is what the layout says, whether its fields were read
// again or copied from the first clone's reading, and each clone is a tree of its own.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/component_registry.h"
#include "platform/node.h"
#include "platform/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_components.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::Node;
using Journal = std::vector<std::string>;
namespace widgets = platform::widgets;

// Shared by both names Counted is registered under, and reset by the fixture and before each
// counted case.
int reads = 0;  // Deserialize calls of Counted
// Points at the running fixture's journal and is null otherwise. Noted follows it without a check,
// so a Noted component may only wake inside a PrefabClone test.
Journal* noted = nullptr;

// A plain value read from the layout, counting its readings.
struct Counted : Component {
  int value = 0;
  void Deserialize(const nlohmann::json& fields) override {
    ++reads;
    // A layout without the field reads as 0, so a 7 found in a clone really came from the layout.
    value = fields.value("value", 0);
  }
};

// Copyable and journaling its hooks.
struct Noted : Component {
 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }

 private:
  // Entries look like "inner:Awake". They use the node's name at the time of the hook, so a clone
  // must be named before its components wake.
  void Note(const char* hook) { noted->push_back(GetNode().Name() + ":" + hook); }
};

std::shared_ptr<const nlohmann::json> Tree(const char* text) {
  return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
}

// std::to_string keeps six decimals, so a difference smaller than that does not show in a
// description.
std::string Str(platform::Vector2 v) { return std::to_string(v.x) + "," + std::to_string(v.y); }
std::string Str(platform::Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

class PrefabClone : public testing_support::EngineFixture {
 protected:
  // Counted goes in under two names, and only "Copied" is registered as copyable. The same class
  // can thus stand for both kinds, and only the name in the layout decides which one a test gets.
  PrefabClone() {
    widgets::RegisterUiComponents(engine->GetRegistry());
    engine->GetRegistry().Register<Counted>("Plain");
    engine->GetRegistry().RegisterCopyable<Counted>("Copied");
    engine->GetRegistry().RegisterCopyable<Noted>("Noted");
    reads = 0;
    noted = &journal;
  }
  // Runs before the base fixture is torn down, so noted is already null by then. Noted overrides
  // only Awake and OnEnable; a journaled hook that runs on destruction would follow the null
  // pointer.
  ~PrefabClone() override { noted = nullptr; }

  Node* Clone(const Node& original, Node* parent = nullptr) { return engine->GetPrefabs().Clone(original, parent); }
  Node* Make(const char* text) { return engine->GetPrefabs().Instantiate(Tree(text), nullptr, "Prefabs/Test"); }

  Journal journal;
};

// One row per kind of component. Only what describe prints is checked, so a new field of a kind
// must be added both to the layout and to describe. The edit made by change must show in describe,
// or the test fails.
struct KindCase {
  const char* name;
  const char* layout;  // a node "row" whose last component is the kind
  std::function<std::string(const Component&)> describe;
  std::function<void(Component&)> change;
};

template <class T>
const T& As(const Component& c) {
  // The reference cast throws std::bad_cast when the component is of another kind, so a wrong
  // layout fails loudly instead of comparing nonsense.
  return dynamic_cast<const T&>(c);
}
template <class T>
T& As(Component& c) {
  return dynamic_cast<T&>(c);
}

// Needs a node with at least one component, since the index is the count minus one.
Component& Last(const Node& n) { return *n.ComponentAt(n.ComponentCount() - 1); }

// Fields in the layouts should differ from their defaults: a copy that loses a field left at its
// default would describe itself just the same.
const KindCase kKinds[] = {
    {"RectTransform",
     R"({"name": "row", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
         "pivot": [0, 1], "sizeDelta": [300, 120], "anchoredPosition": [-175, 6]}]})",
     [](const Component& c) {
       const auto& r = As<widgets::RectTransform>(c);
       return Str(r.AnchorMin()) + "|" + Str(r.AnchorMax()) + "|" + Str(r.Pivot()) + "|" + Str(r.SizeDelta()) + "|" +
              Str(r.AnchoredPosition()) + "|" + Str(r.GetRect().Size());
     },
     [](Component& c) { As<widgets::RectTransform>(c).SetSizeDelta({1, 2}); }},
    {"Image",
     R"({"name": "row", "components": [{"type": "Image", "sprite": "Texture/UI/panel", "imageType": "Filled",
         "fillMethod": "Vertical", "fillOrigin": 1, "fillAmount": 0.25, "fillClockwise": false,
         "preserveAspect": true, "color": [0.5, 0.25, 1, 0.75], "raycastTarget": false}]})",
     [](const Component& c) {
       const auto& i = As<widgets::Image>(c);
       std::ostringstream out;
       out << i.sprite << "|" << int(i.type) << int(i.fillMethod) << i.fillOrigin << i.fillClockwise << i.preserveAspect
           << "|" << i.FillAmount() << "|" << Str(i.color) << i.raycastTarget;
       return out.str();
     },
     [](Component& c) { As<widgets::Image>(c).sprite = "Texture/UI/other"; }},
    {"Text",
     R"({"name": "row", "components": [{"type": "Text", "text": "a long label past any short string", "fontSize": 40,
         "font": "Fonts/Other", "alignment": "MiddleLeft", "color": [0.16, 0.13, 0.26]}]})",
     [](const Component& c) {
       const auto& t = As<widgets::Text>(c);
       return t.text + "|" + std::to_string(t.fontSize) + "|" + t.font + "|" + std::to_string(int(t.alignment)) + "|" +
              Str(t.color);
     },
     [](Component& c) { As<widgets::Text>(c).text = "changed"; }},
    {"RawImage",
     R"({"name": "row", "components": [{"type": "RawImage", "texture": "Texture/UI/panel", "uvMin": [0.25, 0.5],
         "uvSize": [0.5, 0.25]}]})",
     [](const Component& c) {
       const auto& r = As<widgets::RawImage>(c);
       return r.texture + "|" + std::to_string(r.uvRect.x) + "," + std::to_string(r.uvRect.y) + "," +
              std::to_string(r.uvRect.width) + "," + std::to_string(r.uvRect.height);
     },
     [](Component& c) { As<widgets::RawImage>(c).texture = "changed"; }},
    // The button tints the graphic on its own node: a copy must find its own, not the one
    // of the clone it was copied from.
    {"Button",
     R"({"name": "row", "components": [{"type": "Image"}, {"type": "Button", "interactable": false,
         "normalColor": [1, 0.5, 0.5], "pressedColor": [0.5, 1, 0.5], "disabledColor": [0.25, 0.25, 0.25, 0.5]}]})",
     [](const Component& c) {
       const auto& b = As<widgets::Button>(c);
       // Compares addresses, so a button copied along with a pointer to another clone's graphic
       // prints 0 here even if both graphics look alike.
       const bool ownGraphic = b.TargetGraphic() == b.GetNode().GetComponent<widgets::Graphic>();
       return std::to_string(b.Interactable()) + "|" + Str(b.normalColor) + Str(b.pressedColor) +
              Str(b.disabledColor) + "|own graphic " + std::to_string(ownGraphic) + "|tint " +
              Str(b.GetNode().GetComponent<widgets::Graphic>()->Tint());
     },
     [](Component& c) { As<widgets::Button>(c).SetInteractable(true); }},
};

TEST_F(PrefabClone, EveryCopyableKindClonesAsReadAndEachCloneIsItsOwn) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    // The template comes from the layout directly, and its description, taken before any change,
    // is the reference for all the clones.
    Node* templ = Make(k.layout);
    ASSERT_NE(templ, nullptr);
    Node* read = Clone(*templ);    // reads the layout
    Node* copied = Clone(*templ);  // copies that reading
    // Made before the change below, so it would show the change if clones shared any state.
    Node* later = Clone(*templ);
    ASSERT_TRUE(read && copied && later);
    const std::string asRead = k.describe(Last(*templ));
    EXPECT_EQ(k.describe(Last(*read)), asRead);
    EXPECT_EQ(k.describe(Last(*copied)), asRead);
    // The descriptions cover the component but not the node's own position, so that is compared
    // separately.
    EXPECT_EQ(copied->LocalPosition().x, read->LocalPosition().x);
    EXPECT_EQ(copied->LocalPosition().y, read->LocalPosition().y);
    // Changes one clone only. The clones made before and after it must both stay as the layout
    // says.
    k.change(Last(*copied));
    EXPECT_NE(k.describe(Last(*copied)), asRead) << "the change shows on the clone changed";
    EXPECT_EQ(k.describe(Last(*read)), asRead);
    EXPECT_EQ(k.describe(Last(*later)), asRead);
    // Cloned from the clone just changed, so copying its present fields would carry the change
    // over and fail here.
    EXPECT_EQ(k.describe(Last(*Clone(*copied))), asRead) << "a clone of a clone is the layout's too";
  }
}

// A tree with one component that cannot be copied is read again by every clone.
TEST_F(PrefabClone, TheLayoutIsReadOnceOnlyWhenEveryComponentOfTheTreeCopies) {
  struct Case {
    const char* name;
    const char* layout;
    int readsAfterThreeClones;  // the template's own reading included
  };
  // In each sum the template's reading comes first. Two copyable components cost 2 for the
  // template and 2 for the first clone, then nothing, so 4. A single plain one costs 1 + 3. In the
  // mixed tree the plain child makes the copyable root be read again too: 2 + 2 * 3 = 8.
  const Case cases[] = {
      {"copyable", R"({"name": "a", "components": [{"type": "Copied", "value": 7}],
                       "children": [{"name": "b", "components": [{"type": "Copied", "value": 7}]}]})",
       2 + 2},
      {"not copyable", R"({"name": "a", "components": [{"type": "Plain", "value": 7}]})", 1 + 3},
      {"mixed", R"({"name": "a", "components": [{"type": "Copied", "value": 7}],
                    "children": [{"name": "b", "components": [{"type": "Plain", "value": 7}]}]})",
       2 + 2 * 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case counted; the template made next is part of this case's total.
    reads = 0;
    Node* templ = Make(c.layout);
    for (int i = 0; i < 3; ++i) {
      Node* copy = Clone(*templ);
      ASSERT_NE(copy, nullptr);
      // Holds for clones that never called Deserialize too, so saving a reading may not cost the
      // value.
      EXPECT_EQ(copy->GetComponent<Counted>()->value, 7);
    }
    EXPECT_EQ(reads, c.readsAfterThreeClones);
  }
}

TEST_F(PrefabClone, AClonedTreeIsTheLayoutsNotTheTemplatesStateNow) {
  Node* parent = Node::Create("list");
  // Unlike the default and unlike the other parent's layer, so an inherited layer can be told from
  // one left over.
  parent->layer = 5;
  Node* templ = engine->GetPrefabs().Instantiate(Tree(R"({"name": "row", "tag": "Row", "position": [3, 4, 0],
      "scale": [2, 2, 1], "rotation": [0, 0, 90], "components": [{"type": "Text", "text": "as laid out"}],
      "children": [{"name": "label", "layer": 7, "components": [{"type": "Text", "text": "x"}]},
                   {"name": "badge", "active": false}]})"),
                                                 parent, "Prefabs/Test");
  ASSERT_NE(templ, nullptr);
  // From here on the template departs from its layout in name, position, text and activity, and a
  // clone must show none of it.
  templ->SetName("renamed");
  templ->SetLocalPosition({9, 9, 9});
  templ->GetComponent<widgets::Text>()->text = "changed at run time";
  templ->Child(1)->SetActive(true);
  templ->SetActive(false);
  Node* other = Node::Create("other");
  other->layer = 3;
  // The first clone is read under one parent, and the next is made under another with layer 3. A
  // copy that kept the layer of the first reading would have 5 there. Going back to the first
  // parent checks the opposite direction.
  for (Node* under : {parent, other, parent}) {
    Node* copy = Clone(*templ, under);
    ASSERT_NE(copy, nullptr);
    SCOPED_TRACE(under->Name());
    EXPECT_EQ(copy->Parent(), under);
    EXPECT_EQ(copy->Name(), "row");
    EXPECT_EQ(copy->tag, "Row");
    EXPECT_EQ(copy->layer, under->layer) << "a root without a layer takes its parent's";
    EXPECT_EQ(copy->Child(0)->layer, 7);
    // The badge gives no layer and ends up with the one its root inherited, while the label keeps
    // the 7 written in the layout.
    EXPECT_EQ(copy->Child(1)->layer, under->layer);
    // The layout does not say the row is inactive, so the copy is active although the template was
    // switched off.
    EXPECT_TRUE(copy->ActiveSelf());
    // The badge is the opposite case: switched on in the template, inactive in the layout.
    EXPECT_FALSE(copy->Child(1)->ActiveSelf());
    EXPECT_FLOAT_EQ(copy->LocalPosition().x, 3);
    EXPECT_FLOAT_EQ(copy->LocalScale().x, 2);
    EXPECT_NEAR(copy->LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(copy->GetComponent<widgets::Text>()->text, "as laid out");
    EXPECT_EQ(copy->sourceFile, "Prefabs/Test");
    EXPECT_EQ(copy->sourceTree, templ->sourceTree);
  }
}

// Children wake before their parents, parents are enabled first, and an inactive child
// wakes but stays disabled, for a copied clone as for a read one.
TEST_F(PrefabClone, ACopiedCloneWakesAndEnablesAsAReadOneDoes) {
  Node* templ = Make(R"({"name": "outer", "components": [{"type": "Noted"}],
      "children": [{"name": "inner", "components": [{"type": "Noted"}]},
                   {"name": "hidden", "active": false, "components": [{"type": "Noted"}]}]})");
  ASSERT_NE(templ, nullptr);
  // The journal is compared whole, so order, repeats and missing hooks all count. There is no
  // "hidden:OnEnable", because that child is inactive.
  const Journal expected{"inner:Awake", "hidden:Awake", "outer:Awake", "outer:OnEnable", "inner:OnEnable"};
  EXPECT_EQ(journal, expected);
  // Three rounds, so that the first clone and the later ones, which may be copied, face the same
  // expectation.
  for (int i = 0; i < 3; ++i) {
    // Without this the hooks of the template and of earlier clones would still be in the journal.
    journal.clear();
    Clone(*templ);
    EXPECT_EQ(journal, expected) << "clone " << i;
  }
}

}  // namespace
