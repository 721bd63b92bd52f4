/*
 * Turns a run's rows and battle records into walls, first-reached times and the longest marked
 * stretch. Each pass goes through its input once, front to back, so both lists must be in time
 * order. Nothing is kept between calls, and Clock words the times in the wall texts.
 */
#include "sim/findings.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace sim {

// Rounds before splitting, so 59.6 gives 00:01:00 and not 60 seconds; negative input counts as
// zero.
std::string Clock(double seconds) {
  const auto s = static_cast<long long>(std::llround(std::max(0.0, seconds)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

std::vector<Wall> FindWalls(const std::vector<Row>& rows, const std::vector<BattleRecord>& battles,
                            const WallRules& rules) {
  std::vector<Wall> walls;
  std::map<int, int> lossesInRow;
  std::map<int, bool> reported;
  for (const BattleRecord& b : battles) {
    if (b.level > rules.firstLevels) continue;
    if (b.won) {
      lossesInRow[b.level] = 0;
      continue;
    }
    // A win sets the count back, so a level can reach the limit twice; the reported mark keeps it
    // to one wall.
    if (++lossesInRow[b.level] == rules.lossesForWall && !reported[b.level]) {
      reported[b.level] = true;
      walls.push_back({b.time, "level " + std::to_string(b.level) + " lost " + std::to_string(rules.lossesForWall) +
                                   " times in a row with gun level " + std::to_string(b.gunLevel) + " at " +
                                   Clock(b.time)});
    }
  }

  double played = 0, lastRise = 0, best = -1;
  const Row* previous = nullptr;
  for (const Row& r : rows) {
    // The gap is measured from the row before, even one spent away, so an absence adds nothing to
    // played time.
    if (previous && r.playing) played += static_cast<double>(r.time - previous->time);
    previous = &r;
    if (!r.playing) continue;
    if (r.incomePerSecond > best || r.toppedOut) {
      best = r.incomePerSecond;
      lastRise = played;
    } else if (played - lastRise >= rules.incomeWindowSeconds) {
      char rate[32];
      std::snprintf(rate, sizeof rate, "%.6g", best);
      walls.push_back({static_cast<double>(r.time),
                       "income stopped rising at " + Clock(static_cast<double>(r.time)) + ": " + rate + "/s for " +
                           std::to_string(static_cast<int>(rules.incomeWindowSeconds / 60)) + " minutes of play"});
      break;
    }
  }
  return walls;
}

std::vector<std::pair<int, double>> FirstReached(const std::vector<Row>& rows, int Row::*figure) {
  std::vector<std::pair<int, double>> reached;
  int highest = 0;
  for (const Row& r : rows) {
    const int v = r.*figure;
    if (reached.empty()) {
      highest = v;
      reached.emplace_back(v, static_cast<double>(r.time));
      continue;
    }
    // A jump from 3 to 6 gives 4, 5 and 6 the same time; a fall adds nothing.
    for (int n = highest + 1; n <= v; ++n) reached.emplace_back(n, static_cast<double>(r.time));
    highest = std::max(highest, v);
  }
  return reached;
}

Stretch LongestStretch(const std::vector<Row>& rows, const std::vector<bool>& flags) {
  Stretch best, current;
  bool in = false;
  for (std::size_t i = 0; i < rows.size() && i < flags.size(); ++i) {
    const double t = static_cast<double>(rows[i].time);
    const double step = i > 0 ? t - static_cast<double>(rows[i - 1].time) : 0;
    if (!flags[i]) {
      in = false;
      continue;
    }
    // A row covers the gap before it: marked rows at 120 and 180 after an unmarked one at 60 start
    // at 60 and last 120.
    if (!in) current = {t - step, 0};
    in = true;
    current.length = t - current.start;
    if (current.length > best.length) best = current;
  }
  return best;
}

}  // namespace sim
