/*
 * Exercises scene registration, loading, activation and teardown through a running engine. The
 * fixture registers two scenes whose builders fill them with recorder nodes, loads the first at
 * once and then empties the shared journal, so a test sees only the hooks that run after setup. A
 * test then asks for a load and either advances frames with Step or activates directly, and checks
 * the active scene, the load operation or the journal.
 */
#include <gtest/gtest.h>

#include "platform/node.h"
#include "recorder.h"
#include "support/engine_fixture.h"

using platform::Handle;
using platform::Node;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Scenes : public testing_support::EngineFixture {
 protected:
  Journal journal;
  void SetUp() override {
    auto& scenes = engine->GetScenes();
    scenes.Register("First", [this](platform::Scene&) {
      Node::Create("old")->AddComponent<Recorder>(journal);
      Node* kept = Node::Create("kept");
      kept->AddComponent<Recorder>(journal);
      // Moves the node out of First into the persistent scene, which is where the destruction test
      // looks it up.
      engine->GetScenes().DontDestroyOnLoad(*kept);
    });
    scenes.Register("Second", [this](platform::Scene&) { Node::Create("new")->AddComponent<Recorder>(journal); });
    scenes.LoadSceneNow("First");
    // Drops the Awake and OnEnable entries of the first load. Start has not run yet, so it still
    // shows up in the first frame a test steps.
    journal.clear();
  }
};

TEST_F(Scenes, BuildIndexIsTheOrderOfRegistration) {
  EXPECT_EQ(engine->GetScenes().SceneName(0), "First");
  EXPECT_EQ(engine->GetScenes().SceneName(1), "Second");
  EXPECT_EQ(engine->GetScenes().ActiveScene().BuildIndex(), 0);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto op = engine->GetScenes().LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  // Has to be set before the first Step, or the load could activate during the loop below.
  op->allowSceneActivation = false;
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  float last = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    EXPECT_GE(op->Progress(), last);
    last = op->Progress();
  }
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(engine->GetScenes().ActiveScene().Name(), "First");
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(engine->GetScenes().ActiveScene().Name(), "Second");
}

TEST_F(Scenes, ALoadReadyBeforeTheFirstFrameCanBeActivatedAtOnceButAHeldOneWaits) {
  auto& scenes = engine->GetScenes();
  EXPECT_FALSE(scenes.ActivateReadyNow()) << "nothing asked";
  auto held = scenes.LoadSceneAsync("Second");
  held->allowSceneActivation = false;
  EXPECT_FALSE(scenes.ActivateReadyNow()) << "not read yet";
  Step(30);
  EXPECT_FALSE(scenes.ActivateReadyNow()) << "read, but its activation is held";
  EXPECT_EQ(scenes.ActiveScene().Name(), "First");
  held->allowSceneActivation = true;
  EXPECT_TRUE(scenes.ActivateReadyNow());
  EXPECT_EQ(scenes.ActiveScene().Name(), "Second");
  EXPECT_TRUE(held->IsDone());
  scenes.LoadScene("First");
  EXPECT_TRUE(scenes.ActivateReadyNow()) << "a plain load is ready at once";
  EXPECT_EQ(scenes.ActiveScene().Name(), "First");
  // Only Step(30) counted frames: neither activation above ran one.
  EXPECT_EQ(engine->GetTime().frameCount, 30);
}

TEST_F(Scenes, LoadingDestroysTheOldSceneWithItsHooksAndKeepsKeptAliveNodes) {
  // Handles compare equal to null once their node is destroyed, so they can be tested after the
  // load where raw pointers would dangle.
  Handle<Node> old(engine->GetScenes().ActiveScene().FindRoot("old"));
  Handle<Node> kept(engine->GetScenes().PersistentScene().FindRoot("kept"));
  engine->GetScenes().LoadScene("Second");
  Step();
  EXPECT_TRUE(old == nullptr);
  EXPECT_FALSE(kept == nullptr);
  std::erase_if(journal, [](const std::string& e) { return e.ends_with("Update"); });
  // The old scene still gets its Start in the frame that replaces it. The new node has been
  // awakened and enabled by the end of that frame, but its Start is still to come.
  EXPECT_EQ(journal,
            (Journal{"old:Start", "kept:Start", "old:OnDisable", "old:OnDestroy", "new:Awake", "new:OnEnable"}));
}

TEST_F(Scenes, AnUnknownSceneIsAnErrorAndNothingChanges) {
  EXPECT_EQ(engine->GetScenes().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
  Step();
  EXPECT_EQ(engine->GetScenes().ActiveScene().Name(), "First");
}

}  // namespace
