// The bot in a battle: the first battle's lessons, the run, steering, the end screen.
#include <cmath>

#include "app/app_screens.h"
#include "sim/simulation.h"

namespace sim {

namespace {

// A player looks at the road about ten times a second.
constexpr double LookEvery = 0.1;
// The steering pad takes a finger this far to one side for a full turn.
constexpr float PadReach = 45;
// Close enough in x to run through a box.
constexpr double BoxReach = 0.3;

}  // namespace

void Simulation::Steer(int side) {
  if (side == steer_) return;
  if (steer_ != 0) {
    Send("pointer up " + std::to_string(padX_) + " " + std::to_string(padY_));
    steer_ = 0;
  }
  if (side == 0) return;
  auto at = Send("press BattleUI/MoveBtn");
  if (!at) return;
  const auto xy = nlohmann::json::parse(*at);
  padX_ = xy[0].get<double>();
  padY_ = xy[1].get<double>();
  if (Send("pointer move " + std::to_string(padX_ + side * PadReach) + " " + std::to_string(padY_))) steer_ = side;
}

void Simulation::PlayBattle(const nlohmann::json& s) {
  const nlohmann::json& b = s["battle"];
  if (b.is_null()) return Wait(LookEvery);
  if (battleLevel_ == 0) battleLevel_ = s["level"].get<int>();
  auto shown = [this](const char* node) { return Send(std::string("active BattleUI/") + node) == "true"; };
  if (!b["isStart"].get<bool>()) {
    Steer(0);
    if (shown("NewUserShoot") && Click("BattleUI/ShootBtn")) return;
    if (shown("NewUserMove")) {
      // The steering lesson ends at the first drag on the pad.
      Steer(1);
      Wait(0.5);
      return Steer(0);
    }
    if (shown("StartBtn") && Click("BattleUI/StartBtn")) return;
    return Wait(LookEvery);
  }
  // Steer toward the nearest ammunition box ahead, else back to the middle of the road.
  const double x = b["pos"][0].get<double>(), z = b["pos"][2].get<double>();
  double goal = 0, nearest = 1e9;
  for (const auto& box : b["boxes"]) {
    const double bz = box[2].get<double>();
    if (bz > z && bz - z < nearest) {
      nearest = bz - z;
      goal = box[0].get<double>();
    }
  }
  Steer(goal > x + BoxReach ? 1 : goal < x - BoxReach ? -1 : 0);
  Wait(LookEvery);
}

void Simulation::EndBattle(const nlohmann::json& s) {
  Steer(0);
  if (!endCounted_) {
    endCounted_ = true;
    const auto shown = game_.Host().GetEngine().Service<app::AppScreens>().ShownBattleEnd();
    const bool won = shown && shown->reslut == 1;
    result_.battles.push_back(
        {game_.Now(), battleLevel_ ? battleLevel_ : s["level"].get<int>(), won, s["maxMergeLevel"].get<int>()});
    (won ? tally_.battlesWon : tally_.battlesLost)++;
    if (won) battleLevel_ = 0;  // a loss may be revived: the same level goes on
  }
  if (!Click("BattleEndUI/CloseBtn")) Wait(0.5);
}

}  // namespace sim
