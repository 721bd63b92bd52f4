#pragma once
// The command line of `muzzle`; a bad option is one line on stderr and exit status 2.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class RunMode { Window, Headless, Screenshot };

struct CommandLine {
  RunMode mode = RunMode::Window;
  std::filesystem::path dataDir;  // the window's default when not given
  bool dataDirGiven = false;
  bool help = false;
  std::vector<std::filesystem::path> resourceDirs;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<std::filesystem::path> script;
  std::filesystem::path screenshot;
  std::optional<std::string> tuningUrl;    // --tuning-url: replaces the build setting
  std::optional<std::string> feedbackUrl;  // --feedback-url: replaces the build setting
};

// The parsed options, or the message of the first error.
struct ParseResult {
  std::optional<CommandLine> options;
  std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// What --help prints.
std::string Usage();
// $XDG_DATA_HOME/muzzle-run, else ~/.local/share/muzzle-run.
std::filesystem::path DefaultDataDir();

}  // namespace app
