/*
 * Fixes the order in which nodes and components get their hooks, from creation through frames to
 * destruction. Recorder components write a line such as "a:Awake" into the fixture's journal, and
 * each test compares the lines gathered since the last Take with the expected order. Step runs
 * whole frames, so hooks seen before a Step ran inside the call that caused them. Further tests
 * cover prefab trees, transforms under a parent, which classes get per-frame hooks, and hooks that
 * destroy or deactivate nodes still waiting for their turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <type_traits>

#include "platform/node.h"
#include "platform/prefab.h"
#include "recorder.h"
#include "support/engine_fixture.h"

using platform::Handle;
using platform::Node;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Lifecycle : public testing_support::EngineFixture {
 protected:
  Journal journal;
  // Hands over what was recorded and leaves the journal empty. The swap keeps the journal itself
  // in place, so recorders that were given it go on writing to the same object.
  Journal Take() {
    Journal out;
    out.swap(journal);
    return out;
  }
};

TEST_F(Lifecycle, ComponentOnActiveNodeAwakesEnablesThenStartsBeforeItsFirstUpdate) {
  Node* n = Node::Create("a");
  n->AddComponent<Recorder>(journal);
  // Both hooks run inside AddComponent, before any frame; Start waits for the next one.
  EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, ComponentOnInactiveNodeAwakesButStartsOnlyAfterActivation) {
  Node* n = Node::Create("a");
  n->SetActive(false);
  n->AddComponent<Recorder>(journal);
  Step(3);
  // Three frames pass without a Start or an Update, since the node is inactive.
  EXPECT_EQ(Take(), (Journal{"a:Awake"}));
  n->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"a:OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, ActivatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  Node* late = Node::Create("late");
  late->SetActive(false);
  late->AddComponent<Recorder>(journal);
  Node* trigger = Node::Create("trigger");
  auto* r = trigger->AddComponent<Recorder>(journal);
  r->onUpdate = [late] { late->SetActive(true); };
  Step();
  // The enabling runs at once, in the middle of the trigger's Update, but the late node has not
  // started and so gets no LateUpdate in this frame either.
  EXPECT_EQ(Take(), (Journal{"late:Awake", "trigger:Awake", "trigger:OnEnable", "trigger:Start", "trigger:Update",
                             "late:OnEnable", "trigger:LateUpdate"}));
  r->onUpdate = nullptr;
  Step();
  // The late node's Start comes ahead of all updates of the frame, even that of the trigger, which
  // was created after it.
  EXPECT_EQ(Take(), (Journal{"late:Start", "trigger:Update", "late:Update", "trigger:LateUpdate", "late:LateUpdate"}));
}

TEST_F(Lifecycle, DeactivationCascadesParentFirstAndReactivationDoesNotRestart) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  Node* off = Node::Create("off", parent);
  off->SetActive(false);
  parent->AddComponent<Recorder>(journal);
  child->AddComponent<Recorder>(journal);
  off->AddComponent<Recorder>(journal);
  Step();
  Take();
  parent->SetActive(false);
  // The node switched off by itself stays silent, because its effective state does not change with
  // the parent's.
  EXPECT_EQ(Take(), (Journal{"parent:OnDisable", "child:OnDisable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"parent:OnEnable", "child:OnEnable"}));
  Step();
  // There is no second Start: the components had started before they were deactivated.
  EXPECT_EQ(Take(), (Journal{"parent:Update", "child:Update", "parent:LateUpdate", "child:LateUpdate"}));
}

TEST_F(Lifecycle, ASubtreeInactiveByItselfSleepsThroughItsParentsChangesAndWakesWithItsOwn) {
  Node* parent = Node::Create("parent");
  Node* off = Node::Create("off", parent);
  Node* below = Node::Create("below", off);
  off->SetActive(false);
  off->AddComponent<Recorder>(journal);
  below->AddComponent<Recorder>(journal);
  Take();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), Journal{});
  // The node below was never switched off itself, so it becomes active along with the one above
  // it.
  off->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"off:OnEnable", "below:OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"off:OnDisable", "below:OnDisable"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
  Node* n = Node::Create("a");
  auto* r = n->AddComponent<Recorder>(journal);
  Handle<Node> handle(n);
  Step();
  Take();
  // Destroying a node from its own Update only marks it. Its LateUpdate still runs in the same
  // frame, and OnDisable and OnDestroy follow at the end. After that Step the raw pointers n and r
  // dangle, and only the handle may be asked.
  r->onUpdate = [n] { Node::Destroy(n); };
  Step();
  EXPECT_EQ(Take(), (Journal{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_TRUE(handle == nullptr);
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenFirstAndNullsEveryHandle) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  Node* grandchild = Node::Create("grandchild", child);
  parent->AddComponent<Recorder>(journal);
  child->AddComponent<Recorder>(journal);
  Handle<Recorder> deep(grandchild->AddComponent<Recorder>(journal));
  Handle<Node> childHandle(child);
  Step();
  Take();
  Node::Destroy(parent);
  EXPECT_TRUE(Take().empty()) << "nothing happens before the end of the frame";
  EXPECT_FALSE(childHandle == nullptr);
  Step();
  // The marked tree lives through one more full frame. Then OnDisable runs from the parent down
  // and OnDestroy from the deepest node up, so a parent still exists while its children are being
  // destroyed.
  EXPECT_EQ(Take(), (Journal{"parent:Update", "child:Update", "grandchild:Update", "parent:LateUpdate",
                             "child:LateUpdate", "grandchild:LateUpdate", "parent:OnDisable", "child:OnDisable",
                             "grandchild:OnDisable", "grandchild:OnDestroy", "child:OnDestroy", "parent:OnDestroy"}));
  EXPECT_TRUE(childHandle == nullptr);
  EXPECT_TRUE(deep == nullptr);
  EXPECT_EQ(engine->GetScenes().ActiveScene().RootCount(), 0u);
}

TEST_F(Lifecycle, DisablingAComponentSkipsItsUpdatesAndReenablingResumesThem) {
  Node* n = Node::Create("a");
  auto* r = n->AddComponent<Recorder>(journal);
  Step();
  Take();
  r->SetEnabled(false);
  Step();
  // OnDisable comes from SetEnabled itself; the frame after it adds nothing.
  EXPECT_EQ(Take(), (Journal{"a:OnDisable"}));
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Journal{"a:OnEnable", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, AFailingUpdateIsLoggedWithTheNodeNameAndTheFrameGoesOn) {
  Node* bad = Node::Create("Faulty");
  auto* r = bad->AddComponent<Recorder>(journal);
  r->onUpdate = [] { throw std::runtime_error("boom"); };
  Node::Create("good")->AddComponent<Recorder>(journal);
  Step();
  Journal j = Take();
  // The exception ends neither the frame nor the faulty component's own turn: the other node still
  // updates, and the faulty one still gets its LateUpdate.
  EXPECT_NE(std::find(j.begin(), j.end(), "good:Update"), j.end());
  EXPECT_NE(std::find(j.begin(), j.end(), "Faulty:LateUpdate"), j.end());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Faulty: Update failed: boom"));
}

// Remembers whether the child node could already be found when Awake ran, which shows that the
// tree is built before the first hook.
struct FindsChildOnAwake : platform::Component {
  bool sawChild = false;
  void Awake() override { sawChild = GetNode().Find("inner") != nullptr; }
};

TEST_F(Lifecycle, PrefabTreeExistsBeforeAnyAwakeAndChildrenAwakeFirst) {
  engine->GetRegistry().Register("FindsChild",
                                 [](Node& n) -> platform::Component* { return n.AddComponent<FindsChildOnAwake>(); });
  engine->GetRegistry().Register("Recorder",
                                 [this](Node& n) -> platform::Component* { return n.AddComponent<Recorder>(journal); });
  auto tree = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
    "name": "outer", "components": [{"type": "FindsChild"}, {"type": "Recorder"}, {"type": "Missing"}],
    "children": [{"name": "inner", "components": [{"type": "Recorder"}]},
                 {"name": "hidden", "active": false, "components": [{"type": "Recorder"}]}]})"));
  Node* outer = engine->GetPrefabs().Instantiate(tree, nullptr, "Prefabs/Test");
  ASSERT_NE(outer, nullptr);
  EXPECT_TRUE(outer->GetComponent<FindsChildOnAwake>()->sawChild);
  // Awake goes through the children in order and then the parent, and reaches the inactive node
  // too. OnEnable then goes from the parent down and skips that node.
  EXPECT_EQ(Take(), (Journal{"inner:Awake", "hidden:Awake", "outer:Awake", "outer:OnEnable", "inner:OnEnable"}));
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Warning, "layout Prefabs/Test: node outer: unknown component type 'Missing'"));
  Node* copy = engine->GetPrefabs().Clone(*outer->Find("inner"), outer);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "inner");
  EXPECT_EQ(Take(), (Journal{"inner:Awake", "inner:OnEnable"}));
}

TEST(Transform, WorldPositionFollowsParentRotationAndScale) {
  // Uses no fixture, so it makes its own engine. The directory is declared first and is therefore
  // destroyed after the engine that was given its path.
  testing_support::TempDir dir;
  auto engine = testing_support::MakeTestEngine(dir.Path());
  Node* parent = Node::Create("p");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Node* child = Node::Create("c", parent);
  child->SetLocalPosition({0, 0, 1});
  // The child's offset (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees about y to (2, 0,
  // 0) and moved by 10 along x, which gives (12, 0, 0).
  platform::Vector3 world = child->Position();
  EXPECT_NEAR(world.x, 12, 1e-4);
  EXPECT_NEAR(world.z, 0, 1e-4);
  child->SetPosition({10, 5, 0});
  // The world height of 5 is divided by the parent's scale of 2; the turn about y leaves it alone.
  EXPECT_NEAR(child->LocalPosition().y, 2.5, 1e-4);
  // Detaching keeps the world placement, so the parent's scale of 2 moves into the child's own
  // local scale.
  child->SetParent(nullptr);
  EXPECT_NEAR(child->Position().y, 5, 1e-4);
  EXPECT_NEAR(child->LocalScale().x, 2, 1e-4);
  platform::Vector3 e = platform::Quaternion::Euler(30, 45, 10).EulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
}

// Components with no per-frame hook of their own stay off the update list; every class
// that has one, itself or from a base class, keeps getting it called.
struct OnlyUpdate : platform::Component {
  // Set only after AddComponent has returned, so a hook that runs inside that call, such as Awake
  // or OnEnable, must not use it.
  int* calls = nullptr;
  void Update() override { ++*calls; }
};
struct OnlyLateUpdate : platform::Component {
  int* calls = nullptr;
  void LateUpdate() override { ++*calls; }
};
// Overrides no per-frame hook itself, so it is updated only if the hooks of its base class are
// recognised as well.
struct InheritsUpdate : OnlyUpdate {
  void Start() override {}
};
struct NoFrameHooks : platform::Component {
  int* calls = nullptr;
  void Start() override { ++*calls; }
};

TEST_F(Lifecycle, FrameHooksReachEveryClassThatHasOneAndOnlyThose) {
  int update = 0, late = 0, inherited = 0, started = 0;
  Node* n = Node::Create("a");
  n->AddComponent<OnlyUpdate>()->calls = &update;
  n->AddComponent<OnlyLateUpdate>()->calls = &late;
  n->AddComponent<InheritsUpdate>()->calls = &inherited;
  n->AddComponent<NoFrameHooks>()->calls = &started;
  Step(3);
  EXPECT_EQ(update, 3);
  EXPECT_EQ(late, 3);
  EXPECT_EQ(inherited, 3);
  EXPECT_EQ(started, 1);
  // Off and on again: back on the list when it has hooks.
  n->SetActive(false);
  n->SetActive(true);
  Step(2);
  // Three frames before and two after make 5. A component put on the list twice by the
  // reactivation would reach 7.
  EXPECT_EQ(update, 5);
  EXPECT_EQ(late, 5);
  EXPECT_EQ(inherited, 5);
}

}  // namespace

namespace {

// Counts the hooks its kind has of its own; the defaults of the others stay silent.
struct Counts {
  // Serves both as the running count of a test case and as the number of calls expected in one
  // frame.
  int updates = 0, lateUpdates = 0;
};
struct UpdatesOnly : platform::Component {
  Counts* counts = nullptr;
  void Update() override { ++counts->updates; }
};
struct LateOnly : platform::Component {
  Counts* counts = nullptr;
  void LateUpdate() override { ++counts->lateUpdates; }
};
struct Both : platform::Component {
  Counts* counts = nullptr;
  void Update() override { ++counts->updates; }
  void LateUpdate() override { ++counts->lateUpdates; }
};
struct Neither : platform::Component {
  // Never counted up; it is here so that the adder below can treat all four kinds alike.
  Counts* counts = nullptr;
};

// A component runs the hooks its kind has on every frame it is live, however often it
// was disabled and enabled, or its node deactivated, in between; the frame loop stops
// calling hooks a kind does not have.
TEST_F(Lifecycle, EveryKindGetsEachUpdateHookItHasOnEveryLiveFrame) {
  struct Case {
    const char* name;
    std::function<platform::Component*(Node&, Counts&)> add;
    Counts perFrame;
  };
  // Makes a function that adds one given component type. The tag carries the type without a
  // component having to be built, and the inner lambda captures nothing, so functions for
  // different types fit the same std::function.
  auto adder = [](auto tag) {
    return [](Node& n, Counts& counts) -> platform::Component* {
      auto* c = n.AddComponent<typename decltype(tag)::type>();
      c->counts = &counts;
      return c;
    };
  };
  const Case cases[] = {
      {"Update only", adder(std::type_identity<UpdatesOnly>{}), {1, 0}},
      {"LateUpdate only", adder(std::type_identity<LateOnly>{}), {0, 1}},
      {"both", adder(std::type_identity<Both>{}), {1, 1}},
      {"neither", adder(std::type_identity<Neither>{}), {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Counts counts;
    Node* n = Node::Create(c.name);
    platform::Component* component = c.add(*n, counts);
    Step(3);
    component->SetEnabled(false);
    Step(2);
    component->SetEnabled(true);
    Step(2);
    n->SetActive(false);
    Step();
    n->SetActive(true);
    Step(2);
    // The live frames are 3 at first, 2 after enabling again and 2 after activating again, which
    // makes 7 of the 10 stepped.
    EXPECT_EQ(counts.updates, 7 * c.perFrame.updates);
    EXPECT_EQ(counts.lateUpdates, 7 * c.perFrame.lateUpdates);
    // The component points at this round's counts, so its node has to go before they leave scope.
    engine->GetLifecycle().DestroyNow(*n);
  }
}

// What a hook does to the nodes still waiting in the cascade it runs in holds for them.
TEST_F(Lifecycle, AHookThatDestroysOrDeactivatesALaterNodeOfItsCascadeHoldsForIt) {
  struct OnEnableDoes : platform::Component {
    std::function<void()> action;
    void OnEnable() override {
      // On an active node OnEnable runs inside AddComponent, before an action can be assigned, and
      // calling an empty std::function throws.
      if (action) action();
    }
  };
  struct Case {
    const char* name;
    std::function<void(Node& later)> action;
    Journal expected;
  };
  const Case cases[] = {
      {"destroys it", [this](Node& later) { engine->GetLifecycle().DestroyNow(later); }, {"later:OnDestroy"}},
      {"deactivates it", [](Node& later) { later.SetActive(false); }, {}},
      {"deactivates its parent", [](Node& later) { later.Parent()->SetActive(false); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* root = Node::Create("root");
    // Keeping the root inactive holds back every OnEnable until the tree and the action are in
    // place. Activating it then runs one cascade, in which the first node's hook acts while the
    // later node is still waiting.
    root->SetActive(false);
    Node* first = Node::Create("first", root);
    Node* holder = Node::Create("holder", root);
    Node* later = Node::Create("later", holder);
    later->AddComponent<Recorder>(journal);
    later->AddComponent<Recorder>(journal);
    first->AddComponent<OnEnableDoes>()->action = [&] { c.action(*later); };
    Take();
    root->SetActive(true);
    Journal expected = c.expected;
    // Both recorders on the later node report the same hook, so one expected line becomes two.
    if (!expected.empty()) expected.push_back(expected.front());  // two recorders
    EXPECT_EQ(Take(), expected);
    // Destruction waits for the end of a frame, hence the Step, and the Take drops what it records
    // before the next case.
    Node::Destroy(root);
    Step();
    Take();
  }
}

}  // namespace

namespace {

// A node of a prefab destroyed by another's Awake, before its own: it never wakes, and the
// rest of the batch goes on.
TEST_F(Lifecycle, AnAwakeThatDestroysANodeOfItsOwnBatchHoldsForIt) {
  struct DestroysOnAwake : platform::Component {
    platform::Engine* engine = nullptr;
    void Awake() override {
      // The victim is destroyed at once, while the batch of Awake calls is still running.
      if (Node* victim = GetNode().Parent()->Find("victim")) engine->GetLifecycle().DestroyNow(*victim);
    }
  };
  auto& registry = engine->GetRegistry();
  registry.Register("Recorder", [this](Node& n) -> platform::Component* { return n.AddComponent<Recorder>(journal); });
  registry.Register("Destroys", [this](Node& n) -> platform::Component* {
    auto* c = n.AddComponent<DestroysOnAwake>();
    // Setting this after AddComponent is early enough here, because a prefab's Awake calls wait
    // until its whole tree exists. On a live node Awake would already have run with a null engine.
    c->engine = engine.get();
    return c;
  });
  // The order of the children matters: siblings wake in the order listed, so the killer acts
  // before the victim's turn.
  auto tree = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
    "name": "root", "components": [{"type": "Recorder"}],
    "children": [{"name": "killer", "components": [{"type": "Destroys"}]},
                 {"name": "victim", "components": [{"type": "Recorder"}, {"type": "Recorder"}]}]})"));
  Node* root = engine->GetPrefabs().Instantiate(tree, nullptr, "Prefabs/Test");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Find("victim"), nullptr);
  // The victim's two recorders report nothing at all, not even OnDestroy, since they never woke.
  EXPECT_EQ(Take(), (Journal{"root:Awake", "root:OnEnable"}));
}

}  // namespace
