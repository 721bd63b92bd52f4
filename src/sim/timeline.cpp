/*
 * Turns the driver's JSON state and the bot's own tally into rows, and rows into CSV text. RowOf
 * fills a Row, CsvLine prints it, and WriteTimeline puts the header ahead of the lines. The field
 * order in CsvLine is kept in step with TimelineHeader by hand, so a new column has to go into
 * both at the same place.
 */
#include "sim/timeline.h"

#include <cstdio>

namespace sim {

namespace {

// A missing key or a value that is not a number reads as 0, so a partial state still gives a row.
double Number(const nlohmann::json& state, const char* key) {
  auto it = state.find(key);
  return it != state.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Whole amounts print as integers; amounts past 2^53 keep 15 significant digits.
std::string Amount(double v) {
  char buf[40];
  // The range test comes first because casting a double too big for 64 bits is undefined. 1500.0
  // prints as 1500, while 0.25 fails the equality and prints as 0.25.
  if (v > -9e15 && v < 9e15 && v == static_cast<double>(static_cast<std::int64_t>(v)))
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  else
    std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace

Row RowOf(const nlohmann::json& state, const Tally& tally, std::int64_t time, bool playing) {
  Row r;
  r.time = time;
  r.playing = playing;
  r.battlesWon = tally.battlesWon;
  r.battlesLost = tally.battlesLost;
  r.videos = tally.videos;
  // With no game running, only the time, the playing flag and the tally are filled in.
  if (!state.value("running", false)) return r;
  r.gold = Number(state, "gold");
  r.incomePerSecond = Number(state, "secGold");
  r.diamonds = Number(state, "diamonds");
  r.energy = Number(state, "energy");
  r.gunLevel = static_cast<int>(Number(state, "maxMergeLevel"));
  r.level = static_cast<int>(Number(state, "level"));
  // A task counts from value 1 upward: {"a": 0, "b": 1, "c": 2} gives 2.
  if (auto tasks = state.find("tasks"); tasks != state.end() && tasks->is_object())
    for (const auto& [id, taskState] : tasks->items())
      if (taskState.is_number() && taskState.get<int>() >= 1) ++r.tasksDone;
  return r;
}

std::string CsvLine(const Row& r) {
  return std::to_string(r.time) + "," + Amount(r.gold) + "," + Amount(r.incomePerSecond) + "," + Amount(r.diamonds) +
         "," + Amount(r.energy) + "," + std::to_string(r.gunLevel) + "," + std::to_string(r.level) + "," +
         std::to_string(r.battlesWon) + "," + std::to_string(r.battlesLost) + "," + std::to_string(r.tasksDone) + "," +
         std::to_string(r.videos);
}

void WriteTimeline(std::ostream& out, const std::vector<Row>& rows) {
  out << TimelineHeader << '\n';
  for (const Row& r : rows) out << CsvLine(r) << '\n';
}

}  // namespace sim
