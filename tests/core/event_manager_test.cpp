/*
 * Checks the event bus: who is called, in what order, and what happens when handlers change the
 * list, throw or read a payload as the wrong type. Handlers append letters to one shared string,
 * so a single comparison shows both the calls and their order. Subscriptions outlive a test unless
 * the game session is reset, so the fixture resets it before and after each test. The last test
 * pins the text of some event names.
 */
#include "core/event_manager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/event_names.h"
#include "core/game_session.h"
#include "support/case_name.h"

namespace {

using core::EVENT;
using core::EventData;
using core::EventManager;

constexpr std::string_view Key = "OnTestEvent";

// Each recorder writes its letter into a shared trace when called.
struct Recorder {
  Recorder(char letter, std::string& trace) : letter(letter), trace(trace) {}
  void OnEvent(const EventData&) { trace += letter; }
  // Writes the letter in lower case, so the trace tells which of the two methods ran.
  void OnOther(const EventData&) { trace += static_cast<char>(letter - 'A' + 'a'); }
  char letter;
  std::string& trace;
};

class EventBus : public ::testing::Test {
 protected:
  EventBus() { core::GameSession::Reset(); }
  // The destructor body runs before the members are destroyed, so the subscriptions pointing at a
  // and b are dropped while both still exist.
  ~EventBus() override { core::GameSession::Reset(); }
  std::string trace;
  Recorder a{'A', trace};
  Recorder b{'B', trace};
};

struct SubscriptionCase {
  const char* name;
  std::vector<std::string> ops;  // "+A" add a.OnEvent, "-A" remove it, "+a" add a.OnOther
  std::string delivered;
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const SubscriptionCase& c, std::ostream* os) { *os << c.name; }

class EventBusSubscriptions : public EventBus, public ::testing::WithParamInterface<SubscriptionCase> {};

// Applies the steps, raises the event once and compares the trace with the expected letters.
TEST_P(EventBusSubscriptions, DeliverInOrderOfTheRemainingList) {
  for (const std::string& op : GetParam().ops) {
    // The letter picks the recorder and its case picks the method, so +a subscribes a.OnOther.
    Recorder& target = (op[1] == 'A' || op[1] == 'a') ? a : b;
    // The handler is built anew for each step, so Remove has to recognise it by target and method,
    // not as the same object.
    EVENT handler = std::isupper(static_cast<unsigned char>(op[1])) ? EVENT(&target, &Recorder::OnEvent)
                                                                    : EVENT(&target, &Recorder::OnOther);
    if (op[0] == '+')
      EventManager::Add(Key, handler);
    else
      EventManager::Remove(Key, handler);
  }
  EventManager::Call(Key, 1);
  EXPECT_EQ(trace, GetParam().delivered);
  // A key exists just as long as it has subscribers, so an empty delivery must go with a missing
  // key.
  EXPECT_EQ(EventManager::HasKey(Key), !GetParam().delivered.empty());
}

// In RemoveTakesTheLastOccurrence the list A, B, A loses its final A and delivers AB; taking the
// first one would deliver BA.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventBusSubscriptions,
    ::testing::Values(SubscriptionCase{"AddOrder", {"+A", "+B"}, "AB"},
                      SubscriptionCase{"DuplicateRunsTwice", {"+A", "+A"}, "AA"},
                      SubscriptionCase{"OneRemoveLeavesOneOfTwo", {"+A", "+A", "-A"}, "A"},
                      SubscriptionCase{"RemoveTakesTheLastOccurrence", {"+A", "+B", "+A", "-A"}, "AB"},
                      SubscriptionCase{"RemovingTheLastSubscriberDeletesTheKey", {"+A", "-A"}, ""},
                      SubscriptionCase{"RemoveOfAnUnsubscribedHandlerIsANoOp", {"+A", "-B"}, "A"},
                      SubscriptionCase{"SameTargetOtherMethodIsAnotherHandler", {"+A", "+a", "-A"}, "a"},
                      SubscriptionCase{"RemoveOnAnAbsentKeyIsANoOp", {"-A"}, ""}),
    testing_support::CaseName{});

TEST_F(EventBus, CallOnAnAbsentKeyDoesNothing) {
  EXPECT_NO_THROW(EventManager::Call("NobodyListens", 1.5));
  // Raising an event must not create an entry for its key.
  EXPECT_FALSE(EventManager::HasKey("NobodyListens"));
}

// Adds or removes during delivery; the change shows from the next Call.
struct Changer {
  Changer(Recorder& other, bool add) : other(other), add(add) {}
  void OnEvent(const EventData&) {
    ++calls;
    if (add)
      EventManager::Add(Key, EVENT(&other, &Recorder::OnEvent));
    else
      EventManager::Remove(Key, EVENT(&other, &Recorder::OnEvent));
  }
  Recorder& other;
  bool add;
  int calls = 0;
};

