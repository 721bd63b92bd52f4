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

void BM_TweenFrameWith1000Tweens(benchmark::State& state) {
  testing_support::TempDir dir;
  auto owned = testing_support::MakeTestEngine(dir.Path());
  platform::Engine& engine = *owned;
  auto& manager = engine.Service<platform::TweenManager>();
  std::vector<float> values(250);
  for (int i = 0; i < 250; ++i) {
    platform::Node* n = platform::Node::Create("node");
    // Endless, so every frame moves all of them.
    platform::Tween::LocalMove(*n, {10, 0, 0}, 1.0f).SetLoops(-1, platform::LoopType::Yoyo);
    platform::Tween::Scale(*n, 2.0f, 0.7f).SetLoops(-1, platform::LoopType::Yoyo).SetEase(platform::Ease::OutBack);
    platform::Tween::LocalRotate(*n, {0, 0, 90}, 1.3f).SetLoops(-1, platform::LoopType::Restart);
    float* v = &values[static_cast<std::size_t>(i)];
    platform::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.9f)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::InOutElastic);
  }
  if (manager.ActiveCount() != 1000) state.SkipWithError("expected 1000 tweens");
  for (auto _ : state) {
    manager.Tick(1.0 / 60.0, 1.0 / 60.0);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenFrameWith1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
