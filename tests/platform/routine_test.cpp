/*
 * Runs coroutine routines through the engine's scheduler and checks when they resume, in what
 * order, and what ends them. Components hold the coroutine bodies; a test hands one to
 * StartRoutine, which runs it up to its first wait and returns an id, then advances frames with
 * Step or Frame and reads the counters, flags and tag lists the bodies wrote. Ids serve to stop,
 * query and wait on routines, also after these have ended. The RoutineFrames tests work below the
 * scheduler, resuming and destroying raw coroutine handles to check where frames lie in memory and
 * how they are reused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/node.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

using platform::Node;
using platform::Routine;

namespace {

// Coroutine bodies for the scheduler tests. They are member functions, so a suspended frame still
// refers to this component. `finished` is set after a wait and never reset, so a runner can time
// one wait per test.
struct Runner : platform::Component {
  int ticks = 0;
  bool finished = false;
  Routine CountScaled(double seconds) {
    co_await platform::WaitSeconds{seconds};
    finished = true;
  }
  Routine CountReal(double seconds) {
    co_await platform::WaitRealSeconds{seconds};
    finished = true;
  }
  // Counts before it waits, so `ticks` is 1 right after the start and 1 + n after n frames. The
  // loop has no exit; the routine lasts until something stops it.
  Routine EveryFrame() {
    while (true) {
      ++ticks;
      co_await platform::WaitFrame{};
    }
  }
  // Waits a frame first, so the exception is thrown inside the scheduler's pass and not inside
  // StartRoutine.
  Routine Fails() {
    co_await platform::WaitFrame{};
    throw std::runtime_error("routine broke");
  }
};

class Routines : public testing_support::EngineFixture {
 protected:
  // Base classes are constructed before members, so the EngineFixture part is complete when this
  // node is created.
  Runner* runner = Node::Create("runner")->AddComponent<Runner>();

  // Frames until the runner finishes, at most `limit`.
  int FramesUntilFinished(int limit) {
    // Counts from this call, not from the routine's start: a routine that finishes in the third
    // Step from here gives 3. The limit also bounds a wait that never ends, which gives -1.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (runner->finished) return i;
    }
    return -1;
  }
};

struct WaitCase {
  const char* name;
  double timeScale;
  bool real;
  double seconds;
  int frames;  // -1: never within the limit
};

class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

// Sets the time scale before the start, so the whole wait runs at the case's speed.
TEST_P(RoutineWaits, ResumeWhenTheirTimeHasPassed) {
  const WaitCase& c = GetParam();
  engine->GetTime().timeScale = c.timeScale;
  runner->StartRoutine(c.real ? runner->CountReal(c.seconds) : runner->CountScaled(c.seconds), "wait");
  EXPECT_EQ(FramesUntilFinished(240), c.frames);
}

// The counts take a Step as 1/60 s. A scaled wait needs seconds * 60 / timeScale frames: one
// second takes 30 at scale 2 and 120 at 0.5, and at 0 it is still waiting after 240. A real wait
// takes 60 at either scale. Zero seconds still costs one frame.
INSTANTIATE_TEST_SUITE_P(
    ScaleAndKind, RoutineWaits,
    ::testing::Values(WaitCase{"ScaledAtNormalSpeed", 1, false, 1, 60},
                      WaitCase{"ScaledAtDoubleSpeed", 2, false, 1, 30}, WaitCase{"ScaledWhilePaused", 0, false, 1, -1},
                      WaitCase{"ScaledAtHalfSpeed", 0.5, false, 1, 120}, WaitCase{"RealWhilePaused", 0, true, 1, 60},
                      WaitCase{"RealAtDoubleSpeed", 2, true, 1, 60}, WaitCase{"ZeroSecondsIsOneFrame", 1, false, 0, 1}),
    testing_support::CaseName{});

TEST_F(Routines, AFrameWaitResumesOncePerFrameFromTheNextFrame) {
  runner->StartRoutine(runner->EveryFrame());
  EXPECT_EQ(runner->ticks, 1) << "the body runs at once up to its first wait";
  // One tick from the start and one from each of the three frames make 4.
  Step(3);
  EXPECT_EQ(runner->ticks, 4);
}

TEST_F(Routines, StopByIdByNameAndAll) {
  auto a = runner->StartRoutine(runner->EveryFrame(), "a");
  runner->StartRoutine(runner->EveryFrame(), "b");
  // Names need not be unique. Stopping by id takes the count from 3 to 2, and stopping "b" ends
  // both routines of that name, leaving 0.
  runner->StartRoutine(runner->EveryFrame(), "b");
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 3u);
  runner->StopRoutine(a);
  EXPECT_FALSE(runner->IsRoutineRunning(a));
  runner->StopRoutine("b");
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
  runner->StartRoutine(runner->EveryFrame());
  runner->StopAllRoutines();
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
}

// The tick count tells the two cases apart: 1 at the start, 2 after a frame with the component
// disabled, and still 2 after reactivation, because routines ended by deactivating the node are
// not restarted.
TEST_F(Routines, DeactivatingTheNodeEndsItsRoutinesButDisablingTheComponentDoesNot) {
  runner->StartRoutine(runner->EveryFrame());
  runner->SetEnabled(false);
  Step();
  EXPECT_EQ(runner->ticks, 2);
  runner->SetEnabled(true);
  runner->GetNode().SetActive(false);
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
  runner->GetNode().SetActive(true);
  Step(2);
  EXPECT_EQ(runner->ticks, 2);
}

TEST_F(Routines, AnInactiveNodeCannotStartRoutines) {
  runner->GetNode().SetActive(false);
  // Id 0 is the answer for a start that was refused; no running routine gets it.
  EXPECT_EQ(runner->StartRoutine(runner->EveryFrame(), "late"), 0u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "routine 'late' cannot start"));
}

TEST_F(Routines, DestroyingTheNodeEndsItsRoutines) {
  runner->StartRoutine(runner->EveryFrame());
  Node::Destroy(&runner->GetNode());
  Step();
  // Asked of the engine and not of `runner`, which must not be used once its node has been
  // destroyed.
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
}

// "fragile" throws in the first frame's pass while "steady" is also due. The steady one must miss
// no frame: 1 tick at the start plus 2 frames gives 3.
TEST_F(Routines, AFailingRoutineIsLoggedAndEndsAlone) {
  runner->StartRoutine(runner->Fails(), "fragile");
  runner->StartRoutine(runner->EveryFrame(), "steady");
  Step(2);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "routine 'fragile' on runner failed: routine broke"));
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 1u);
  EXPECT_EQ(runner->ticks, 3);
}

TEST_F(Routines, WaitUntilAndWaitRoutine) {
  bool open = false;
  int stage = 0;
  // A lambda coroutine keeps its captures in the closure object, not in its frame. The closure
  // must therefore be a named local that outlives the routine; calling a temporary lambda would
  // leave the body with dangling captures after its first wait.
  auto gate = [&]() -> Routine {
    co_await platform::WaitUntil{[&] { return open; }};
    stage = 1;
  };
  auto id = runner->StartRoutine(gate());
  // Takes `id` by copy and the flags by reference, so that it sees the gate's write to `stage`.
  auto follower = [&, id]() -> Routine {
    co_await platform::WaitRoutine{id};
    EXPECT_EQ(stage, 1);
    stage = 2;
  };
  runner->StartRoutine(follower());
  Step(5);
  EXPECT_EQ(stage, 0);
  open = true;
  Step();
  EXPECT_EQ(stage, 2) << "the follower is checked after the gate in the same pass";
}

// Routines waiting on time are kept by wake time; these pin what that must not change.
struct RoutineRecorder : platform::Component {
  std::vector<int> order;
  Routine WakeAfter(int tag, double seconds) {
    co_await platform::WaitSeconds{seconds};
    order.push_back(tag);
  }
  // Sleeps far beyond any time these tests reach, so it ends by being stopped.
  Routine Sleep() {
    while (true) co_await platform::WaitSeconds{1e9};
  }
  // Takes a pointer because the victim starts later and its id is not known yet. The pointer is
  // read at the wake half a second on, so the caller must fill in the id by then and keep the
  // variable alive.
  Routine StopsThen(platform::RoutineId* victim, int tag) {
    co_await platform::WaitSeconds{0.5};
    StopRoutine(*victim);
    order.push_back(tag);
  }
};

class TimedRoutines : public Routines {
 protected:
  RoutineRecorder* rec = Node::Create("recorder")->AddComponent<RoutineRecorder>();
};

TEST_F(TimedRoutines, ThoseWakingInTheSameFrameResumeInTheOrderTheyStarted) {
  // Different wake times inside one frame's step: all wake at frame 30, in start order.
  for (int tag : {1, 2, 3, 4, 5}) rec->StartRoutine(rec->WakeAfter(tag, 0.5 - tag * 0.001));
  // The waits run from 0.499 s down to 0.495 s, so the last started has the earliest wake time.
  // After 29 frames 0.483 s have passed and none is due; frame 30 reaches 0.5 s and all are.
  // Resuming by wake time would give 5, 4, 3, 2, 1.
  Step(29);
  EXPECT_TRUE(rec->order.empty());
  Step();
  EXPECT_EQ(rec->order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(TimedRoutines, ATimeScaleChangeMidWaitStretchesOnlyTheRest) {
  runner->StartRoutine(runner->CountScaled(1), "wait");
  Step(30);
  engine->GetTime().timeScale = 0.5;
  // Thirty frames at normal speed use up 0.5 s of the wait. The other 0.5 s at half speed takes a
  // real second, or 60 frames.
  EXPECT_EQ(FramesUntilFinished(240), 60) << "half a second left at half speed";
}

TEST_F(TimedRoutines, OneStoppedByAnEarlierOneDueInTheSamePassDoesNotRun) {
  platform::RoutineId victim = 0;
  rec->StartRoutine(rec->StopsThen(&victim, 1));
  // Both routines are due at frame 30. The first started runs first and stops this one before its
  // turn, so tag 2 must not appear although its time has come.
  victim = rec->StartRoutine(rec->WakeAfter(2, 0.5));
  Step(40);
  EXPECT_EQ(rec->order, (std::vector<int>{1}));
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
}

// A pass walks the routines polled each frame and the timers due in one start order, and a
// routine stopped during the pass (by itself or by one before it) is not resumed again.
struct PassRecorder : platform::Component {
  std::vector<int> order;
  platform::RoutineId victim = 0;
  Routine OnFrames(int tag) {
    while (true) {
      co_await platform::WaitFrame{};
      order.push_back(tag);
    }
  }
  Routine OnTime(int tag) {
    while (true) {
      // One frame's time, so this timed routine falls due in each Step just as the polled ones do.
      co_await platform::WaitSeconds{1.0 / 60};
      order.push_back(tag);
    }
  }
  Routine OnCondition(int tag) {
    while (true) {
      co_await platform::WaitUntil{[] { return true; }};
      order.push_back(tag);
    }
  }
  // Stopping itself does not cut the body short: it runs on to its next wait and is not resumed
  // from there. A resume would show up as -tag in `order`.
  Routine StopsItselfOnTime(int tag) {
    co_await platform::WaitSeconds{1.0 / 60};
    order.push_back(tag);
    StopRoutine(self);
    co_await platform::WaitSeconds{0};
    order.push_back(-tag);
  }
  Routine StopsTheVictim(int tag) {
    co_await platform::WaitSeconds{1.0 / 60};
    order.push_back(tag);
    StopRoutine(victim);
  }
  // Set by the test after StartRoutine has returned the id. That is early enough, because the body
  // first reads it after its first wait.
  platform::RoutineId self = 0;
};

TEST_F(TimedRoutines, PolledAndTimedRoutinesShareOneStartOrderAndStopsTakeHoldMidPass) {
  auto* pass = Node::Create("pass")->AddComponent<PassRecorder>();
  pass->StartRoutine(pass->OnTime(1));
  pass->StartRoutine(pass->OnFrames(2));
  pass->self = pass->StartRoutine(pass->StopsItselfOnTime(3));
  pass->StartRoutine(pass->OnCondition(4));
  pass->StartRoutine(pass->StopsTheVictim(5));
  pass->victim = pass->StartRoutine(pass->OnFrames(6));
  pass->StartRoutine(pass->OnTime(7));
  Step();
  // Routine 5 stops 6 before its turn, so 6 is missing while 7, started later, still runs. Routine
  // 3 has recorded its tag before it stops itself.
  EXPECT_EQ(pass->order, (std::vector<int>{1, 2, 3, 4, 5, 7}));
  pass->order.clear();
  Step();
  EXPECT_EQ(pass->order, (std::vector<int>{1, 2, 4, 7}));
  // Routine 3 stopped itself, 5 ran to its end and 6 was stopped, which leaves 1, 2, 4 and 7.
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 4u);
}

TEST_F(TimedRoutines, StoppedSleepersLeaveNoTraceInLaterWakes) {
  // Three rounds start and stop 600 sleepers in all, so later rounds begin with places that
  // earlier ones gave up.
  for (int round = 0; round < 3; ++round) {
    std::vector<platform::RoutineId> ids;
    for (int i = 0; i < 200; ++i) ids.push_back(rec->StartRoutine(rec->Sleep()));
    for (auto id : ids) rec->StopRoutine(id);
  }
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
  // New routines take the freed places; each wakes once, at its own time.
  rec->StartRoutine(rec->WakeAfter(1, 1.0 / 60));
  rec->StartRoutine(rec->WakeAfter(2, 2.0 / 60));
  Step();
  EXPECT_EQ(rec->order, (std::vector<int>{1}));
  Step(5);
  EXPECT_EQ(rec->order, (std::vector<int>{1, 2}));
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
}

// Too few to be compacted away, stopped sleepers stay in the wheels until their time. By
// then their places and frames serve new routines, which must wake at their own time only.
TEST_F(TimedRoutines, StoppedSleepersMetAtTheirTimeWakeNoneOfTheRoutinesInTheirPlaces) {
  std::vector<platform::RoutineId> ids;
  for (int i = 0; i < 8; ++i) ids.push_back(rec->StartRoutine(rec->WakeAfter(100 + i, 0.5)));
  // Stops those with even i, so 101, 103, 105 and 107 live on and four places come free for the
  // routines started next.
  for (int i = 0; i < 8; i += 2) rec->StopRoutine(ids[static_cast<std::size_t>(i)]);
  for (int tag : {1, 2, 3, 4}) rec->StartRoutine(rec->WakeAfter(tag, 1.0));
  Step(30);
  EXPECT_EQ(rec->order, (std::vector<int>{101, 103, 105, 107}));
  // Once every stale one has been met, a stop in the pass still holds for a later wake.
  platform::RoutineId victim = 0;
  // Started at frame 30 with half a second to wait, it is due at frame 60 together with tags 1 to
  // 4, which began at frame 0 with a full second. Started after them, it runs fifth, then stops
  // tag 6, which is due in the same pass.
  rec->StartRoutine(rec->StopsThen(&victim, 5));
  victim = rec->StartRoutine(rec->WakeAfter(6, 0.5));
  Step(30);
  EXPECT_EQ(rec->order, (std::vector<int>{101, 103, 105, 107, 1, 2, 3, 4, 5}));
  Step(30);
  EXPECT_EQ(rec->order.size(), 9u) << "the stopped one never wakes";
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
}

TEST_F(TimedRoutines, AZeroWaitStartedDuringThePassWaitsForTheNextFrame) {
  int frames = 0;
  auto starter = [&]() -> Routine {
    co_await platform::WaitFrame{};
    // Starts a routine while the scheduler is inside its pass. `frames` is set afterwards, so the
    // empty `order` is known to come from the new routine waiting and not from the starter having
    // failed to run.
    rec->StartRoutine(rec->WakeAfter(7, 0));
    frames = 1;
  };
  rec->StartRoutine(starter());
  Step();
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(rec->order.empty()) << "started in this frame's pass";
  Step();
  EXPECT_EQ(rec->order, (std::vector<int>{7}));
}

// Waits from a frame to beyond the timer ring's minute, met in frames of 1/60 s and in one
// long frame that jumps past the whole ring: each wakes in the first frame at or after its
// time, and the ones woken together run in start order.
struct LongWaitCase {
  const char* name;
  double frameSeconds;
  int frames;
  std::vector<int> woken;  // tags woken by the end, in order
};

class LongWaits : public TimedRoutines, public ::testing::WithParamInterface<LongWaitCase> {};

TEST_P(LongWaits, WakeInTheFirstFrameAtOrAfterTheirTime) {
  const LongWaitCase& c = GetParam();
  // The index is the tag: 0 waits 90 s, 1 waits 0.25 s, 2 waits 59.99 s, 3 practically forever, 4
  // waits 61 s and 5 waits 30 s. They are unsorted so that wake order and start order differ.
  const std::vector<double> waits{90, 0.25, 59.99, 1e9, 61, 30};
  for (std::size_t i = 0; i < waits.size(); ++i) rec->StartRoutine(rec->WakeAfter(static_cast<int>(i), waits[i]));
  for (int i = 0; i < c.frames; ++i) engine->Frame(c.frameSeconds);
  EXPECT_EQ(rec->order, c.woken);
}

// At 1/60 s a frame, 0.25 s is frame 15, and 59.99 s is 3599.4 frames, so tag 2 wakes at 3600 and
// not at 3599. One frame of 200 s wakes all but tag 3, in start order. With frames of 50 s the
// first wakes 1 and 5, and the second, at 100 s, wakes 0, 2 and 4, again in start order.
INSTANTIATE_TEST_SUITE_P(FramesAndJumps, LongWaits,
                         ::testing::Values(LongWaitCase{"QuarterSecond", 1.0 / 60, 15, {1}},
                                           LongWaitCase{"JustBeforeAMinute", 1.0 / 60, 3599, {1, 5}},
                                           LongWaitCase{"JustPastAMinute", 1.0 / 60, 3600, {1, 5, 2}},
                                           LongWaitCase{"PastTheRing", 1.0 / 60, 3661, {1, 5, 2, 4}},
                                           LongWaitCase{"NinetySeconds", 1.0 / 60, 5400, {1, 5, 2, 4, 0}},
                                           LongWaitCase{"OneLongFrame", 200, 1, {0, 1, 2, 4, 5}},
                                           LongWaitCase{"TwoFramesOfFifty", 50, 2, {1, 5, 0, 2, 4}}),
                         testing_support::CaseName{});

TEST_F(TimedRoutines, AWaitThatIsNotANumberNeverEndsAndKeepsOthersOnTime) {
  // Comparisons with NaN are false, so a NaN wake time must neither count as reached nor disturb
  // the ordering of the other timers.
  rec->StartRoutine(rec->WakeAfter(1, std::nan("")));
  rec->StartRoutine(rec->WakeAfter(2, 0.5));
  rec->StartRoutine(rec->WakeAfter(3, 120));
  Step(30);
  EXPECT_EQ(rec->order, (std::vector<int>{2}));
  engine->Frame(1e6);
  EXPECT_EQ(rec->order, (std::vector<int>{2, 3}));
  // Even after a frame of a million seconds the NaN wait is still running; it is the one left.
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 1u);
}

TEST_F(TimedRoutines, ManyStoppedLongSleepersAreDroppedAndTheirPlacesReused) {
  // Stopped sleepers far and near are dropped as the wheels compact; the live ones keep
  // their times.
  for (int round = 0; round < 20; ++round) {
    std::vector<platform::RoutineId> ids;
    // Half of them wait 2 s and half 10,000 s, so both near and far timers are left stopped. Their
    // shared tag 100 would show in `order` if one woke.
    for (int i = 0; i < 500; ++i) ids.push_back(rec->StartRoutine(rec->WakeAfter(100, i % 2 ? 1e4 : 2.0)));
    for (auto id : ids) rec->StopRoutine(id);
  }
  rec->StartRoutine(rec->WakeAfter(1, 2.0));
  rec->StartRoutine(rec->WakeAfter(2, 100.0));
  engine->Frame(3);
  EXPECT_EQ(rec->order, (std::vector<int>{1}));
  // Jumps past the 10,000 s of the stopped sleepers too, so a leftover timer would be met in this
  // frame.
  engine->Frame(1e5);
  EXPECT_EQ(rec->order, (std::vector<int>{1, 2}));
}

// An id keeps naming its own routine only: once that routine has ended, the id is stale,
// even when a new routine has taken its place in the scheduler.
enum class Ending { StoppedById, StoppedByName, Finished, Failed };
struct EndingCase {
  const char* name;
  Ending ending;
};

// Runs a test once for each way a routine can end, as the scheduler may free its place by a
// different path each time.
class EndedRoutines : public Routines, public ::testing::WithParamInterface<EndingCase> {
 protected:
  Routine OneFrame() {
    co_await platform::WaitFrame{};
  }
  // Starts a routine and ends it the case's way; returns its id.
  platform::RoutineId StartAndEnd() {
    const Ending ending = GetParam().ending;
    Routine body = ending == Ending::Finished ? OneFrame()
                   : ending == Ending::Failed ? runner->Fails()
                                              : runner->EveryFrame();
    const platform::RoutineId id = runner->StartRoutine(std::move(body), "first");
    EXPECT_TRUE(runner->IsRoutineRunning(id));
    if (ending == Ending::StoppedById) runner->StopRoutine(id);
    if (ending == Ending::StoppedByName) runner->StopRoutine("first");
    // A stop takes effect at once, but a body that returns or throws does so in the next pass and
    // needs a frame to get there.
    if (ending == Ending::Finished || ending == Ending::Failed) Step();
    EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
    return id;
  }
};

TEST_P(EndedRoutines, AStaleIdNamesNeitherItsOldRoutineNorTheOneInItsPlace) {
  const platform::RoutineId stale = StartAndEnd();
  // The routine that just ended may itself have ticked, by a number that depends on the case, so
  // later ticks are compared with this count.
  const int ticksBefore = runner->ticks;
  const platform::RoutineId next = runner->StartRoutine(runner->EveryFrame(), "next");
  ASSERT_NE(next, 0u);
  EXPECT_NE(next, stale);
  EXPECT_FALSE(runner->IsRoutineRunning(stale));
  EXPECT_TRUE(runner->IsRoutineRunning(next));

  runner->StopRoutine(stale);
  EXPECT_TRUE(runner->IsRoutineRunning(next)) << "stopping a stale id stops nothing";
  bool followed = false;
  auto follower = [&]() -> Routine {
    co_await platform::WaitRoutine{stale};
    followed = true;
  };
  runner->StartRoutine(follower());
  Step();
  EXPECT_TRUE(followed) << "waiting on a stale id ends at the next frame";
  // One tick comes from starting "next", which runs up to its first wait, and one from the Step.
  EXPECT_EQ(runner->ticks, ticksBefore + 2) << "the routine in the old one's place runs on";
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 1u);
}

// Shared by two suites, so a way of ending added here is tested for stale ids and for ownership
// alike.
const auto EndingCases = ::testing::Values(
    EndingCase{"stopped by id", Ending::StoppedById}, EndingCase{"stopped by name", Ending::StoppedByName},
    EndingCase{"finished", Ending::Finished}, EndingCase{"failed", Ending::Failed});
INSTANTIATE_TEST_SUITE_P(Routines, EndedRoutines, EndingCases, testing_support::CaseName{});

// Stopping a component's routines by name or all at once stops those it owns and running,
// whatever became of the others: one of its routines ended the case's way and a routine of
// another component's took its place in the scheduler.
class OwnedRoutines : public Routines, public ::testing::WithParamInterface<EndingCase> {
 protected:
  Runner* other = Node::Create("other")->AddComponent<Runner>();
};

TEST_P(OwnedRoutines, StopOnlyTheirOwnersRoutines) {
  const Ending ending = GetParam().ending;
  // Asks the scheduler and not a component, so ids of both owners can be checked in one list.
  auto running = [&](std::initializer_list<platform::RoutineId> ids) {
    std::vector<bool> are;
    for (platform::RoutineId id : ids) are.push_back(engine->GetRoutines().IsRunning(id));
    return are;
  };
  const platform::RoutineId a1 = runner->StartRoutine(runner->EveryFrame(), "blink");
  const platform::RoutineId b1 = other->StartRoutine(other->EveryFrame(), "blink");
  // A wait of zero seconds finishes in the next frame, so the single Step below ends this routine
  // in both the finished and the failed case.
  Routine middle = ending == Ending::Finished ? runner->CountScaled(0)
                   : ending == Ending::Failed ? runner->Fails()
                                              : runner->EveryFrame();
  const platform::RoutineId a2 = runner->StartRoutine(std::move(middle), "middle");
  const platform::RoutineId b2 = other->StartRoutine(other->EveryFrame(), "blink");
  const platform::RoutineId a3 = runner->StartRoutine(runner->EveryFrame(), "blink");
  const platform::RoutineId a4 = runner->StartRoutine(runner->EveryFrame(), "last");
  if (ending == Ending::StoppedById) runner->StopRoutine(a2);
  if (ending == Ending::StoppedByName) runner->StopRoutine("middle");
  if (ending == Ending::Finished || ending == Ending::Failed) Step();
  ASSERT_FALSE(engine->GetRoutines().IsRunning(a2));
  // Started after the middle routine has ended, so it can take that place: a routine of `other`
  // then sits where one of `runner`'s was.
  const platform::RoutineId b3 = other->StartRoutine(other->EveryFrame(), "blink");

  runner->StopRoutine("blink");
  // Both components use the name "blink", yet a1 and a3 alone end: a4 has another name, and the b
  // routines have another owner.
  EXPECT_EQ(running({a1, a3, a4, b1, b2, b3}), (std::vector<bool>{false, false, true, true, true, true}));
  runner->StopAllRoutines();
  EXPECT_EQ(running({a4, b1, b2, b3}), (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 3u);
  const int ticks = other->ticks;
  Step();
  // b1, b2 and b3 share one counter, so a frame adds 3 if all of them survived.
  EXPECT_EQ(other->ticks, ticks + 3);
  other->StopAllRoutines();
  EXPECT_EQ(engine->GetRoutines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Routines, OwnedRoutines, EndingCases, testing_support::CaseName{});

TEST_F(Routines, IdsNeverIssuedNameNothing) {
  std::vector<platform::RoutineId> issued;
  for (int i = 0; i < 5; ++i) issued.push_back(runner->StartRoutine(runner->EveryFrame()));
  // Stopping one and starting another lets a place be used twice, so the made-up ids are also
  // tried against a reused place. Five routines are left running.
  runner->StopRoutine(issued[1]);
  issued.push_back(runner->StartRoutine(runner->EveryFrame()));
  const platform::RoutineId some = issued[2];
  for (platform::RoutineId made : {platform::RoutineId{0}, platform::RoutineId{1}, platform::RoutineId{12345},
                                   some + 1, some - 1, some << 1, some | (platform::RoutineId{1} << 62),
                                   ~platform::RoutineId{0}}) {
    // A made-up value may happen to equal an id that was handed out, and such a value proves
    // nothing here, so it is skipped.
    if (std::find(issued.begin(), issued.end(), made) != issued.end()) continue;
    EXPECT_FALSE(runner->IsRoutineRunning(made)) << made;
    runner->StopRoutine(made);
    EXPECT_EQ(engine->GetRoutines().RunningCount(), 5u) << made;
  }
}

TEST_F(Routines, AWaitOnARoutineEndsInTheFrameAfterItsRoutineStops) {
  // Among many, a waiter sees exactly the routine it waits on.
  std::vector<platform::RoutineId> ids;
  for (int i = 0; i < 100; ++i) ids.push_back(runner->StartRoutine(runner->EveryFrame()));
  std::vector<int> done;
  // Parameters are copied into the coroutine's frame, so `id` and `tag` stay valid after the loop
  // that passes them has moved on. The closure itself must still outlive the routines.
  auto follower = [&](platform::RoutineId id, int tag) -> Routine {
    co_await platform::WaitRoutine{id};
    done.push_back(tag);
  };
  for (int tag : {10, 50, 99}) runner->StartRoutine(follower(ids[static_cast<std::size_t>(tag)], tag));
  Step(3);
  EXPECT_TRUE(done.empty());
  runner->StopRoutine(ids[50]);
  Step();
  EXPECT_EQ(done, (std::vector<int>{50}));
  // Stopped in the opposite order to that in which the followers started, so the expected 10, 99
  // shows start order and not stop order.
  runner->StopRoutine(ids[99]);
  runner->StopRoutine(ids[10]);
  Step();
  EXPECT_EQ(done, (std::vector<int>{50, 10, 99})) << "woken in start order";
}

// Frames: recycled by size, each on a cache line of its own, packed side by side.
struct FrameMaker {
  // Not a component: its routines never reach a scheduler, and the tests resume and destroy them
  // by hand.
  long counter = 0;
  Routine Small() {
    while (true) {
      ++counter;
      co_await platform::WaitFrame{};
    }
  }
  Routine Large() {
    // Read again after the wait, so the array has to live in the coroutine frame. This makes the
    // frame at least 3000 bytes, another size than Small's.
    char scratch[3000] = {};
    while (true) {
      ++counter;
      scratch[counter % 3000] = static_cast<char>(counter);
      co_await platform::WaitFrame{};
      counter += scratch[0];
    }
  }
};

TEST(RoutineFrames, AreAlignedRecycledBySizeAndNeverOverlap) {
  FrameMaker maker;
  // Release hands the frame over to the caller, so it outlives `r`, and each address kept must be
  // destroyed exactly once by the test.
  auto address = [](Routine& r) { return reinterpret_cast<std::uintptr_t>(r.Release().address()); };
  auto destroy = [](std::uintptr_t a) { platform::Routine::Handle::from_address(reinterpret_cast<void*>(a)).destroy(); };
  // More than one block's worth, so frames come from several blocks.
  std::vector<std::uintptr_t> frames;
  for (int i = 0; i < 20000; ++i) {
    Routine r = maker.Small();
    frames.push_back(address(r));
  }
  std::vector<std::uintptr_t> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(sorted[i] % 64, 0u) << "frame " << i << " starts inside a cache line";
    if (i > 0) {
      ASSERT_GE(sorted[i] - sorted[i - 1], 64u) << "frames " << i - 1 << " and " << i << " overlap";
    }
  }
  // Each frame runs on its own state.
  for (std::uintptr_t a : {frames[0], frames[9999], frames[19999]})
    platform::Routine::Handle::from_address(reinterpret_cast<void*>(a)).resume();
  // Bodies begin suspended, so creating 20,000 routines counts nothing and the three resumes give
  // 3.
  EXPECT_EQ(maker.counter, 3);

  // A freed frame is the next one of its size; a frame of another size does not take it.
  const std::uintptr_t freed = frames[5000];
  destroy(freed);
  Routine large = maker.Large();
  const std::uintptr_t largeAt = address(large);
  EXPECT_NE(largeAt, freed);
  EXPECT_EQ(largeAt % 64, 0u);
  platform::Routine::Handle::from_address(reinterpret_cast<void*>(largeAt)).resume();
  Routine again = maker.Small();
  EXPECT_EQ(address(again), freed);
  destroy(largeAt);
  // `frames` still lists the freed address, which now holds the frame of `again`. This loop
  // therefore destroys that one too; destroying it separately would free it twice.
  for (std::uintptr_t a : frames) destroy(a);
}

TEST(RoutineFrames, OnceAllHaveGoneTheNextLieWhereTheFirstDidInStartOrder) {
  // Whatever order the old ones ended in, so a run of routines costs the same each time.
  FrameMaker maker;
  // The handles are released, so the caller owns the frames and must destroy them.
  auto make = [&](std::size_t n) {
    std::vector<platform::Routine::Handle> made;
    for (std::size_t i = 0; i < n; ++i) made.push_back(maker.Small().Release());
    return made;
  };
  std::vector<platform::Routine::Handle> first = make(1000);
  // 7919 and 1000 share no factor, so the index visits each frame once in scattered order: 0, 919,
  // 838 and so on. With a count that is a multiple of 7919, some frames would be destroyed twice.
  for (std::size_t i = 0; i < first.size(); ++i) first[(i * 7919) % first.size()].destroy();
  std::vector<platform::Routine::Handle> second = make(1000);
  // The first handles are dangling by now. Their address may still be compared, but they must not
  // be resumed.
  for (std::size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(second[i].address(), first[i].address()) << "routine " << i;
  for (auto h : second) h.destroy();
}

TEST(RoutineFrames, AThreadsFramesGoWithItAndItsRoutinesRunAndEndThere) {
  // Under the leak checker, blocks left behind by a finished thread are reported.
  long counted = 0;
  // Frames are made, resumed and destroyed on the worker, so none is left alive when the thread
  // ends.
  std::thread worker([&] {
    FrameMaker maker;
    std::vector<Routine> routines;
    for (int i = 0; i < 1000; ++i) routines.push_back(maker.Small());
    for (auto& r : routines) {
      // Release leaves the vector's Routine without a frame, so the handle is destroyed here and
      // not again with the vector.
      auto h = r.Release();
      h.resume();
      h.resume();
      h.destroy();
    }
    // Written before the thread ends and read after join, which orders the two accesses. Two
    // resumes of 1000 routines give 2000.
    counted = maker.counter;
  });
  worker.join();
  EXPECT_EQ(counted, 2000);
}

}  // namespace