// The first call delivers to the changer alone, although b is in the list by the time it ends. The
// second reaches b once; the changer adds b again during that call, and this too would show one
// call later.
TEST_F(EventBus, SubscribingDuringACallTakesEffectFromTheNextCall) {
  Changer changer(b, true);
  EventManager::Add(Key, EVENT(&changer, &Changer::OnEvent));
  EventManager::Call(Key, 0);
  EXPECT_EQ(trace, "");
  EventManager::Call(Key, 0);
  EXPECT_EQ(trace, "B");
}

// The changer is subscribed first, so it removes b while b is still waiting for its turn. The
// second call leaves the trace at B, and the changer's count of 2 proves that this call was
// delivered.
TEST_F(EventBus, UnsubscribingDuringACallStillDeliversThatCall) {
  Changer changer(b, false);
  EventManager::Add(Key, EVENT(&changer, &Changer::OnEvent));
  EventManager::Add(Key, EVENT(&b, &Recorder::OnEvent));
  EventManager::Call(Key, 0);
  EXPECT_EQ(trace, "B");
  EventManager::Call(Key, 0);
  EXPECT_EQ(trace, "B");
  EXPECT_EQ(changer.calls, 2);
}

struct Thrower {
  void OnEvent(const EventData&) { throw std::runtime_error("handler failed"); }
};

// The thrower stands between a and b, so the trace shows that handlers before it ran and those
// after it did not.
TEST_F(EventBus, AThrowingHandlerStopsDeliveryAndReachesTheRaiser) {
  Thrower thrower;
  EventManager::Add(Key, EVENT(&a, &Recorder::OnEvent));
  EventManager::Add(Key, EVENT(&thrower, &Thrower::OnEvent));
  EventManager::Add(Key, EVENT(&b, &Recorder::OnEvent));
  EXPECT_THROW(EventManager::Call(Key, 0), std::runtime_error);
  EXPECT_EQ(trace, "A");
  EXPECT_EQ(EventManager::HandlerCount(Key), 3u);  // the failure unsubscribes nobody
}

struct Reader {
  void ReadDouble(const EventData& data) { value = data.As<double>(); }
  double value = 0;
};

TEST_F(EventBus, AHandlerUnboxingTheWrongTypeFailsLoudly) {
  Reader reader;
  EventManager::Add(core::EventNames::OnChangeGold, EVENT(&reader, &Reader::ReadDouble));
  EventManager::Call(core::EventNames::OnChangeGold, 1500.0);
  EXPECT_EQ(reader.value, 1500.0);
  // Caught by hand, because the message is checked as well as the type: it has to name both the
  // held and the requested type. Without an exception, FAIL ends the test.
  try {
    EventManager::Call(core::EventNames::OnChangeGold, 1500);  // an int, not a double
    FAIL() << "an int payload was read as a double";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("holds int, not double"), std::string::npos) << e.what();
  }
  // A null payload is not read as 0.0 either.
  EXPECT_THROW(EventManager::Call(core::EventNames::OnChangeGold, nullptr), std::logic_error);
}

TEST(EventData, BoxesTextAndNull) {
  EXPECT_TRUE(EventData().IsNull());
  EXPECT_TRUE(EventData(nullptr).IsNull());
  // The literal must be stored as a string. C++ prefers turning a pointer into bool over building
  // a std::string from it, so a bool overload could otherwise take it.
  EXPECT_EQ(EventData("3/10").As<std::string>(), "3/10");
  EXPECT_TRUE(EventData(true).Is<bool>());
}

// Resets in the middle of the test, while a is subscribed, to show that the reset itself clears
// the bus.
TEST_F(EventBus, SessionResetForgetsEverySubscription) {
  EventManager::Add(Key, EVENT(&a, &Recorder::OnEvent));
  core::GameSession::Reset();
  EventManager::Call(Key, 0);
  EXPECT_EQ(trace, "");
  EXPECT_FALSE(EventManager::HasKey(Key));
}

// The text of a name can differ from its identifier, as with PaySuccess, and the spelling of
// OnSelcetGun is part of the key. Correcting either string changes the key that subscribers and
// raisers share.
TEST(EventNames, KeepTheirWireNames) {
  EXPECT_EQ(core::EventNames::OnPaySuccess, "PaySuccess");
  EXPECT_EQ(core::EventNames::OnSelcetGun, "OnSelcetGun");
  EXPECT_EQ(core::EventNames::OnRefreshChallengeLimitUI, "OnRefreshChallengeLimitUI");
}

}  // namespace
