// The game and its data folder, as a player starts it: a folder it cannot hold stops the run
// with status 2 and one line on stderr naming the folder, before anything is played.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/prefs.h"
#include "support/temp_dir.h"
#include "support/without_override.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int status = -1;
  std::string err;  // what the game wrote to stderr
};

// `muzzle ARGS` with its standard output dropped.
GameRun Muzzle(const std::string& args) {
  GameRun run;
  const std::string command = std::string(MUZZLE_BINARY) + " " + args + " 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.err += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = temp_.Path() / "data";
    script_ = temp_.Path() / "play.txt";
    std::ofstream(script_) << "start\nstep 5\nsetpref CurLevel int 7\nquit\n";
  }
  std::string Headless() const { return "--headless --data-dir " + data_.string() + " --script " + script_.string(); }

  testing_support::TempDir temp_;
  fs::path data_;
  fs::path script_;
};

TEST_F(DataFolder, ASecondCopyOfTheGameExitsWithOneLineNamingTheFolder) {
  platform::Prefs first(data_ / "prefs.sqlite");  // the first copy, still running
  first.SetInt("CurLevel", 3);
  GameRun second = Muzzle(Headless());
  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(Lines(second.err), 1) << second.err;
  EXPECT_NE(second.err.find(data_.string()), std::string::npos) << second.err;
  EXPECT_NE(second.err.find("another copy"), std::string::npos) << second.err;
  EXPECT_EQ(first.GetInt("CurLevel"), 3);
}

TEST_F(DataFolder, AFolderThatIsAFileExitsWithOneLine) {
  std::ofstream(data_) << "not a folder";
  GameRun run = Muzzle(Headless());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_NE(run.err.find(data_.string()), std::string::npos) << run.err;
}

TEST_F(DataFolder, AFolderThatCannotBeWrittenExitsWithOneLineAndKeepsTheProgress) {
  { platform::Prefs(data_ / "prefs.sqlite").SetInt("CurLevel", 3); }
  fs::permissions(temp_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(data_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  for (const auto& entry : fs::directory_iterator(data_))
    fs::permissions(entry.path(), fs::perms::all);  // the files could be written; the folder cannot
  fs::permissions(script_, fs::perms::all);
  const std::string args = Headless();
  GameRun run;
  const int status = testing_support::WithoutOverride([&] {
    if (::access(MUZZLE_BINARY, X_OK) != 0) return 77;  // a checkout only its owner may enter
    run = Muzzle(args);
    if (run.status != 2) return 1;
    if (Lines(run.err) != 1 || run.err.find(data_.string()) == std::string::npos) return 2;
    return 0;
  });
  fs::permissions(data_, fs::perms::all);
  if (status == 77) GTEST_SKIP() << "the game cannot be run by another user from " << MUZZLE_BINARY;
  EXPECT_EQ(status, 0) << "1: not status 2, 2: not one line naming the folder";
  platform::Prefs reopened(data_ / "prefs.sqlite");
  EXPECT_TRUE(reopened.FolderError().empty());
  EXPECT_EQ(reopened.GetInt("CurLevel"), 3);
}

TEST_F(DataFolder, AnErrorTheGameLogsReachesStderr) {
  // A damaged store is an error the game survives: it says so on the terminal too.
  fs::create_directories(data_);
  std::ofstream(data_ / "prefs.sqlite") << std::string(8192, 'x');
  GameRun run = Muzzle(Headless());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("error: prefs: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
}

}  // namespace
