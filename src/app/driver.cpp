/*
 * Runs a text script against the game, one command a line. Run reads the lines, and Execute splits
 * each into words, looks the first one up in commands_ and calls it with the rest; a reply goes to
 * out_, while a thrown error becomes one line on err_. Commands that run frames go through Step,
 * which refuses while the game is stopped or paused. A quit asked for during a command is only
 * noted in quitAsked_ and carried out once that command is over.
 */
#include "app/driver.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/driver_ads.h"
#include "app/driver_pointer.h"
#include "app/driver_state.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "screens/back_button.h"
#include "ui/ui_manager.h"

namespace app {

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
// Bounds on one command's time, so a typo cannot run for ever or move the clock out of range:
// a step of at most a day of frames, a wait of at most a day, a clock move of at most a
// hundred years either way.
constexpr int MaxStepFrames = 24 * 3600 * 60;
constexpr double MaxWaitSeconds = 24 * 3600;
// 100 * 365.25 * 86400 = 3155760000, the figure written out in the clock command's error text; the
// two must change together, as must MaxWaitSeconds and the 86400 in wait's text.
constexpr double MaxClockMoveSeconds = 100 * 365.25 * 24 * 3600;

// Both bounds are inclusive and do not count the command's own name.
void NeedArgs(const Driver::Args& args, std::size_t min, std::size_t max, const char* usage) {
  if (args.size() < min || args.size() > max) throw DriverError{std::string("usage: ") + usage};
}

}  // namespace

// The built-in commands capture this, so the driver must stay at the address where it was built.
Driver::Driver(GameHost& host, std::ostream& out, std::ostream& err) : host_(host), out_(out), err_(err) {
  AddBuiltIns();
}

// A name that is already present gets the new command in place of the old one.
void Driver::Add(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

platform::Engine& Driver::RunningEngine() {
  if (!host_.Running()) throw DriverError{"the game is not running: use start first"};
  return host_.GetEngine();
}

// A stopped game is reported before a paused one, so the message names the first thing to put
// right.
void Driver::RequireFrames() {
  RunningEngine();
  if (paused_) throw DriverError{"the game is paused: no frames run until resume"};
}

// The check comes before the loop, so even a count of 0 is an error while paused. The engine
// reference is kept across all the frames, which holds only because a quit asked for inside a
// frame is put off until the command ends.
void Driver::Step(int frames) {
  RequireFrames();
  platform::Engine& engine = host_.GetEngine();
  for (int i = 0; i < frames; ++i) engine.Frame(FrameSeconds);
}

// The flag is cleared even when the game has already stopped, so an old request cannot end a game
// launched later.
void Driver::QuitIfAsked() {
  if (!std::exchange(quitAsked_, false) || !host_.Running()) return;
  host_.Quit();
  paused_ = false;
}

// Blank lines are counted too, so the number in an error matches the line in the script. With
// keepGoing the result is 0 even after errors.
int Driver::Run(std::istream& in, bool keepGoing) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!Execute(line, number) && !keepGoing) return 1;
  }
  return 0;
}

bool Driver::Execute(const std::string& rawLine, int lineNumber) {
  Args words = CommandWords(rawLine);
  if (words.empty()) return true;
  std::string name = words.front();
  words.erase(words.begin());
  try {
    auto it = commands_.find(name);
    if (it == commands_.end()) throw DriverError{"unknown command " + name};
    std::string reply = it->second(words);
    // The reply is already a finished string, so ending the game here cannot spoil it. A failure
    // while quitting is still caught below and replaces the reply with an error.
    QuitIfAsked();
    out_ << reply << '\n';
    // Flushed after each reply, so that a program reading through a pipe gets the answer before it
    // sends its next command.
    out_.flush();
    return true;
  } catch (const DriverError& e) {
    err_ << "error: line " << lineNumber << ": " << e.message << '\n';
  } catch (const DataFolderError&) {
    throw;  // not the script's fault: the run ends with the folder's own message
  } catch (const std::exception& e) {
    err_ << "error: line " << lineNumber << ": " << name << " failed: " << e.what() << '\n';
  }
  err_.flush();
  // A failed command may have run frames before it threw, and one of them may have asked to quit.
  QuitIfAsked();
  return false;
}

