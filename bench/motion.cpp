// One frame of the tween manager with 1,000 running tweens of node transforms and values.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/motion/tween.h"
#include "platform/motion/tween_manager.h"
#include "platform/node.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// A quarter each of moves, OutBack scales, rotations and InOutElastic values, all endless so
// every frame moves all of them; `values` holds a value per four tweens.
void MakeTweenMix(int tweens, std::vector<float>& values) {
  values.assign(static_cast<std::size_t>(tweens / 4), 0.0f);
  for (int i = 0; i < tweens / 4; ++i) {
    platform::Node* n = platform::Node::Create("node");
    platform::Tween::LocalMove(*n, {10, 0, 0}, 1.0f).SetLoops(-1, platform::LoopType::Yoyo);
    platform::Tween::Scale(*n, 2.0f, 0.7f).SetLoops(-1, platform::LoopType::Yoyo).SetEase(platform::Ease::OutBack);
    platform::Tween::LocalRotate(*n, {0, 0, 90}, 1.3f).SetLoops(-1, platform::LoopType::Restart);
    float* v = &values[static_cast<std::size_t>(i)];
    platform::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.9f)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::InOutElastic);
  }
}

void RunTweenMix(benchmark::State& state, int tweens) {
  testing_support::TempDir dir;
  auto owned = testing_support::MakeTestEngine(dir.Path());
  platform::Engine& engine = *owned;
  auto& manager = engine.Service<platform::TweenManager>();
  std::vector<float> values;
  MakeTweenMix(tweens, values);
  if (manager.ActiveCount() != static_cast<std::size_t>(tweens)) state.SkipWithError("not every tween runs");
  for (auto _ : state) {
    manager.Tick(1.0 / 60.0, 1.0 / 60.0);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * tweens);
}

void BM_TweenFrameWith1000Tweens(benchmark::State& state) { RunTweenMix(state, 1000); }
BENCHMARK(BM_TweenFrameWith1000Tweens)->Unit(benchmark::kMicrosecond);

// The same mix at other counts: a tween's cost as the count grows past the caches.
void BM_TweenFrameByCount(benchmark::State& state) { RunTweenMix(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_TweenFrameByCount)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The eases the game's layouts and screens use (OutBack pops, InOutSine pulses, OutBounce
// drops, the default OutQuad), on the kinds of tween they drive: moves, scales, fades.
void BM_TweenFrameWith1000GameEaseTweens(benchmark::State& state) {
  testing_support::TempDir dir;
  auto owned = testing_support::MakeTestEngine(dir.Path());
  platform::Engine& engine = *owned;
  auto& manager = engine.Service<platform::TweenManager>();
  std::vector<platform::Color> colors(250);
  for (int i = 0; i < 250; ++i) {
    platform::Node* n = platform::Node::Create("node");
    platform::Tween::Scale(*n, 1.2f, 0.3f).SetLoops(-1, platform::LoopType::Yoyo).SetEase(platform::Ease::OutBack);
    platform::Tween::LocalMove(*n, {0, 40, 0}, 1.5f)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::InOutSine);
    platform::Tween::LocalMoveY(*n, -300, 0.8f)
        .SetLoops(-1, platform::LoopType::Restart)
        .SetEase(platform::Ease::OutBounce);
    platform::Color* c = &colors[static_cast<std::size_t>(i)];
    platform::Tween::To([c] { return *c; }, [c](platform::Color x) { *c = x; }, platform::Color::Clear(), 0.5f)
        .SetLoops(-1, platform::LoopType::Yoyo);
  }
  if (manager.ActiveCount() != 1000) state.SkipWithError("expected 1000 tweens");
  for (auto _ : state) {
    manager.Tick(1.0 / 60.0, 1.0 / 60.0);
    benchmark::DoNotOptimize(colors.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenFrameWith1000GameEaseTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
