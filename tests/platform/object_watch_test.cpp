#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/object.h"

namespace {

using platform::Object;
using platform::ObjectWatch;

TEST(ObjectWatch, ReadsGoneOnceItsObjectIsDestroyedAndNotBefore) {
  auto object = std::make_unique<Object>("box");
  ObjectWatch first, second, third;
  for (ObjectWatch* w : {&first, &second, &third}) w->Start(*object);
  EXPECT_FALSE(second.Gone());
  object.reset();
  EXPECT_TRUE(first.Gone());
  EXPECT_TRUE(second.Gone());
  EXPECT_TRUE(third.Gone());
}

// Watches that stop or go before their object must leave its list whole: the object's
// destruction then tells exactly the ones still watching (and touches no freed watch).
TEST(ObjectWatch, WatchesThatStopOrGoEarlyAreNotTold) {
  for (int leaving = 0; leaving < 3; ++leaving) {
    SCOPED_TRACE(leaving);
    auto object = std::make_unique<Object>("box");
    Object other("other");
    std::optional<ObjectWatch> watches[3];
    for (auto& w : watches) w.emplace().Start(*object);
    watches[leaving].reset();                         // one goes
    watches[(leaving + 1) % 3]->Start(other);         // one moves to another object
    ObjectWatch& staying = *watches[(leaving + 2) % 3];
    object.reset();
    EXPECT_TRUE(staying.Gone());
    EXPECT_FALSE(watches[(leaving + 1) % 3]->Gone());
  }
}

TEST(ObjectWatch, AStoppedOrRestartedWatchReadsAliveAgain) {
  ObjectWatch watch;
  {
    Object doomed("doomed");
    watch.Start(doomed);
  }
  EXPECT_TRUE(watch.Gone());
  Object next("next");
  watch.Start(next);
  EXPECT_FALSE(watch.Gone());
  watch.Stop();
  EXPECT_FALSE(watch.Gone());
}

// A twin has a life of its own: the original's watches stay on the original.
TEST(ObjectWatch, ATwinDoesNotTakeTheOriginalsWatches) {
  struct Twinned : Object {
    using Object::Object;
    Twinned(const Twinned& other) : Object(other) {}
  };
  ObjectWatch watch;
  auto original = std::make_unique<Twinned>("gun");
  watch.Start(*original);
  {
    Twinned twin(*original);
  }
  EXPECT_FALSE(watch.Gone());
  original.reset();
  EXPECT_TRUE(watch.Gone());
}

}  // namespace
