#include <unistd.h>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/driver.h"
#include "app/game_host.h"
#include "app/scratch_data_dir.h"
#include "app/screenshot.h"
#include "app/window_front_end.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

// One game per data folder: a folder the store cannot hold ends the run before anything is
// played, as nothing of it would be saved. Whatever the mode, an error the game logs then
// reaches the terminal, from the store's own opening (a damaged file moved aside) on.
bool HoldsDataFolder(const std::filesystem::path& dataDir) {
  const std::size_t logged = platform::Log::Count();
  if (std::string error = platform::Prefs(dataDir / "prefs.sqlite").FolderError(); !error.empty()) {
    std::cerr << "muzzle: " << error << '\n';
    return false;
  }
  for (const platform::LogEntry& entry : platform::Log::Last(platform::Log::Count() - logged))
    if (entry.level == platform::LogLevel::Error) std::cerr << platform::Log::Format(entry) << '\n';
  platform::Log::SetEcho(true, platform::LogLevel::Error);
  return true;
}

int Run(const app::CommandLine& cl, app::HostOptions host) {
  if (cl.mode == app::RunMode::Window) return app::RunWindow(std::move(host), std::cerr);
  if (cl.mode == app::RunMode::Screenshot) return app::RunScreenshot(cl, host, std::cout, std::cerr);

  app::GameHost game(host);
  app::Driver driver(game, std::cout, std::cerr);
  if (cl.script) {
    std::ifstream in(*cl.script);
    if (!in) {
      std::cerr << "muzzle: cannot read " << cl.script->string() << '\n';
      return 2;
    }
    return driver.Run(in);
  }
  return driver.Run(std::cin, ::isatty(STDIN_FILENO) != 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.options) {
    std::cerr << "muzzle: " << parsed.error << '\n';
    return 2;
  }
  const app::CommandLine& cl = *parsed.options;
  if (cl.help) {
    std::cout << app::Usage();
    return 0;
  }

  app::HostOptions host;
  host.dataDir = cl.dataDir;
  // A script or a picture never plays on the player's save unless asked to.
  std::optional<app::ScratchDataDir> scratch;
  if (cl.mode != app::RunMode::Window && !cl.dataDirGiven) {
    std::string error;
    scratch = app::ScratchDataDir::Make(error);
    if (!scratch) {
      std::cerr << "muzzle: " << error << '\n';
      return 2;
    }
    host.dataDir = scratch->Path();
  }
  host.resourceDirs = cl.resourceDirs;
  host.seed = cl.seedGiven ? cl.seed : static_cast<std::uint64_t>(::getpid());
  host.simulatedClock = cl.mode != app::RunMode::Window;
  host.tuningUrl = cl.tuningUrl.value_or("");
  host.tuningUrlFromSettings = !cl.tuningUrl && cl.mode == app::RunMode::Window;
  host.feedbackUrl = cl.feedbackUrl.value_or("");
  host.feedbackUrlFromSettings = !cl.feedbackUrl && cl.mode == app::RunMode::Window;

  if (!HoldsDataFolder(host.dataDir)) return 2;
  try {
    return Run(cl, std::move(host));
  } catch (const app::DataFolderError& e) {
    std::cerr << "muzzle: " << e.what() << '\n';
    return 2;
  }
}
