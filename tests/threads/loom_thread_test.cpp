// Loom fed from real threads while the main loop drains it: every action runs once, on the
// main thread, in each producer's order. Built under ThreadSanitizer by the tsan preset.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/game_session.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "publisher/loom.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using publisher::Loom;

// Checks a queue of main-thread actions against real threads: producers, or running actions,
// append to it, and it is drained when the test's own thread steps the engine by a frame. Every
// test shares one pattern: the session is reset, a new engine is made, and Loom::Init is called
// last. Results go into plain variables captured by reference, which is sound only while the
// actions all run on that one thread.
class LoomThreads : public ::testing::Test {
 protected:
  LoomThreads() {
    core::GameSession::Reset();
    engine = testing_support::MakeTestEngine(dir.Path());
    Loom::Init();
  }
  ~LoomThreads() override {
    // The engine goes before the session is reset; as a member it would otherwise live until after
    // this body.
    engine.reset();
    core::GameSession::Reset();
  }
  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
};

TEST_F(LoomThreads, ActionsFromManyThreadsRunOnceEachOnTheMainLoopInTheirProducersOrder) {
  constexpr int Producers = 4;
  constexpr int PerProducer = 2000;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> lastSeen(Producers, -1);  // touched only on the main thread
  int ran = 0;
  bool inOrder = true, onMain = true;
  std::atomic<int> finished{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < Producers; ++p) {
    // p is copied because the loop changes it while the thread runs; the other locals outlive the
    // threads, which are joined below.
    producers.emplace_back([&, p] {
      for (int i = 0; i < PerProducer; ++i) {
        Loom::ExecuteOnMainThread([&, p, i] {
          onMain = onMain && std::this_thread::get_id() == mainThread;
          // Action 0 matches the initial -1; a lost, repeated or swapped action breaks the chain
          // and inOrder stays false.
          inOrder = inOrder && lastSeen[p] == i - 1;
          lastSeen[p] = i;
          ++ran;
        });
        if (i % 100 == 0) Loom::ExecuteOnMainThread(nullptr);  // null actions are dropped
      }
      // Counted after the last append, so once all 4 are counted and nothing is pending, no action
      // can still arrive.
      ++finished;
    });
  }
  // The main loop drains while the producers still append.
  while (finished < Producers || Loom::Pending() > 0) engine->Frame(1.0 / 60.0);
  for (auto& t : producers) t.join();
  engine->Frame(1.0 / 60.0);
  EXPECT_EQ(ran, Producers * PerProducer);
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(onMain);
}

TEST_F(LoomThreads, AnActionMayQueueAnotherThatRunsInTheSameDrain) {
  std::vector<int> order;
  // Joined before the frame, so the outer action is already queued and one frame must run both.
  std::thread([&] {
    Loom::ExecuteOnMainThread([&] {
      order.push_back(1);
      Loom::ExecuteOnMainThread([&] { order.push_back(2); });
    });
  }).join();
  engine->Frame(1.0 / 60.0);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(Loom::Pending(), 0u);
}

TEST_F(LoomThreads, InitMakesOneDispatcherKeptAcrossScenesAndItsDestructionClearsTheInstance) {
  Loom* first = Loom::Instance();
  ASSERT_TRUE(first);
  Loom::Init();
  EXPECT_EQ(Loom::Instance(), first);
  engine->GetScenes().Register("Next", [](platform::Scene&) {});
  engine->GetScenes().LoadScene("Next");
  for (int i = 0; i < 3; ++i) engine->Frame(1.0 / 60.0);
  ASSERT_EQ(engine->GetScenes().ActiveScene().Name(), "Next");
  EXPECT_EQ(Loom::Instance(), first) << "a scene load keeps the dispatcher";
  EXPECT_EQ(first->GetNode().GetScene()->Name(), "DontDestroyOnLoad");
  platform::Node::Destroy(&first->GetNode());
  engine->Frame(1.0 / 60.0);
  EXPECT_EQ(Loom::Instance(), nullptr);
}

}  // namespace
