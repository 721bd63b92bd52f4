#pragma once
// The run's curves: one row a simulated minute of the figures a designer reads, written as
// CSV with a fixed header.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

inline constexpr const char* TimelineHeader =
    "time,gold,incomePerSecond,diamonds,energy,gunLevel,level,battlesWon,battlesLost,tasksDone,videos";

// What the bot itself counts; the game shows no such totals.
struct Tally {
  int battlesWon = 0;
  int battlesLost = 0;
  int videos = 0;
};

struct Row {
  std::int64_t time = 0;  // simulated seconds since the start
  double gold = 0;
  double incomePerSecond = 0;  // the board's rate, boosts left out
  double diamonds = 0;
  double energy = 0;
  int gunLevel = 0;  // the highest gun merged
  int level = 0;     // the mission level the next battle plays
  int battlesWon = 0;
  int battlesLost = 0;
  int tasksDone = 0;  // tasks completed, collected or not
  int videos = 0;
  bool playing = false;    // the game was open (not part of the CSV)
  bool toppedOut = false;  // the highest gun is merged: the road has ended (not in the CSV)
};

// The row for the game as the driver's state shows it.
Row RowOf(const nlohmann::json& state, const Tally& tally, std::int64_t time, bool playing);
std::string CsvLine(const Row& row);
void WriteTimeline(std::ostream& out, const std::vector<Row>& rows);

}  // namespace sim
