/*
 * Tests the pool that hands out copies of named prefabs and takes them back for reuse. Each test
 * runs a real engine over a temporary resource folder, requests nodes through GetPool and returns
 * them by AddPool, by deactivation or by a timer. Idle and active counts per name show where a
 * node is held. Frames are stepped by hand, because destruction, tweens, timers and scene loads
 * are checked only after the engine has run.
 */
#include "core/pool_manager.h"

#include <gtest/gtest.h>

#include "platform/motion/tween.h"

#include <fstream>
#include <memory>

#include "core/core_components.h"
#include "core/game_session.h"
#include "core/pool_item_info.h"
#include "platform/engine.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using core::PoolManager;
using platform::Node;
using platform::Vector3;

// An engine whose resources hold two small pooled prefabs: "Effect/Blood" (scale 2) and
// "Effect/Spark" (returns itself after 2 s).
class Pool : public ::testing::Test {
 protected:
  // The prefab files are written before the engine is made over their folder, and the component
  // types are registered before a test can instantiate one.
  Pool() {
    core::GameSession::Reset();
    Write("Effect/Blood.json", R"({"name": "Blood", "scale": [2, 2, 2], "components": [{"type": "PoolItemInfo"}]})");
    Write("Effect/Spark.json",
          R"({"name": "Spark", "components": [{"type": "PoolItemInfo", "isAutoPool": true, "poolTime": 2}]})");
    engine = testing_support::MakeTestEngine(data.Path(), {resources.Path()});
    core::RegisterCoreComponents(engine->GetRegistry());
  }
  ~Pool() override {
    // The engine goes first, while the session and both temporary folders still exist; the members
    // are destroyed only after this body has run.
    engine.reset();
    core::GameSession::Reset();
  }
  void Write(const std::string& relative, const std::string& text) {
    auto file = resources.Path() / relative;
    // An ofstream does not create missing folders, so the "Effect" folder has to be made here.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  void Step(int frames = 1) {
    // Each frame advances 1/60 s, so Step(60) is one second of game time.
    for (int i = 0; i < frames; ++i) engine->Frame(1.0 / 60.0);
  }
  PoolManager& pool() { return PoolManager::Instance(); }
  Node* Blood(Vector3 at = {}) { return pool().GetPool("Effect/", "Blood", at); }

  testing_support::TempDir data;
  testing_support::TempDir resources;
  testing_support::LogCapture log;
  std::unique_ptr<platform::Engine> engine;
};

TEST_F(Pool, RequestsWithNoneReturnedCreateNewCopiesUnderThePoolParent) {
  Node* a = Blood();
  Node* b = Blood();
  Node* c = Blood({1, 2, 3});
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a != b && b != c && a != c);
  EXPECT_EQ(c->Name(), "Blood");
  EXPECT_EQ(c->Parent(), pool().PoolParent());
  EXPECT_EQ(pool().PoolParent()->Name(), "poolParent");
  EXPECT_EQ(c->Position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(c->LocalScale(), (Vector3{2, 2, 2}));  // a new copy keeps the resource's scale
  EXPECT_EQ(pool().ActiveCount("Blood"), 3u);
}

TEST_F(Pool, AReturnedObjectIsReusedWithItsScaleReset) {
  Node* first = Blood();
  Blood();
  pool().AddPool(first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(pool().IdleCount("Blood"), 1u);
  Node* again = Blood({0, 0, 5});
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->ActiveSelf());
  // The prefab has scale 2, so a scale of one shows that reuse resets it, whereas a new copy keeps
  // 2.
  EXPECT_EQ(again->LocalScale(), Vector3::One());
  EXPECT_EQ(again->Position(), (Vector3{0, 0, 5}));
  EXPECT_EQ(pool().IdleCount("Blood"), 0u);
}

TEST_F(Pool, ReuseGoesByNameAndTheOldestIdleCopyComesFirst) {
  Node* a = Blood();
  Node* b = Blood();
  pool().AddPool(a);
  pool().AddPool(b);
  // No prefab was written under this path. The call succeeds because an idle copy is looked up by
  // name alone, and a was returned before b.
  EXPECT_EQ(pool().GetPool("Somewhere/Else/", "Blood", {}), a);
  EXPECT_EQ(Blood(), b);
}

TEST_F(Pool, AReturnedObjectStopsItsTweens) {
  Node* blood = Blood();
  platform::Tween::Move(*blood, {10, 0, 0}, 1.0f);
  // Six frames cover 0.1 s of a one-second move, so most of it is still to run when the node is
  // returned.
  Step(6);
  pool().AddPool(blood);
  EXPECT_FALSE(platform::Tween::IsTweening(blood));
  Node* again = Blood({0, 0, 0});
  Step(60);
  EXPECT_EQ(again->Position(), Vector3::Zero()) << "the old move must not carry on in the reused copy";
}

