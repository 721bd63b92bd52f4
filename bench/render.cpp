// A rendered frame of the merge board with every cell taken, offscreen on SDL's software
// renderer, at the window's first size (540 x 960) and at the reference size. The renderer
// keeps the last frame, so three kinds of frame are measured: nothing changed (the kept
// frame is reused), one cell's gun changed (that cell is drawn again), and the background
// picture changed (every pixel is drawn again, as on the first frame).
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

#include "app/render/default_font.h"
#include "app/render/offscreen_target.h"
#include "app/render/sdl_libraries.h"
#include "app/render/ui_renderer.h"
#include "app/window_front_end.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"
#include "support/sample_board.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// Between two frames `change(i)` alters the board for frame i.
void BoardFrame(benchmark::State& state, const std::function<void(platform::Node& board, long frame)>& change) {
  testing_support::TempDir dir;
  auto owned = testing_support::MakeTestEngine(dir.Path());
  platform::Engine& engine = *owned;
  platform::Node* board = testing_support::BuildSampleBoard(engine, {1, 4, 7, 10, 13, 16, 22, 31, 40, 52, 61, 80});
  engine.Frame(1.0 / 60);

  app::render::SdlLibraries libraries;
  app::render::OffscreenTarget picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const auto font = app::render::FindDefaultFont();
  if (!libraries.Ok() || !picture.Ok() || !font) {
    state.SkipWithError("no renderer or font");
    return;
  }
  app::render::UiRenderer renderer(picture.Renderer(), engine.GetResources(), *font, dir.Path(), picture.Pixels());
  // The first frames load and scale every sprite the changes show.
  for (long warm = 0; warm < 2; ++warm) {
    change(*board, warm);
    renderer.Draw(engine);
  }
  long frame = 0;
  double redrawn = 0;
  for (auto _ : state) {
    change(*board, frame++);
    renderer.Draw(engine);
    SDL_RenderFlush(picture.Renderer());
    redrawn += static_cast<double>(renderer.Layer().LastRedrawnPixels());
  }
  state.counters["redrawnShare"] =
      redrawn / static_cast<double>(state.iterations()) / (state.range(0) * state.range(1));
  // Seconds per pixel drawn again: how the cost grows with the size drawn.
  if (redrawn > 0)
    state.counters["perPixel"] = benchmark::Counter(redrawn, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Unchanged(benchmark::State& state) {
  BoardFrame(state, [](platform::Node&, long) {});
}

void OneCellChanged(benchmark::State& state) {
  BoardFrame(state, [](platform::Node& board, long frame) {
    auto* gun = board.Find("Board/Cell5/Gun")->GetComponent<platform::widgets::Image>();
    gun->sprite = frame % 2 ? "Texture/GunIcon/gun14" : "Texture/GunIcon/gun13";
  });
}

void WholeRedraw(benchmark::State& state) {
  BoardFrame(state, [](platform::Node& board, long frame) {
    auto* background = board.Find("Background")->GetComponent<platform::widgets::Image>();
    background->sprite = frame % 2 ? "Texture/UI/loading_bg" : "Texture/UI/background";
  });
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({app::WindowWidth, app::WindowHeight})
      ->Args({platform::widgets::Screen::ReferenceWidth, platform::widgets::Screen::ReferenceHeight})
      ->Unit(benchmark::kMillisecond);
}

BENCHMARK(Unchanged)->Apply(Sizes);
BENCHMARK(OneCellChanged)->Apply(Sizes);
BENCHMARK(WholeRedraw)->Apply(Sizes);

}  // namespace
