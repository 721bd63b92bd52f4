#pragma once
// The three kinds of player the simulator plays: how often each opens the game and which
// of the game's offers each takes.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sim {

enum class Policy { Greedy, Casual, Idle };

std::optional<Policy> PolicyNamed(std::string_view name);
std::string_view PolicyName(Policy policy);

struct Habits {
  bool playsBoard = true;     // buys and merges guns
  bool playsBattles = true;   // starts a battle whenever energy allows
  bool watchesVideos = true;  // takes the video offers the game puts in front of it
  bool seeksVideos = false;   // also opens the board's video offers by itself
};

// Greedy takes everything; casual plays and takes the videos it is offered; idle only
// collects. Before the first-time guide is finished every player follows it.
Habits HabitsOf(Policy policy);

// One stretch with the game open, in simulated seconds from the start of the run.
struct Session {
  double start = 0;
  double length = 0;
};

// The sessions of a run, in order and apart. Greedy plays the whole run; casual three
// sessions a day of 5 to 10 minutes around 08:00, 13:00 and 20:00; idle opens the game at
// 08:00 and 20:00. The first session of every policy lasts at least 5 minutes, time to finish the guide.
std::vector<Session> SessionsOf(Policy policy, double hours, std::uint64_t seed);

}  // namespace sim
