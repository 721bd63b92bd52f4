// The screens around the board: opening the gun shop with a row for every gun of the
// table (the first opening makes the rows, later ones reuse them), and a frame while the
// lucky wheel turns over the board.
#include <string>

#include <benchmark/benchmark.h>

#include "core/data_manager.h"
#include "economy/game_manager.h"
#include "economy/shop_data_module.h"
#include "platform/node.h"
#include "screens/gun_item.h"
#include "screens/reward_ui.h"
#include "screens/shop_ui.h"
#include "screens/turntable_ui.h"
#include "support/returning_player.h"
#include "ui/ui_manager.h"

namespace {

using testing_support::ReturningPlayer;

// A board of twelve different guns and a best merge of 30: the shop shows every state.
ReturningPlayer* FullBoard() { return new ReturningPlayer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 30); }

// The opening the tap does: the screen made or brought back, every row given its state.
// The layout pass is the next frame's, as for any change on screen, and is not counted.
screens::ShopUI* OpenShop() { return ui::UIManager::Instance().Open<screens::ShopUI>(); }

// Every gun of the table has its row on show.
bool EveryRowShown(const screens::ShopUI* shop, benchmark::State& state) {
  const std::size_t guns =
      core::DataManager::Instance().GetDataModule<economy::ShopDataModule>().GetAllGuns().size();
  std::size_t shown = 0;
  if (shop)
    for (const screens::GunItem* row : shop->Rows()) shown += row->GetNode().ActiveSelf();
  if (shop && guns > 0 && shown == guns) return true;
  state.SkipWithError(("the shop shows " + std::to_string(shown) + " rows of " + std::to_string(guns)).c_str());
  return false;
}

void BM_ShopFirstOpen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<ReturningPlayer> game(FullBoard());
    state.ResumeTiming();
    screens::ShopUI* shop = OpenShop();
    state.PauseTiming();
    const bool ok = EveryRowShown(shop, state);
    game.reset();
    state.ResumeTiming();
    if (!ok) break;
  }
}
BENCHMARK(BM_ShopFirstOpen)->Unit(benchmark::kMicrosecond)->Iterations(30);

// Opening again after a close: the rows exist, every one takes its state and price anew.
void BM_ShopCachedOpen(benchmark::State& state) {
  std::unique_ptr<ReturningPlayer> game(FullBoard());
  if (!EveryRowShown(OpenShop(), state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    ui::UIManager::Instance().Close<screens::ShopUI>();
    game->Step(1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(OpenShop());
  }
}
BENCHMARK(BM_ShopCachedOpen)->Unit(benchmark::kMicrosecond);

// One frame of the whole game while the wheel turns over the board. A spin lasts about
// 270 frames; when the wheel rests, the prize is taken (untimed) and the next spin starts.
void BM_SpinningWheelFrame(benchmark::State& state) {
  std::unique_ptr<ReturningPlayer> game(FullBoard());
  ui::UIManager& screens = ui::UIManager::Instance();
  economy::GameManager& manager = economy::GameManager::Instance();
  auto spin = [&]() -> screens::TurntableUI* {
    screens::TurntableUI* wheel = screens.Open<screens::TurntableUI>();
    if (!wheel) return nullptr;
    manager.Cost(core::ItemType::diamon, economy::LuckyWheel::diamondCost, true);
    wheel->OnBtnDiamondStartClick();
    return wheel->IsRotate() ? wheel : nullptr;
  };
  screens::TurntableUI* wheel = spin();
  if (!wheel) {
    state.SkipWithError("the wheel did not start turning");
    return;
  }
  long long spins = 1;
  for (auto _ : state) {
    game->host->GetEngine().Frame(ReturningPlayer::Frame);
    if (wheel->IsRotate()) continue;
    state.PauseTiming();
    screens.Close<screens::RewardUI>();  // pays the prize and closes the wheel
    wheel = spin();
    ++spins;
    state.ResumeTiming();
    if (!wheel) {
      state.SkipWithError("the wheel did not turn again");
      break;
    }
  }
  state.counters["spins"] = static_cast<double>(spins);
}
BENCHMARK(BM_SpinningWheelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
