#pragma once
// One launch of the game after another in the same process: the engine lives from
// Launch() to Quit(); only the data folder and the clock carry over between launches, as
// after a real relaunch.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace app {

struct HostOptions {
  std::filesystem::path dataDir;
  std::vector<std::filesystem::path> resourceDirs;
  std::uint64_t seed = 0;
  bool simulatedClock = true;  // headless: the clock moves with frames and `clock +S`
  // The remote tuning address: the build setting "tuningUrl" when `tuningUrlFromSettings`
  // (the window), else `tuningUrl`, where empty fetches nothing (scripts stay off the network).
  std::string tuningUrl;
  bool tuningUrlFromSettings = false;
  // The feedback upload address, chosen the same way ("feedbackUrl"); empty sends nothing.
  std::string feedbackUrl;
  bool feedbackUrlFromSettings = false;
  // Runs on each new engine before the game is installed (the window's sound backend).
  std::function<void(platform::Engine&)> prepareEngine;
};

// The store cannot hold the data folder (another copy of the game has it, or it cannot be
// written): the game must stop before anything is played, as nothing would be saved.
struct DataFolderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class GameHost {
 public:
  explicit GameHost(HostOptions options);
  ~GameHost();

  // Builds an engine, installs the game and enters its first scene. Throws DataFolderError.
  void Launch();
  // Delivers quit and ends the game.
  void Quit();
  // Ends the game as a killed process ends: no quit, no pause; only what the store already
  // holds carries over.
  void Crash();
  bool Running() const { return engine_ != nullptr; }
  platform::Engine& GetEngine() { return *engine_; }

  // The store: the game's while it runs, else one opened on the same file. Throws
  // DataFolderError.
  platform::Prefs& GetPrefs();
  // Null for the system clock.
  platform::SimulatedClock* SimulatedClock() { return simulated_.get(); }
  std::int64_t NowTicks() const;
  const HostOptions& Options() const { return options_; }

 private:
  HostOptions options_;
  std::unique_ptr<platform::SimulatedClock> simulated_;
  platform::SystemClock system_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::Prefs> idlePrefs_;
};

}  // namespace app
