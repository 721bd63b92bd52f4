/*
 * Checks the scripted driver and the command line at three depths. Drive runs a script inside the
 * test process on a fresh host and captures the driver's two streams; RunBinary starts the built
 * game through the shell and reads its output back from files; the option tests call
 * ParseCommandLine directly. Nothing but the data folder links one run to the next, so tests that
 * need a clean store make a new temporary folder, and the one about kept folders passes the same
 * folder twice. Replies are matched by position or as the last line of output, which relies on
 * each command answering with a single line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/driver.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace {

struct DriveResult {
  int status;
  std::string out;
  std::string err;
};

// Runs the whole script against one host with a fixed seed, so random choices do not vary between
// runs. The host is gone on return, but whatever it stored stays in data, which belongs to the
// caller.
DriveResult Drive(const std::filesystem::path& data, const std::string& script) {
  app::HostOptions options;
  options.dataDir = data;
  options.seed = 1;
  app::GameHost host(options);
  std::ostringstream out, err;
  app::Driver driver(host, out, err);
  std::istringstream in(script);
  int status = driver.Run(in);
  return {status, out.str(), err.str()};
}

TEST(Driver, EveryCommandRepliesWithOneLine) {
  testing_support::TempDir dir;
  // Eight lines give six replies, since the comment and the blank line get none. The replies in
  // order are setpref, pref, start, step, state and log, so index 1 is the stored 3 and index 3 is
  // the frame count.
  DriveResult r = Drive(dir.Path(), "setpref k int 3\n# a comment\n\npref k\nstart\nstep 2\nstate\nlog 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> replies;
  for (std::string l; std::getline(lines, l);) replies.push_back(l);
  ASSERT_EQ(replies.size(), 6u);
  EXPECT_EQ(replies[1], "3");
  EXPECT_EQ(replies[3], "frame 2");
  EXPECT_NE(replies[4].find("\"frameCount\":2"), std::string::npos);
}

struct BadLine {
  std::string name;
  std::string script;
  std::string message;
};

class DriverErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(DriverErrors, StopTheRunWithTheLineNumber) {
  testing_support::TempDir dir;
  // The extra state command is a tripwire: had the driver gone on after the failing line, its
  // reply would put "running" on standard output. The messages that contain that word go to
  // stderr, which is checked separately.
  DriveResult r = Drive(dir.Path(), GetParam().script + "\nstate\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("running"), std::string::npos) << "nothing runs after the error";
}

// Each value is chosen to reach one particular check. 2147483647 still fits a 32-bit int, so it
// passes as a whole number and is refused for its size, while "x" fails earlier. The clock is
// tried in both directions: 1e308 forward, and 9e11 seconds back, about 28,500 years. Cases whose
// message has no line number pin the wording alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverErrors,
    ::testing::Values(
        BadLine{"UnknownCommand", "jump", "error: line 1: unknown command jump"},
        BadLine{"StepCountNotANumber", "start\nstep x", "error: line 2: not a whole number: x"},
        BadLine{"StepBeforeStart", "step", "error: line 1: the game is not running"},
        BadLine{"FailedExpect", "start\nexpect scene == Elsewhere",
                "error: line 2: expect scene == Elsewhere: got Start"},
        BadLine{"ExpectOfAnUnknownField", "start\nexpect nothing.here == 1", "no such field"},
        BadLine{"UnknownPrefType", "setpref k long 3", "setpref type must be int, float or string"},
        BadLine{"ClockWithoutSign", "clock 5", "clock needs +S or -S"},
        BadLine{"ClockPastItsRange", "start\nclock +1e308", "error: line 2: clock moves at most"},
        BadLine{"ClockMovedCenturies", "clock -9e11", "error: line 1: clock moves at most"},
        BadLine{"StepOfBillionsOfFrames", "start\nstep 2147483647", "error: line 2: step needs a count of 0 to"},
        BadLine{"WaitOfAges", "start\nwait 1e308", "error: line 2: wait needs 0 to 86400"},
        // While paused no frames run: whatever would run them says so.
        BadLine{"StepWhilePaused", "start\npause\nstep", "error: line 3: the game is paused"},
        BadLine{"WaitWhilePaused", "start\npause\nwait 1", "error: line 3: the game is paused"},
        BadLine{"PointerWhilePaused", "start\npause\npointer down 100 100", "error: line 3: the game is paused"},
        BadLine{"AdRewardWithNothingShowing", "start\nstep 60\nad reward",
                "error: line 3: ad reward: no ad is showing"},
        BadLine{"AdCloseWithNothingShowing", "start\nad close", "error: line 2: ad close: no ad is showing"},
        BadLine{"AdReadyNeitherOnNorOff", "start\nad ready maybe", "usage: ad ready on|off"},
        BadLine{"AdBeforeStart", "ad auto on", "the game is not running"},
        BadLine{"AnalyticsCountNotANumber", "start\nanalytics x", "not a whole number: x"},
        BadLine{"AwaitWithoutComparison", "start\nawait scene", "usage: await PATH == VALUE"},
        BadLine{"AwaitWhilePaused", "start\npause\nawait scene == Start", "error: line 3: the game is paused"}),
    testing_support::CaseName{});

// Switching ads off must clear both rewardReady and fill, and switching auto on must not bring an
// ad up, so showing stays null. Each expect stops the script when it fails, so status 0 already
// proves all of them.
TEST(Driver, AdCommandsSetTheSimulatedNetworkAndAnalyticsListsTheBridgeCalls) {
  testing_support::TempDir dir;
  DriveResult r =
      Drive(dir.Path(),
            "start\nstep 60\nexpect ads.rewardReady == true\nad ready off\nexpect ads.rewardReady == false\n"
            "expect ads.fill == false\nad auto on\nexpect ads.auto == true\nexpect ads.showing == null\n"
            "expect ads.noAds == false\nanalytics 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The closing newline is cut first; otherwise the search for the last newline would find that
  // one and leave nothing to parse.
  const std::string body = r.out.substr(0, r.out.size() - 1);  // the reply to analytics is the last line
  const nlohmann::json calls = nlohmann::json::parse(body.substr(body.rfind('\n') + 1));
  // The calls come oldest first, so the start-up click is at index 0 and the quest start at index
  // 1.
  ASSERT_EQ(calls.size(), 2u);
  // A first start: the start-up's EnterGame, then the guided first battle's quest start.
  EXPECT_EQ(calls[0]["call"], "logClick");
  EXPECT_EQ(calls[0]["args"][0]["value"], "EnterGame");
  EXPECT_EQ(calls[1]["call"], "logQuestBegin");
  EXPECT_EQ(calls[1]["args"][0]["value"], 1);
  EXPECT_EQ(calls[1]["args"][3]["value"], "Level");
  EXPECT_TRUE(calls[1]["t"].is_number_integer());
}

// The same await is given twice. The first has to run frames until the board appears; the second
// finds the value already there and must answer with the same frame number.
TEST(Driver, AwaitRunsFramesUntilTheFieldHasTheValue) {
  testing_support::TempDir dir;
  DriveResult r =
      Drive(dir.Path(), "setpref NewUserGuide_0 int 1\nstart\nawait gameState == Merge\nawait gameState == Merge\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> replies;
  for (std::string l; std::getline(lines, l);) replies.push_back(l);
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_NE(replies[2], "frame 0") << "the board comes some frames after the launch";
  EXPECT_EQ(replies[3], replies[2]) << "a field that already has the value runs no frame";
}

TEST(Driver, PauseResumeStepAndStartAfterQuitEachDoWhatTheySay) {
  testing_support::TempDir dir;
  // The first launch counts 2 frames, then 1 more after the resume, making 3. The second launch
  // steps 3 and must also report 3; a count carried over from the first would read 6.
  DriveResult r = Drive(dir.Path(), "start\nstep 2\npause\nresume\nstep 1\nquit\nstart\nstep 3\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("frame 3\n"), std::string::npos) << "frames run again after resume";
  EXPECT_NE(r.out.find("\"frameCount\":3"), std::string::npos) << "start after quit is a fresh launch: " << r.out;
}

// Numbered objects list every number under its own decimal name, whatever the digits: one
// and two and three digits, neighbours in name order (1, 10, 100) and in number order.
TEST(Driver, TheStateListsEveryTaskAndEveryBoughtLevelUnderItsOwnNumber) {
  // The chosen ids mix both states and leave gaps, so a value filed under a neighbouring number
  // shows up as a mismatch at one of the two.
  const std::map<int, int> taskStates = {{1, 2}, {9, 1}, {10, 1}, {11, 2}, {19, 2}, {20, 1}, {99, 1}, {100, 2}};
  const std::map<int, int> buyTimes = {{1, 5}, {2, 4}, {9, 3}, {10, 7}, {11, 2}, {20, 6}};
  std::string script;
  for (const auto& [id, state] : taskStates)
    script += "setpref TaskState_" + std::to_string(id) + " int " + std::to_string(state) + "\n";
  for (const auto& [level, times] : buyTimes)
    script += "setpref BuyElementTimes_" + std::to_string(level) + " int " + std::to_string(times) + "\n";
  testing_support::TempDir dir;
  DriveResult r = Drive(dir.Path(), script + "start\nstep 1\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string body = r.out.substr(0, r.out.size() - 1);
  const nlohmann::json state = nlohmann::json::parse(body.substr(body.rfind('\n') + 1));
  const nlohmann::json& tasks = state["tasks"];
  // All 100 tasks are listed even though only eight were stored.
  ASSERT_EQ(tasks.size(), 100u) << tasks.dump();
  for (int id = 1; id <= 100; ++id) {
    const auto it = taskStates.find(id);
    // The fallback of -1 keeps a missing entry apart from a task in state 0, which is what every
    // id without a stored value must show. Id 2, for example, must be present and read 0.
    EXPECT_EQ(tasks.value(std::to_string(id), -1), it == taskStates.end() ? 0 : it->second) << "task " << id;
  }
  nlohmann::json bought = nlohmann::json::object();
  for (const auto& [level, times] : buyTimes) bought[std::to_string(level)] = times;
  // The whole object is compared, so unlike the tasks, a level without a stored count must not
  // appear at all.
  EXPECT_EQ(state["buyElementTimes"], bought);
}

// The binary run with `args` and the given data home; its status, stdout and stderr.
DriveResult RunBinary(const std::filesystem::path& home, const std::string& args, const std::string& script) {
  const std::filesystem::path in = home / "script.txt", out = home / "out.txt", err = home / "err.txt";
  std::ofstream(in) << script;
  const std::string command = "XDG_DATA_HOME=" + home.string() + " " + MUZZLE_BINARY + " " + args + " < " +
                              in.string() + " > " + out.string() + " 2> " + err.string();
  const int status = std::system(command.c_str());
  // Reads a whole file at once; one that cannot be opened reads as an empty string.
  auto read = [](const std::filesystem::path& p) {
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  // std::system returns a wait status, not the exit code, so the code has to be extracted from it.
  return {WEXITSTATUS(status), read(out), read(err)};
}

TEST(CommandLine, HeadlessRunsUseAFreshFolderAndNeverThePlayersSave) {
  testing_support::TempDir home;
  // The script reads the key before writing it, so its first reply tells whether an earlier run
  // left anything: null in a fresh folder, 1 in a kept one.
  const std::string script = "pref seen\nsetpref seen int 1\n";
  for (int run = 0; run < 2; ++run) {
    DriveResult r = RunBinary(home.Path(), "--headless", script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "null\nok\n") << "run " << run << " sees nothing of the one before";
  }
  EXPECT_FALSE(std::filesystem::exists(home.Path() / "muzzle-run")) << "the player's data folder is untouched";

  testing_support::TempDir data;
  const std::string given = "--headless --data-dir " + data.Path().string();
  // The first run with the given folder finds nothing and stores 1; the second, with identical
  // arguments, reads that 1 back.
  EXPECT_EQ(RunBinary(home.Path(), given, script).out, "null\nok\n");
  EXPECT_EQ(RunBinary(home.Path(), given, script).out, "1\nok\n") << "a given folder is kept";
}

TEST(CommandLine, HelpPrintsTheUsage) {
  testing_support::TempDir home;
  DriveResult r = RunBinary(home.Path(), "--help", "");
  EXPECT_EQ(r.status, 0);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // output begins with the usage line.
  EXPECT_EQ(r.out.rfind("usage: muzzle", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--data-dir"), std::string::npos);
  ASSERT_TRUE(app::ParseCommandLine({"--help"}).options);
  EXPECT_TRUE(app::ParseCommandLine({"--help"}).options->help);
}

// A refused command line comes back without options. The cases cover an unknown flag, a value of
// the wrong kind, a script that does not exist, a flag with its value left off and an empty
// address. Only the parser runs here, so no game is started with the local addresses.
TEST(CommandLine, BadOptionsAreErrors) {
  EXPECT_FALSE(app::ParseCommandLine({"--bogus"}).options);
  EXPECT_FALSE(app::ParseCommandLine({"--seed", "x"}).options);
  EXPECT_FALSE(app::ParseCommandLine({"--script", "/no/such/file"}).options);
  EXPECT_FALSE(app::ParseCommandLine({"--tuning-url"}).options);
  auto tuned = app::ParseCommandLine({"--headless", "--tuning-url", "http://127.0.0.1:1/t.json"});
  ASSERT_TRUE(tuned.options);
  EXPECT_EQ(tuned.options->tuningUrl, "http://127.0.0.1:1/t.json");
  EXPECT_FALSE(app::ParseCommandLine({"--feedback-url"}).options);
  EXPECT_FALSE(app::ParseCommandLine({"--feedback-url", ""}).options);
  auto feedback = app::ParseCommandLine({"--headless", "--feedback-url", "http://127.0.0.1:1/feedback"});
  ASSERT_TRUE(feedback.options);
  EXPECT_EQ(feedback.options->feedbackUrl, "http://127.0.0.1:1/feedback");
  // The two addresses are independent: giving one leaves the other unset.
  EXPECT_FALSE(tuned.options->feedbackUrl);
  auto ok = app::ParseCommandLine({"--headless", "--seed", "7", "--data-dir", "/tmp/x"});
  ASSERT_TRUE(ok.options);
  EXPECT_EQ(ok.options->seed, 7u);
  EXPECT_EQ(ok.options->mode, app::RunMode::Headless);
}

TEST(CommandLine, AScreenshotIsTakenOffscreenSoHeadlessWithItIsAnError) {
  // Both orders are tried so that the conflict is caught whichever flag is read first.
  for (const auto& args : {std::vector<std::string>{"--headless", "--screenshot", "out.png"},
                           std::vector<std::string>{"--screenshot", "out.png", "--headless"}}) {
    auto parsed = app::ParseCommandLine(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_NE(parsed.error.find("--headless"), std::string::npos) << parsed.error;
  }
  auto screenshot = app::ParseCommandLine({"--screenshot", "out.png"});
  ASSERT_TRUE(screenshot.options);
  EXPECT_EQ(screenshot.options->mode, app::RunMode::Screenshot);
}

// /dev/null is readable without being a regular file, so the check may not insist on one. A folder
// needs a refusal of its own, because on Linux opening one for reading can succeed.
TEST(CommandLine, AScriptMayBeAnyReadableInputButNotAFolder) {
  EXPECT_TRUE(app::ParseCommandLine({"--script", "/dev/null"}).options);
  auto folder = app::ParseCommandLine({"--script", "/tmp"});
  EXPECT_FALSE(folder.options);
  EXPECT_NE(folder.error.find("folder"), std::string::npos) << folder.error;
}

TEST(CommandLine, AnEmptyScriptFromDevNullRunsAndSucceeds) {
  testing_support::TempDir dir;
  // This goes through the real binary, where the parser's acceptance above is not enough: a script
  // with no lines must also end with status 0.
  int status = std::system((std::string(MUZZLE_BINARY) + " --headless --data-dir " + dir.Path().string() +
                            " --script /dev/null >/dev/null 2>&1")
                               .c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Status 2 is also what the game returns for a data folder it cannot use, while a failing driver
// line makes Driver::Run return 1.
TEST(CommandLine, ABadOptionExitsWithStatusTwo) {
  int status = std::system((std::string(MUZZLE_BINARY) + " --bogus 2>/dev/null").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
