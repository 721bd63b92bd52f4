// The bot on the merge board: collect, merge, buy, take the board's offers, start battles.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/data_manager.h"
#include "economy/shop_data_module.h"
#include "screens/element_item.h"
#include "screens/main_ui.h"
#include "sim/simulation.h"

namespace sim {

namespace {

constexpr int Cells = screens::MainUI::CellCount;
// A player thinks between moves; waiting for gold, no longer than this between looks.
constexpr double LookAgainAtMost = 5;
constexpr double LookAgainAtLeast = 0.5;
// Greedy asks for a gun box only with room for the whole box.
constexpr int RoomForABox = 5;
// A battle takes about this long; no new one starts when the session ends sooner.
constexpr double BattleLength = 120;

std::string CellName(int index) { return "MainUI/Item1 (" + std::to_string(index) + ")"; }

bool TaskWaits(const nlohmann::json& s) {
  for (const auto& [id, state] : s["tasks"].items())
    if (state.get<int>() == 1) return true;
  return false;
}

}  // namespace

void Simulation::PlayBoard(const nlohmann::json& s) {
  battleLevel_ = 0;
  revives_ = 0;
  const screens::MainUI* main = screens::MainUI::Instance();
  const auto& shop = core::DataManager::Instance().GetDataModule<economy::ShopDataModule>();
  const bool guided = Guided(s);
  const bool plays = habits_.playsBoard || guided;
  std::array<int, Cells + 1> board{};
  int empty = 0;
  for (int i = 1; i <= Cells; ++i) {
    board[i] = s["board"][i - 1].get<int>();
    if (board[i] == 0) ++empty;
  }
  const double gold = s["gold"].get<double>();
  const double price = shop.GetBuyElementCost(main->showCloneLevel);
  nothingAffordable_ = price > gold;

  if (TaskWaits(s) && Click("MainUI/TaskBtn")) return;
  if (!plays) return Wait(LookAgainAtMost);

  // Merge the lowest pair first, the earlier cell onto the later one (as the guide shows).
  for (int level = 1; level < shop.maxCanMergeLevel(); ++level) {
    int first = 0;
    for (int i = 1; i <= Cells; ++i) {
      if (board[i] != level || !main->Cell(i)->IsCanMerge()) continue;
      if (!first) {
        first = i;
        continue;
      }
      if (Drag(CellName(first), CellName(i))) return;
      break;
    }
  }

  // A battle whenever the energy allows: with income growing faster than prices, a bot that
  // shopped first would never leave the board.
  if (!guided && habits_.playsBattles && s["energy"].get<double>() >= 1 && game_.Now() + BattleLength < sessionEnd_ &&
      Click("MainUI/StartBtn"))
    return;

  if (empty > 0 && !nothingAffordable_ && Click("MainUI/CloneBtn")) return;

  // A full board with no pair: the lowest gun goes to the bin when a better one is affordable.
  if (empty == 0 && !nothingAffordable_) {
    int lowest = 0;
    for (int i = 1; i <= Cells; ++i)
      if (board[i] > 0 && main->Cell(i)->IsCanMerge() && (!lowest || board[i] < board[lowest])) lowest = i;
    if (lowest && board[lowest] < main->showCloneLevel && Drag(CellName(lowest), "MainUI/DeleteBtn")) return;
  }

  if (!guided && habits_.seeksVideos && game_.Now() >= noVideoUntil_) {
    if (s["doubleIncomeTime"].get<double>() <= 0 && Click("MainUI/IncomeBtn")) return;
    if (s["autoMergeTime"].get<double>() <= 0 && Click("MainUI/AutoMergeBtn")) return;
    if (s["gunBox"].empty() && empty >= RoomForABox && Click("MainUI/BoxBtn")) return;
    if (s["energy"].get<double>() < 1 && habits_.playsBattles && Click("MainUI/EnergyBtn")) return;
  }

  const double rate = std::max(1.0, s["secGold"].get<double>());
  Wait(std::clamp((price - gold) / rate, LookAgainAtLeast, LookAgainAtMost));
}

}  // namespace sim
