#include "sim/policy.h"

#include <algorithm>
#include <random>

namespace sim {

namespace {

constexpr double Minute = 60;
constexpr double Hour = 3600;
constexpr double Day = 24 * Hour;
// Time a new player needs for the guided battle and the guide's first purchases, with room.
constexpr double FirstSessionAtLeast = 5 * Minute;
// Hours after the run's start (08:00) when each policy opens the game, every day.
constexpr double CasualHours[] = {0, 5, 12};
constexpr double IdleHours[] = {0, 12};
constexpr double IdleSessionLength = 2 * Minute;

// A whole number of seconds from lo to hi, from the run's own generator (the same on every
// machine, unlike the standard distributions).
double Draw(std::mt19937_64& random, double lo, double hi) {
  const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
  return lo + static_cast<double>(random() % span);
}

}  // namespace

std::optional<Policy> PolicyNamed(std::string_view name) {
  if (name == "greedy") return Policy::Greedy;
  if (name == "casual") return Policy::Casual;
  if (name == "idle") return Policy::Idle;
  return std::nullopt;
}

std::string_view PolicyName(Policy policy) {
  switch (policy) {
    case Policy::Greedy: return "greedy";
    case Policy::Casual: return "casual";
    case Policy::Idle: return "idle";
  }
  return "?";
}

Habits HabitsOf(Policy policy) {
  switch (policy) {
    case Policy::Greedy: return {true, true, true, true};
    case Policy::Casual: return {true, true, true, false};
    case Policy::Idle: return {false, false, false, false};
  }
  return {};
}

std::vector<Session> SessionsOf(Policy policy, double hours, std::uint64_t seed) {
  const double end = hours * Hour;
  if (policy == Policy::Greedy) return {{0, end}};
  std::mt19937_64 random(seed);
  std::vector<Session> sessions;
  const bool casual = policy == Policy::Casual;
  for (double day = 0; day < end; day += Day) {
    const auto* begin = casual ? std::begin(CasualHours) : std::begin(IdleHours);
    const auto* stop = casual ? std::end(CasualHours) : std::end(IdleHours);
    for (const double* h = begin; h != stop; ++h) {
      // The player comes within half an hour after the usual time (the first one on the dot).
      double start = day + *h * Hour + (sessions.empty() ? 0 : Draw(random, 0, 30 * Minute));
      double length = casual ? Draw(random, 5 * Minute, 10 * Minute) : IdleSessionLength;
      if (sessions.empty()) length = std::max(length, FirstSessionAtLeast);
      if (!sessions.empty()) start = std::max(start, sessions.back().start + sessions.back().length + Minute);
      if (start >= end) return sessions;
      sessions.push_back({start, std::min(length, end - start)});
    }
  }
  return sessions;
}

}  // namespace sim
