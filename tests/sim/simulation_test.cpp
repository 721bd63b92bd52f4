#include "sim/simulation.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

sim::RunResult RunIn(const std::filesystem::path& out, sim::Policy policy, double hours, std::uint64_t seed) {
  sim::SimOptions o;
  o.hours = hours;
  o.policy = policy;
  o.seed = seed;
  o.out = out;
  sim::Simulation simulation(o);
  sim::RunResult result = simulation.Run();
  sim::WriteOutputs(o, result);
  return result;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A brand-new greedy player, from an empty data folder: the guided battle, the guide's two
// purchases and merge, then the board and more battles, all by touches on the screens.
TEST(Simulation, ANewGreedyPlayerFinishesTheGuideAndGoesOnPlaying) {
  testing_support::TempDir dir;
  const sim::RunResult r = RunIn(dir.Path(), sim::Policy::Greedy, 0.1, 1);
  ASSERT_EQ(r.rows.size(), 7u);  // minutes 0 to 6
  EXPECT_EQ(r.rows.front().gunLevel, 1);
  EXPECT_EQ(r.rows.front().level, 1);
  EXPECT_GE(r.rows.back().gunLevel, 3);
  EXPECT_GE(r.rows.back().battlesWon, 2);
  EXPECT_GT(r.rows.back().incomePerSecond, r.rows[1].incomePerSecond);
  EXPECT_GE(r.rows.back().videos, 1);
  EXPECT_TRUE(r.lastState["guide"]["complete"].get<bool>());
  EXPECT_EQ(r.errorLines, 0) << (r.problems.empty() ? "" : r.problems.front());
  EXPECT_TRUE(r.stuck.empty()) << r.stuck.front();

  const std::string csv = Read(dir.Path() / "timeline.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')), sim::TimelineHeader);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 8);
  const std::string summary = Read(dir.Path() / "summary.txt");
  EXPECT_NE(summary.find("gun level reached"), std::string::npos);
  EXPECT_NE(summary.find("walls: none"), std::string::npos);
}

// Sessions, time away and the return (offline gold, energy caught up) replay exactly.
TEST(Simulation, TheSameSeedPlaysTheSameRunTwice) {
  testing_support::TempDir a, b;
  // Up to the end of the second session, the first after time away.
  const auto sessions = sim::SessionsOf(sim::Policy::Casual, 24, 4);
  const double hours = (sessions[1].start + sessions[1].length) / 3600;
  const sim::RunResult first = RunIn(a.Path(), sim::Policy::Casual, hours, 4);
  RunIn(b.Path(), sim::Policy::Casual, hours, 4);
  EXPECT_EQ(first.sessions, 2);
  EXPECT_EQ(Read(a.Path() / "timeline.csv"), Read(b.Path() / "timeline.csv"));
  // Gold was earned while away and paid on the return.
  const sim::Row& back = first.rows.back();
  EXPECT_GT(back.gold, 0);
  EXPECT_FALSE(first.rows[100].playing);
}

}  // namespace
