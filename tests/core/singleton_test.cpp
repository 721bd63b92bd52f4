/*
 * Covers the ways the game keeps a single object of a type: plain singletons, data modules,
 * components that create themselves on demand, and components that claim a static slot. The probe
 * types count their own initialisation, so the tests can tell a reused object from a rebuilt one.
 * Session reset must clear the plain singletons and the modules, while the component kinds must
 * survive a scene load and remove later duplicates.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data_manager.h"
#include "core/singleton_mono.h"
#include "core/singleton_self.h"
#include "core/static_instance.h"
#include "platform/scene.h"
#include "support/session_fixture.h"

namespace probes {

struct Counter : core::SingletonSelf<Counter> {
  int value = 0;
};

class CountingModule : public core::DataModule {
 public:
  void Init() override { ++inits; }
  int inits = 0;
};

// Requests itself from its own Init, as a module reading its own state might.
class SelfRequestingModule : public core::DataModule {
 public:
  void Init() override {
    ++inits;
    // The registry must already hold this module while its Init is running; otherwise the request
    // would create and initialise another one, without end.
    again = &core::DataManager::Instance().GetDataModule<SelfRequestingModule>();
  }
  int inits = 0;
  SelfRequestingModule* again = nullptr;
};

class Probe : public core::SingletonMono<Probe> {
 protected:
  // Counted per object, so a value of 1 on the first probe shows that a duplicate did not wake it
  // again.
  void OnSingletonAwake() override { ++awakened; }

 public:
  int awakened = 0;
};

class Unique : public platform::Component {
 public:
  bool claimed = false;

 protected:
  // Stores whether this object won the slot, for the test to read later.
  void Awake() override { claimed = core::StaticInstance<Unique>::Claim(*this); }
};

}  // namespace probes

namespace {

using platform::LogLevel;
using platform::Node;
using probes::Probe;

class Singletons : public testing_support::SessionFixture {
 protected:
  Singletons() {
    engine->GetScenes().Register("First", [](platform::Scene&) {});
    engine->GetScenes().Register("Second", [](platform::Scene&) {});
  }
  void LoadScene(const char* name) {
    engine->GetScenes().LoadScene(name);
    // A frame is run after each load request, so the tests look at the new scene and not the old
    // one.
    Step();
  }
};

TEST_F(Singletons, SingletonSelfIsOneObjectUntilTheSessionResets) {
  probes::Counter::Instance().value = 7;
  EXPECT_EQ(&probes::Counter::Instance(), &probes::Counter::Instance());
  core::GameSession::Reset();
  // The 7 set above is gone, so the reset led to a new object and not just a new reference to the
  // old one.
  EXPECT_EQ(probes::Counter::Instance().value, 0);
}

TEST_F(Singletons, TwoRequestsForAModuleReturnOneObjectInitialisedOnce) {
  auto& first = core::DataManager::Instance().GetDataModule<probes::CountingModule>();
  auto& second = core::DataManager::Instance().GetDataModule<probes::CountingModule>();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.inits, 1);
  EXPECT_TRUE(first.isInit);
  // The name is the bare class name, without the probes namespace.
  EXPECT_EQ(first.GetName(), "CountingModule");
}

TEST_F(Singletons, AModuleRequestingItselfDuringInitGetsItselfWithoutASecondInit) {
  auto& module = core::DataManager::Instance().GetDataModule<probes::SelfRequestingModule>();
  EXPECT_EQ(module.again, &module);
  EXPECT_EQ(module.inits, 1);
}

TEST_F(Singletons, ResetForgetsTheModuleRegistry) {
  // Creates one module first, so the count of 0 below shows that the reset removed it.
  core::DataManager::Instance().GetDataModule<probes::CountingModule>();
  core::GameSession::Reset();
  EXPECT_EQ(core::DataManager::Instance().ModuleCount(), 0u);
}

TEST_F(Singletons, SingletonMonoWithNoneInTheSceneCreatesOneThatSurvivesASceneLoad) {
  LoadScene("First");
  Probe* probe = Probe::Instance();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->GetNode().Name(), "(singleton) Probe");
  EXPECT_EQ(probe->awakened, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] An instance of Probe"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "'(singleton) Probe'"));
  // The handle would turn null if the scene change destroyed the probe, so it is checked before
  // the raw pointer is compared.
  platform::Handle<Probe> handle(probe);
  LoadScene("Second");
  EXPECT_FALSE(handle == nullptr);
  EXPECT_EQ(Probe::Instance(), probe);
}

TEST_F(Singletons, SingletonMonoUsesTheOneAlreadyInTheScene) {
  LoadScene("First");
  Node* node = Node::Create("PlayerRoot");
  Probe* placed = node->AddComponent<Probe>();
  Probe::SetInstance(nullptr);  // as if the scene had just been loaded
  // With the stored pointer cleared, Instance has to find the placed component in the scene;
  // creating a new node would return a different pointer.
  EXPECT_EQ(Probe::Instance(), placed);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] Using instance already created: PlayerRoot"));
}

TEST_F(Singletons, ASecondSingletonMonoDestroysItsOwnNode) {
  LoadScene("First");
  Probe* first = Probe::Instance();
  Probe* second = Node::Create("Copy")->AddComponent<Probe>();
  platform::Handle<Probe> copy(second);
  // The duplicate is removed together with its node by the time this frame has run.
  Step();
  EXPECT_TRUE(copy == nullptr);
  EXPECT_EQ(Probe::Instance(), first);
  EXPECT_EQ(first->awakened, 1);
}

TEST_F(Singletons, ADestroyedSingletonMonoIsReplacedOnTheNextAccess) {
  LoadScene("First");
  Probe* first = Probe::Instance();
  Node::Destroy(&first->GetNode());
  Step();
  Probe* next = Probe::Instance();
  ASSERT_NE(next, nullptr);
  // The name identifies the replacement. Comparing addresses would prove little, since a new
  // object may be placed where the old one was.
  EXPECT_EQ(next->GetNode().Name(), "(singleton) Probe");
}

TEST_F(Singletons, ALaterStaticInstanceDestroysItselfAndTheFirstStays) {
  LoadScene("First");
  auto* first = Node::Create("App")->AddComponent<probes::Unique>();
  // Both nodes carry the same name, so only the order of creation decides which component stays.
  auto* second = Node::Create("App")->AddComponent<probes::Unique>();
  platform::Handle<probes::Unique> copy(second);
  Step();
  EXPECT_TRUE(first->claimed);
  EXPECT_TRUE(copy == nullptr);
  EXPECT_EQ(core::StaticInstance<probes::Unique>::Get(), first);
  LoadScene("Second");
  EXPECT_EQ(core::StaticInstance<probes::Unique>::Get(), first);  // kept alive
}

}  // namespace
