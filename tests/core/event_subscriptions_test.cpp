/*
 * Exercises a list of event handlers that is filled first and put on the event bus later. The
 * tests state handlers on a local list, raise events through the static EventManager and compare
 * the letters a Listener has collected. The bus is shared between tests, so the fixture resets the
 * game session on both sides of each one.
 */
#include "core/event_subscriptions.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/game_session.h"

namespace {

using core::EventManager;
using core::EventSubscriptions;

struct Listener {
  std::string heard;
  void OnA(const core::EventData&) { heard += "A"; }
  void OnB(const core::EventData&) { heard += "B"; }
};

class Subscriptions : public ::testing::Test {
 protected:
  Subscriptions() { core::GameSession::Reset(); }
  ~Subscriptions() override { core::GameSession::Reset(); }
  void Raise() {
    EventManager::Call("a");
    EventManager::Call("b");
  }
};

TEST_F(Subscriptions, HandlersStatedOnceAreOnTheBusOnlyBetweenSubscribeAndUnsubscribe) {
  Listener listener;
  EventSubscriptions events;
  events.Add("a", &listener, &Listener::OnA);
  events.Add("b", &listener, &Listener::OnB);
  Raise();
  EXPECT_EQ(listener.heard, "") << "stating a handler subscribes nothing yet";
  events.Subscribe();
  // If this repeat registered the handlers again, one Raise would give "AABB" instead of "AB".
  events.Subscribe();
  Raise();
  EXPECT_EQ(listener.heard, "AB") << "a second Subscribe delivers once";
  events.Unsubscribe();
  events.Unsubscribe();
  Raise();
  EXPECT_EQ(listener.heard, "AB");
  EXPECT_FALSE(EventManager::HasKey("a"));
  EXPECT_FALSE(EventManager::HasKey("b"));
}

TEST_F(Subscriptions, AHandlerAddedWhileSubscribedIsOnAtOnceAndLeavesWithTheRest) {
  Listener listener;
  EventSubscriptions events;
  events.Subscribe();
  // No Subscribe follows this call, so Add itself must register the handler when the list is
  // already subscribed.
  events.Add("a", &listener, &Listener::OnA);
  Raise();
  EXPECT_EQ(listener.heard, "A");
  events.Unsubscribe();
  EXPECT_EQ(EventManager::HandlerCount("a"), 0u);
}

TEST_F(Subscriptions, GoingAwayTakesItsHandlersOffAndLeavesOtherSubscribersOn) {
  Listener gone, stays;
  EventManager::Add("a", core::EVENT(&stays, &Listener::OnA));
  {
    // The block ends without an Unsubscribe, so the list's destructor has to take its handler off,
    // bringing the count from 2 to 1.
    EventSubscriptions events;
    events.Add("a", &gone, &Listener::OnA);
    events.Subscribe();
    EXPECT_EQ(EventManager::HandlerCount("a"), 2u);
  }
  Raise();
  EXPECT_EQ(gone.heard, "");
  EXPECT_EQ(stays.heard, "A");
  EXPECT_EQ(EventManager::HandlerCount("a"), 1u);
}

}  // namespace
