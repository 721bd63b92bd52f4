#pragma once
// The game under the bot's hands: one in-process game on the simulated clock, played only
// through the headless driver's commands, exactly as a script plays it. The bot reads the
// driver's state object (and the same read-only figures the screens show) to decide.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_host.h"

namespace sim {

// A command the bot's own logic needed was refused: a fault of the bot or of the game.
struct SimError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct GameSetup {
  std::filesystem::path dataDir;
  std::vector<std::filesystem::path> resourceDirs;
  std::uint64_t seed = 1;
};

class SimGame {
 public:
  // Every run starts on the same local date and hour, so a seed replays the same days.
  static constexpr std::int64_t StartTicks = 638'717'472'000'000'000;  // 2025-01-06 08:00

  explicit SimGame(GameSetup setup);

  // One driver command; its reply, or nothing when the driver refused it (the refusal is
  // kept in LastRefusal()).
  std::optional<std::string> Try(const std::string& line);
  // One command that must succeed; a refusal throws SimError naming it.
  std::string Do(const std::string& line);
  // The driver's state object, collected afresh.
  nlohmann::json State();

  // Simulated seconds since the run began: frames played and time away.
  double Now() const;
  bool Running() const { return host_.Running(); }
  app::GameHost& Host() { return host_; }
  int Refusals() const { return refusals_; }
  const std::string& LastRefusal() const { return lastRefusal_; }

 private:
  app::GameHost host_;
  std::ostringstream out_;
  std::ostringstream err_;
  app::Driver driver_;
  int line_ = 0;
  int refusals_ = 0;
  std::string lastRefusal_;
};

}  // namespace sim
