/*
 * Runs one game on the simulated clock: each command goes through Try, which hands it to the
 * driver and turns the text in the two buffers into a reply or a refusal.
 */
#include "sim/sim_game.h"

#include "app/driver_state.h"

namespace sim {

namespace {

app::HostOptions HostFor(const GameSetup& setup) {
  app::HostOptions o;
  o.dataDir = setup.dataDir;
  o.resourceDirs = setup.resourceDirs;
  o.seed = setup.seed;
  o.simulatedClock = true;
  return o;  // no tuning or feedback address: the simulator never reaches the network
}

}  // namespace

SimGame::SimGame(GameSetup setup) : host_(HostFor(setup)), driver_(host_, out_, err_) {
  host_.SimulatedClock()->Set(StartTicks);
}

// Both buffers are emptied first, so what is read back belongs to this command alone.
std::optional<std::string> SimGame::Try(const std::string& line) {
  out_.str({});
  err_.str({});
  if (!driver_.Execute(line, ++line_)) {
    ++refusals_;
    lastRefusal_ = err_.str();
    while (!lastRefusal_.empty() && lastRefusal_.back() == '\n') lastRefusal_.pop_back();
    return std::nullopt;
  }
  std::string reply = out_.str();
  if (!reply.empty() && reply.back() == '\n') reply.pop_back();
  return reply;
}

std::string SimGame::Do(const std::string& line) {
  if (auto reply = Try(line)) return *reply;
  throw SimError("the game refused \"" + line + "\": " + lastRefusal_);
}

nlohmann::json SimGame::State() { return app::CollectState(host_); }

// Subtracts as integers first, since tick values are too large for a double to hold each one
// exactly.
double SimGame::Now() const { return static_cast<double>(host_.NowTicks() - StartTicks) / platform::TicksPerSecond; }

}  // namespace sim
