// The bot in a battle: the first battle's lessons, the run, shooting, the grenade, steering
// toward ammunition, and the end screen.
#include <cmath>
#include <string_view>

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
// Enemies closer than this are worth a shot; this many this close are worth the grenade.
constexpr double ShootReach = 40;
constexpr double GrenadeReach = 15;
constexpr int GrenadeCrowd = 3;
// A finger taps the fire button about ten times a second at most.
constexpr double TapEvery = 0.1;
constexpr int RevivesAtMost = 2;

struct Road {
  int ahead = 0;  // living enemies in reach of a shot
  int near = 0;   // living enemies in reach of the grenade
  double nearestEnemy = 1e9;
  double boxX = 0;  // the nearest ammunition box ahead, if any
  double nearestBox = 1e9;
};

Road Read(const nlohmann::json& b) {
  Road road;
  const double z = b["pos"][2].get<double>();
  for (const auto& e : b["enemies"]) {
    if (e.value("isDied", false) || e.value("hp", 1.0) <= 0) continue;
    const double d = e["pos"][2].get<double>() - z;
    if (d < -1) continue;  // passed
    if (d < ShootReach) ++road.ahead;
    if (d < GrenadeReach) ++road.near;
    road.nearestEnemy = std::min(road.nearestEnemy, d);
  }
  for (const auto& box : b["boxes"]) {
    const double d = box[2].get<double>() - z;
    if (d > 0 && d < road.nearestBox) {
      road.nearestBox = d;
      road.boxX = box[0].get<double>();
    }
  }
  return road;
}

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
  // Every death is a lost battle, also one the end screen revives at once.
  const double hp = b.value("hp", 1.0);
  if (hp <= 0 && lastHp_ > 0) {
    result_.battles.push_back({game_.Now(), battleLevel_, false, s["maxMergeLevel"].get<int>()});
    ++tally_.battlesLost;
    deathCounted_ = true;
  }
  lastHp_ = hp;
  // What the HUD shows: from the state where the driver gives it, else asked node by node.
  const nlohmann::json& hud = b.contains("hud") ? b["hud"] : nlohmann::json::object();
  auto shown = [&](const char* node) {
    if (hud.is_object() && hud.contains("lesson")) {
      const std::string lesson = hud["lesson"].is_string() ? hud["lesson"].get<std::string>() : "";
      if (std::string_view(node) == "NewUserShoot") return lesson == "shoot";
      if (std::string_view(node) == "NewUserMove") return lesson == "move";
      if (std::string_view(node) == "StartBtn") return hud.value("startBtn", false);
    }
    return Send(std::string("active BattleUI/") + node) == "true";
  };
  if (hud.is_object() && hud.value("paused", false) && Click("BattleUI/btnContinue")) return;
  if (!b["isStart"].get<bool>()) {
    Steer(0);
    if (shown("NewUserShoot") && Click("BattleUI/ShootBtn")) return;
    if (shown("NewUserMove")) {
      // The steering lesson (and the hint after a revive) ends at the first drag on the pad.
      Steer(1);
      Wait(0.5);
      return Steer(0);
    }
    if (shown("StartBtn") && Click("BattleUI/StartBtn")) return;
    return Wait(LookEvery);
  }
  const Road road = Read(b);
  const double x = b["pos"][0].get<double>();
  const int magazine = b.value("curBulletNum", 0), reserve = b.value("total", 0);
  const bool reloading = b.value("isReloading", false);
  // A box closer than the enemies is taken first; in a fight the finger is on the buttons.
  const bool boxFirst = road.nearestBox < road.nearestEnemy && std::abs(road.boxX - x) > BoxReach;
  // The game aims by itself; where the state names the aimed enemy, a shot needs one.
  const bool aimed = b.contains("aimed") ? !b["aimed"].is_null() : road.ahead > 0;
  if (!boxFirst && (aimed || road.near >= GrenadeCrowd)) {
    Steer(0);
    if (road.near >= GrenadeCrowd && b.value("shouLeiNum", 0) > 0 && Click("BattleUI/KillBtn")) return;
    if (aimed && magazine > 0 && !reloading && b.value("fireTime", 0.0) <= 0 && Click("BattleUI/ShootBtn"))
      return Wait(TapEvery);
    if (magazine == 0 && reserve > 0 && !reloading && Click("BattleUI/ReloadBtn")) return;
    return Wait(LookEvery);
  }
  const double goal = road.nearestBox < 1e9 ? road.boxX : x;
  Steer(goal > x + BoxReach ? 1 : goal < x - BoxReach ? -1 : 0);
  Wait(LookEvery);
}

void Simulation::EndBattle(const nlohmann::json& s) {
  Steer(0);
  if (!endCounted_) {
    endCounted_ = true;
    const nlohmann::json& shownResult = s["result"];
    bool won = false;
    if (shownResult.is_object() && shownResult.value("screen", "") == "BattleEndUI")
      won = shownResult.value("result", 0) == 1;
    else if (const auto stand = game_.Host().GetEngine().Service<app::AppScreens>().ShownBattleEnd())
      won = stand->reslut == 1;
    if (won || !deathCounted_) {
      result_.battles.push_back(
          {game_.Now(), battleLevel_ ? battleLevel_ : s["level"].get<int>(), won, s["maxMergeLevel"].get<int>()});
      (won ? tally_.battlesWon : tally_.battlesLost)++;
    }
    deathCounted_ = false;
    lastHp_ = 1;
    if (won) battleLevel_ = 0;  // a loss may be revived: the same level goes on
    endWon_ = won;
  }
  // A win: the video multiplies the gold; a loss: the video revives. Else collect or leave.
  // A player pays for two revives in one battle at most, then gives the level up for now.
  const char* video = endWon_ ? "BattleEndUI/VideoBtn" : "BattleEndUI/VideoContinueBtn";
  const bool wanted = habits_.watchesVideos && (endWon_ || revives_ < RevivesAtMost);
  if (wanted && Send(std::string("active ") + video) == "true" && Click(video) && WatchVideo()) {
    if (!endWon_) ++revives_;
    return;
  }
  if (Click("BattleEndUI/RewardBtn") || Click("BattleEndUI/CloseBtn")) return;
  Wait(0.5);
}

}  // namespace sim