TEST_F(Pool, ReturningTheSameObjectTwiceLeavesOneEntry) {
  Node* a = Blood();
  pool().AddPool(a);
  pool().AddPool(a);
  // Deactivating is a return path of its own, so this is a third return of the same node; still
  // only one idle entry may exist, or two callers could receive the same node.
  a->SetActive(false);
  EXPECT_EQ(pool().IdleCount("Blood"), 1u);
  EXPECT_EQ(pool().ActiveCount("Blood"), 0u);
}

TEST_F(Pool, DeactivatingAPooledObjectReturnsIt) {
  Node* a = Blood();
  a->SetActive(false);
  EXPECT_EQ(pool().IdleCount("Blood"), 1u);
  EXPECT_EQ(Blood(), a);
}

TEST_F(Pool, DestroyedIdleEntriesAreSkipped) {
  Node* a = Blood();
  Node* b = Blood();
  pool().AddPool(a);
  pool().AddPool(b);
  // The destroyed node is the oldest idle entry, so the next request meets it first and must move
  // on to b. The request after that finds nothing idle and creates a copy.
  Node::Destroy(a);
  Step();
  EXPECT_EQ(Blood(), b);
  Node* fresh = Blood();
  EXPECT_NE(fresh, nullptr);
  EXPECT_NE(fresh, b);
}

TEST_F(Pool, AnAutoPoolObjectReturnsItselfAfterPoolTimeAndIsHandedOutAgain) {
  Node* spark = pool().GetPool("Effect/", "Spark", {});
  ASSERT_NE(spark, nullptr);
  Step(60);  // 1 s
  EXPECT_TRUE(spark->ActiveSelf());
  // Together with the first 60 frames this makes 122, about 2.03 s, just over the poolTime of 2.
  Step(62);  // past 2 s
  EXPECT_FALSE(spark->ActiveSelf());
  EXPECT_EQ(pool().IdleCount("Spark"), 1u);
  EXPECT_EQ(pool().GetPool("Effect/", "Spark", {}), spark);
  // 119 frames are about 1.98 s, so the node is still out; three more take it past 2 s. A clock
  // carried over from the first use would have returned it earlier.
  Step(119);
  EXPECT_TRUE(spark->ActiveSelf());  // the clock restarts on every activation
  Step(3);
  EXPECT_FALSE(spark->ActiveSelf());
}

TEST_F(Pool, AnObjectThatNeverCameFromThePoolIsOnlyDeactivated) {
  Node* stranger = Node::Create("Stranger");
  pool().AddPool(stranger);
  EXPECT_FALSE(stranger->ActiveSelf());
  // The pool keeps no record of this node, so it must not become available under its name.
  EXPECT_EQ(pool().IdleCount("Stranger"), 0u);
  // A null node is accepted and ignored.
  pool().AddPool(nullptr);
}

TEST_F(Pool, ClearPoolReturnsEveryHandedOutObjectOfAName) {
  Blood();
  Blood();
  pool().ClearPool("Blood");
  EXPECT_EQ(pool().ActiveCount("Blood"), 0u);
  EXPECT_EQ(pool().IdleCount("Blood"), 2u);
}

TEST_F(Pool, ClearSceneDestroysEveryObjectAndForgetsTheNames) {
  // A handle compares equal to null once its node is destroyed, which a raw pointer could not
  // show.
  platform::Handle<Node> active(Blood());
  platform::Handle<Node> idle(Blood());
  pool().AddPool(idle.Get());
  pool().ClearScene();
  Step();
  EXPECT_TRUE(active == nullptr);
  EXPECT_TRUE(idle == nullptr);
  EXPECT_EQ(pool().IdleCount("Blood"), 0u);
  EXPECT_EQ(pool().ActiveCount("Blood"), 0u);
}

TEST_F(Pool, AMissingResourceGivesNullAndAnError) {
  EXPECT_EQ(pool().GetPool("Effect/", "Nothing", {}), nullptr);
  // A failed request must not leave an entry in the active count.
  EXPECT_EQ(pool().ActiveCount("Nothing"), 0u);
  EXPECT_GE(log.CountOf(platform::LogLevel::Error), 1u);
}

TEST_F(Pool, ThePoolParentSurvivesASceneLoad) {
  engine->GetScenes().Register("Battle", [](platform::Scene&) {});
  platform::Handle<Node> kept(Blood());
  platform::Handle<Node> parent(pool().PoolParent());
  engine->GetScenes().LoadScene("Battle");
  Step();
  EXPECT_FALSE(parent == nullptr);
  EXPECT_FALSE(kept == nullptr);  // under the pool parent
}

}  // namespace