void Driver::AddBuiltIns() {
  Add("start", [this](const Args& a) {
    NeedArgs(a, 0, 0, "start");
    if (host_.Running()) throw DriverError{"the game is already running"};
    host_.Launch();
    paused_ = false;
    return std::string("ok");
  });
  Add("step", [this](const Args& a) {
    NeedArgs(a, 0, 1, "step [N]");
    int n = a.empty() ? 1 : ParseInt(a[0]);
    if (n < 0 || n > MaxStepFrames)
      throw DriverError{"step needs a count of 0 to " + std::to_string(MaxStepFrames) + " frames (a day)"};
    Step(n);
    return "frame " + std::to_string(RunningEngine().GetTime().frameCount);
  });
  Add("wait", [this](const Args& a) {
    NeedArgs(a, 1, 1, "wait S");
    double s = ParseDouble(a[0]);
    if (s < 0 || s > MaxWaitSeconds) throw DriverError{"wait needs 0 to 86400 seconds (a day)"};
    // Needed although Step checks as well: "wait 0" runs no frame, so without this it would
    // succeed while paused.
    RequireFrames();
    platform::Engine& engine = host_.GetEngine();
    // Sums of 1/60 are not exact, so the time after 60 frames may fall just short of 1. The small
    // allowance keeps "wait 1" from running a 61st frame.
    double until = engine.GetTime().unscaledTime + s - 1e-9;
    while (engine.GetTime().unscaledTime < until) Step(1);
    return "frame " + std::to_string(engine.GetTime().frameCount);
  });
  Add("clock", [this](const Args& a) {
    NeedArgs(a, 1, 1, "clock +S | clock -S");
    // The sign is required because the move is relative: "clock 60" is refused, "clock +60" goes a
    // minute forward.
    if (a[0].empty() || (a[0][0] != '+' && a[0][0] != '-')) throw DriverError{"clock needs +S or -S"};
    double s = ParseDouble(a[0]);
    if (std::abs(s) > MaxClockMoveSeconds)
      throw DriverError{"clock moves at most 3155760000 seconds (a hundred years) at a time"};
    platform::SimulatedClock* clock = host_.SimulatedClock();
    if (!clock) throw DriverError{"the clock is the system's and cannot be moved"};
    // There is no check for a running game, so the clock can also be moved before start or while
    // paused. The reply is the time after the move.
    clock->Advance(s);
    return std::to_string(clock->NowTicks());
  });
  Add("pause", [this](const Args& a) {
    NeedArgs(a, 0, 0, "pause");
    RunningEngine().DeliverPause(true);
    paused_ = true;
    return std::string("ok");
  });
  Add("resume", [this](const Args& a) {
    NeedArgs(a, 0, 0, "resume");
    RunningEngine().DeliverPause(false);
    paused_ = false;
    return std::string("ok");
  });
  Add("quit", [this](const Args& a) {
    NeedArgs(a, 0, 0, "quit");
    RunningEngine();
    host_.Quit();
    paused_ = false;
    return std::string("ok");
  });
  Add("crash", [this](const Args& a) {
    NeedArgs(a, 0, 0, "crash");
    // Called only for its error when no game is running; restart and quit use it the same way.
    RunningEngine();
    host_.Crash();
    paused_ = false;
    return std::string("ok");
  });
  Add("screens", [this](const Args& a) {
    NeedArgs(a, 0, 0, "screens");
    const nlohmann::json state = CollectState(host_);
    // FindPath returns a pointer into state, so state has to live until the text has been made.
    // The field's absence is what tells that no game is running.
    const nlohmann::json* screens = FindPath(state, "screens");
    if (!screens) throw DriverError{"the game is not running: use start first"};
    return screens->dump();
  });
  Add("restart", [this](const Args& a) {
    NeedArgs(a, 0, 0, "restart");
    RunningEngine();
    host_.Quit();
    host_.Launch();
    paused_ = false;
    return std::string("ok");
  });
  Add("state", [this](const Args& a) {
    NeedArgs(a, 0, 0, "state");
    return CollectState(host_).dump();
  });
  Add("pref", [this](const Args& a) {
    NeedArgs(a, 1, 1, "pref KEY");
    platform::Prefs& prefs = host_.GetPrefs();
    // The stored type decides the form of the reply: the number 5 prints as 5, the string as "5"
    // in quotes, and a missing key as null.
    switch (prefs.TypeOf(a[0])) {
      case platform::Prefs::Type::Int: return nlohmann::json(prefs.GetInt(a[0])).dump();
      case platform::Prefs::Type::Float: return nlohmann::json(prefs.GetFloat(a[0])).dump();
      case platform::Prefs::Type::String: return nlohmann::json(prefs.GetString(a[0])).dump();
      case platform::Prefs::Type::None: break;
    }
    return std::string("null");
  });
  Add("setpref", [this](const Args& a) {
    NeedArgs(a, 3, 3, "setpref KEY int|float|string VALUE");
    platform::Prefs& prefs = host_.GetPrefs();
    if (a[1] == "int")
      prefs.SetInt(a[0], ParseInt(a[2]));
    else if (a[1] == "float")
      prefs.SetFloat(a[0], static_cast<float>(ParseDouble(a[2])));
    else if (a[1] == "string")
      prefs.SetString(a[0], a[2]);
    else
      throw DriverError{"setpref type must be int, float or string, not " + a[1]};
    return std::string("ok");
  });
  Add("delpref", [this](const Args& a) {
    NeedArgs(a, 1, 1, "delpref KEY");
    host_.GetPrefs().DeleteKey(a[0]);
    return std::string("ok");
  });
  Add("log", [](const Args& a) {
    NeedArgs(a, 0, 1, "log [N]");
    int n = a.empty() ? 20 : ParseInt(a[0]);
    // Must come before the cast below, which would turn -1 into a huge count.
    if (n < 0) throw DriverError{"log needs a count of 0 or more"};
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& e : platform::Log::Last(static_cast<std::size_t>(n))) lines.push_back(platform::Log::Format(e));
    return lines.dump();
  });
  Add("expect", [this](const Args& a) {
    if (a.size() < 3 || a[1] != "==") throw DriverError{"usage: expect PATH == VALUE"};
    std::string expected = a[2];
    // A value of several words is joined again with single spaces, so "expect PATH == a b"
    // compares with "a b".
    for (std::size_t i = 3; i < a.size(); ++i) expected += " " + a[i];
    nlohmann::json state = CollectState(host_);
    const nlohmann::json* actual = FindPath(state, a[0]);
    // A missing field is an error at once, whereas await takes it as not there yet and keeps
    // looking.
    if (!actual) throw DriverError{"expect " + a[0] + ": no such field in state"};
    if (!MatchesExpected(*actual, expected))
      throw DriverError{"expect " + a[0] + " == " + expected + ": got " + AsText(*actual)};
    return std::string("ok");
  });
  // What another thread brings (an upload's answer, a download) takes real time: frames run
  // one at a time until the field has the value, for at most AwaitRealSeconds.
  Add("await", [this](const Args& a) {
    if (a.size() < 3 || a[1] != "==") throw DriverError{"usage: await PATH == VALUE"};
    std::string expected = a[2];
    for (std::size_t i = 3; i < a.size(); ++i) expected += " " + a[i];
    // Without this, a field that already has the value would let await succeed while the game is
    // paused.
    RequireFrames();
    // A steady clock measures the limit, so neither the clock command nor a change of the system
    // time can stretch or shorten it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(AwaitRealSeconds);
    for (;;) {
      // State is collected afresh on each round and compared before the time limit is tested, so a
      // value that arrives with the last frame still counts.
      const nlohmann::json state = CollectState(host_);
      const nlohmann::json* actual = FindPath(state, a[0]);
      if (actual && MatchesExpected(*actual, expected))
        return "frame " + std::to_string(RunningEngine().GetTime().frameCount);
      if (std::chrono::steady_clock::now() >= until)
        throw DriverError{"await " + a[0] + " == " + expected + ": still " + (actual ? AsText(*actual) : "absent") +
                          " after " + std::to_string(static_cast<int>(AwaitRealSeconds)) + " s"};
      Step(1);
      // Frames here are not held to real time, so the loop would keep the processor busy; yielding
      // gives the thread that brings the answer a chance to run.
      std::this_thread::yield();
    }
  });
  Add("back", [this](const Args& a) {
    NeedArgs(a, 0, 0, "back");
    RunningEngine();
    // The action only sets the flag, whether it is called now or in a later frame; QuitIfAsked
    // ends the game after the command in which that happens.
    switch (screens::PressBack(ui::UIManager::Instance(), [this] { quitAsked_ = true; })) {
      case screens::BackOutcome::ClosedPopup: return std::string("closed");
      case screens::BackOutcome::AskedToQuit: return std::string("asked to quit");
      case screens::BackOutcome::Ignored: break;
    }
    return std::string("ignored");
  });
  AddPointerCommands(*this);
  AddAdCommands(*this);
}

}  // namespace app
