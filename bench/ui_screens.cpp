// The screen framework's hot paths: opening a screen that is cached (every popup after its
// first time), and a whole frame while the loading screen covers the game.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/core_components.h"
#include "core/game_session.h"
#include "platform/engine.h"
#include "platform/motion/motion_components.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_components.h"
#include "screens/loading_scene_ui.h"
#include "screens/register_screens.h"
#include "screens/tips_ui.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"
#include "ui/ui_manager.h"

namespace {

// The folder is declared before the engine, so it is destroyed after it and the engine can use its
// files until the end.
struct Game {
  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  Game() {
    // Session state is static and outlives a Game, so it is cleared here before the engine is
    // built and again on the way out.
    core::GameSession::Reset();
    engine = testing_support::MakeTestEngine(dir.Path());
    core::RegisterCoreComponents(engine->GetRegistry());
    platform::RegisterMotionComponents(engine->GetRegistry());
    platform::widgets::RegisterUiComponents(engine->GetRegistry());
    platform::Node* root = platform::Node::Create("UIRoot");
    root->AddComponent<platform::widgets::RectTransform>();
    root->AddComponent<platform::widgets::Canvas>();
    // BM_FrameWithTheLoadingScreen loads a scene after this point; the root has to outlive that
    // load, since the screens hang under it.
    engine->GetScenes().DontDestroyOnLoad(*root);
    ui::UIManager::Instance().SetUIRoot(root);
    screens::RegisterScreens(ui::UIManager::Instance());
  }
  ~Game() {
    // The engine goes first, so its nodes are torn down while the session is still in place.
    engine.reset();
    core::GameSession::Reset();
  }
};

void BM_OpenCachedScreen(benchmark::State& state) {
  Game game;
  ui::UIManager& screens = ui::UIManager::Instance();
  screens.Open<screens::TipsUI>();
  // Both first opens happen before the timed loop. LoadingSceneUI comes last, so the loop's first
  // open of TipsUI already finds another screen in front.
  screens.Open<screens::LoadingSceneUI>();
  for (auto _ : state) {
    // Alternating keeps each open a real bring-to-front.
    benchmark::DoNotOptimize(screens.Open<screens::TipsUI>());
    benchmark::DoNotOptimize(screens.Open<screens::LoadingSceneUI>());
  }
  // One iteration opens two screens: 1000 iterations report 2000 items, and the rate is per open.
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_OpenCachedScreen);

void BM_FrameWithTheLoadingScreen(benchmark::State& state) {
  Game game;
  // Both scenes build nothing, so their contents add no cost to the measured frame.
  game.engine->GetScenes().Register("First", [](platform::Scene&) {});
  game.engine->GetScenes().Register("Next", [](platform::Scene&) {});
  game.engine->GetScenes().LoadSceneNow("First");
  auto* loading = ui::UIManager::Instance().Open<screens::LoadingSceneUI>();
  auto op = game.engine->GetScenes().LoadSceneAsync("Next");
  op->allowSceneActivation = false;  // held: the screen stays up for every frame measured
  loading->StartLoading(op, nullptr, false);
  for (auto _ : state) game.engine->Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithTheLoadingScreen);

}  // namespace
