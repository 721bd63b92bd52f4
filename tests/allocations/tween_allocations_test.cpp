// Tweens keep what they need now and then (their callbacks, a path's points and samples) in
// memory their pool slot keeps for the next tenant: a game that keeps sending things along
// paths with callbacks stops asking the heap once its slots have held paths as long.
#include <array>
#include <span>

#include <gtest/gtest.h>

#include "platform/motion/tween.h"
#include "platform/motion/tween_manager.h"
#include "platform/node.h"
#include "support/allocation_count.h"
#include "support/engine_fixture.h"

namespace {

using platform::Tween;
using platform::Vector3;

struct Flights {
  const char* name;
  int tweens;          // at once, all the same length
  int warmUpPoints;    // the first round's paths
  int points;          // the counted round's
  platform::PathType type;
};

class TweenAllocations : public testing_support::EngineFixture {
 protected:
  // `tweens` path tweens of `points` points at once, each with a callback of every kind (the
  // landing one holding 32 bytes of captures), run frame by frame to their end and swept.
  long long Fly(const Flights& f, int points) {
    std::array<platform::Node*, 8> nodes{};
    for (int i = 0; i < f.tweens; ++i) nodes[static_cast<std::size_t>(i)] = platform::Node::Create("flyer");
    std::array<Vector3, 8> way{};
    for (std::size_t i = 0; i < way.size(); ++i) way[i] = {static_cast<float>(i), static_cast<float>(i % 2), 0};
    struct {
      int landed = 0, updates = 0, steps = 0, waypoints = 0;
    } seen;
    auto& manager = engine->Service<platform::TweenManager>();
    const long long before = bench_support::ThreadAllocations();
    const std::span<const Vector3> path = std::span(way).first(static_cast<std::size_t>(points));
    for (int i = 0; i < f.tweens; ++i) {
      platform::Node* node = nodes[static_cast<std::size_t>(i)];
      Tween::Path(*node, path, 0.5f, f.type)
          .OnComplete([&seen, node, end = path.back()] { seen.landed += node->LocalPosition() == end; })
          .OnUpdate([&seen] { ++seen.updates; })
          .OnStepComplete([&seen] { ++seen.steps; })
          .OnWaypoint([&seen](int) { ++seen.waypoints; });
    }
    for (int frame = 0; frame < 120 && manager.ActiveCount() > 0; ++frame) manager.Tick(1.0 / 60.0, 1.0 / 60.0);
    manager.Tick(1.0 / 60.0, 1.0 / 60.0);  // the sweep
    const long long made = bench_support::ThreadAllocations() - before;
    EXPECT_EQ(seen.landed, f.tweens);
    EXPECT_EQ(seen.steps, f.tweens);
    EXPECT_EQ(seen.waypoints, f.tweens * points);
    EXPECT_GT(seen.updates, 0);
    for (int i = 0; i < f.tweens; ++i) platform::Node::Destroy(nodes[static_cast<std::size_t>(i)]);
    Step();
    return made;
  }
};

TEST_F(TweenAllocations, PathTweensWithCallbacksAllocateNothingOnceTheirSlotsHeldPathsAsLong) {
  const Flights cases[] = {
      {"one throw, then the same throw", 1, 3, 3, platform::PathType::CatmullRom},
      {"a long walk, then a shorter one", 1, 8, 3, platform::PathType::CatmullRom},
      {"four at once, twice", 4, 5, 5, platform::PathType::Linear},
  };
  for (const Flights& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    EXPECT_GT(Fly(c, c.warmUpPoints), 0) << "the first round fills the pool";
    EXPECT_EQ(Fly(c, c.points), 0);
  }
}

}  // namespace
