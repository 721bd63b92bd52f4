#pragma once
// A run of the balance simulator: the game played by one policy's bot for a number of
// simulated hours, sessions and time away included, recorded one row a simulated minute.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/findings.h"
#include "sim/policy.h"
#include "sim/sim_game.h"
#include "sim/timeline.h"

namespace sim {

struct SimOptions {
  double hours = 1;
  Policy policy = Policy::Greedy;
  std::uint64_t seed = 1;
  std::vector<std::filesystem::path> resourceDirs;
  std::filesystem::path out;
  WallRules walls;
  bool trace = false;  // every command and its reply to stderr, for whoever debugs the bot
};

// Wall time spent running frames and the simulated time those frames covered.
struct Pace {
  double wallSeconds = 0;
  double simulatedSeconds = 0;
};

struct RunResult {
  std::vector<Row> rows;
  std::vector<bool> nothingAffordable;  // per row: the buy button's gun was beyond the gold
  std::vector<BattleRecord> battles;
  std::vector<std::string> stuck;  // where the bot could not go on, with the time
  std::vector<Wall> walls;
  std::vector<std::string> problems;  // warning and error lines of the game's log
  int errorLines = 0;
  int warningLines = 0;
  int refusals = 0;  // driver commands the game refused (a node not there at that moment)
  double playedSeconds = 0;
  int sessions = 0;
  Pace board, battle;
  double wallSeconds = 0;
  long peakRssKbHour1 = 0, peakRssKbEnd = 0;
  std::uintmax_t dataBytes = 0;
  nlohmann::json lastState;  // the game as the run left it
};

class Simulation {
 public:
  explicit Simulation(SimOptions options);
  RunResult Run();

 private:
  enum class Frames { Board, Battle, Away };

  // --- the hands: every touch goes through a driver command
  std::optional<std::string> Send(const std::string& line);
  bool Click(const std::string& node) { return Send("click \"" + node + "\"").has_value(); }
  bool Drag(const std::string& from, const std::string& to) {
    return Send("drag \"" + from + "\" \"" + to + "\"").has_value();
  }
  void Wait(double seconds);
  // After a tap on a video button: the video plays to its end and pays. False when none showed.
  bool WatchVideo();
  // The state, collected once after each command; holding the pointer keeps that look
  // readable while later commands collect newer ones, without copying it.
  std::shared_ptr<const nlohmann::json> Look();

  // --- the player
  void PlaySession(double until);
  void Away(double seconds);
  bool CanLeave(const nlohmann::json& state) const;
  void Act(const nlohmann::json& state);
  bool HandlePopup(const std::string& screen, const nlohmann::json& state);
  void PlayBoard(const nlohmann::json& state);
  void PlayBattle(const nlohmann::json& state);
  void EndBattle(const nlohmann::json& state);
  // Holds the steering pad to one side (-1 left, 1 right) or lets it go (0).
  void Steer(int side);
  bool Guided(const nlohmann::json& state) const;
  void NoteStuck(const std::string& where);

  // --- the record
  void Record();
  void ScanLog();

  SimOptions options_;
  Habits habits_;
  SimGame game_;
  Tally tally_;
  RunResult result_;
  std::shared_ptr<const nlohmann::json> state_;
  bool stateFresh_ = false;
  bool playing_ = false;
  double sessionEnd_ = 0;
  bool nothingAffordable_ = false;
  std::int64_t nextRow_ = 0;
  std::size_t logSeen_ = 0;
  // Battle steering: where the pad was pressed, and the side held (-1, 0, 1).
  int steer_ = 0;
  double padX_ = 0, padY_ = 0;
  int battleLevel_ = 0;      // the level the running battle plays
  bool endCounted_ = false;  // the result showing is already counted
  bool endWon_ = false;
  bool deathCounted_ = false;  // the death the result shows was counted as it happened
  double lastHp_ = 1;
  int revives_ = 0;          // videos watched for a revive in the running battle
  double noVideoUntil_ = 0;  // a video was asked for and none came: the offers wait
  // The same screen on top with nothing changing: how long, to find where the bot is stuck.
  std::string lastTop_;
  double topSince_ = 0;
  std::vector<std::string> stuckAt_;
};

// Writes timeline.csv, summary.txt and log.txt into the options' out folder.
void WriteOutputs(const SimOptions& options, const RunResult& result);

}  // namespace sim
