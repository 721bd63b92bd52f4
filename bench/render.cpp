// A rendered frame of the merge board with every cell taken, offscreen on SDL's software
// renderer, at the window's first size (540 x 960) and at the reference size.
#include <benchmark/benchmark.h>

#include "app/render/default_font.h"
#include "app/render/offscreen_target.h"
#include "app/render/sdl_libraries.h"
#include "app/render/ui_renderer.h"
#include "app/window_front_end.h"
#include "platform/engine.h"
#include "platform/ui/screen.h"
#include "support/sample_board.h"
#include "support/temp_dir.h"

namespace {

void BoardFrame(benchmark::State& state) {
  testing_support::TempDir dir;
  platform::EngineOptions options;
  options.dataDir = dir.Path();
  options.seed = 1;
  options.clock = std::make_unique<platform::SimulatedClock>(0);
  platform::Engine engine(std::move(options));
  testing_support::BuildSampleBoard(engine, {1, 4, 7, 10, 13, 16, 22, 31, 40, 52, 61, 80});
  engine.Frame(1.0 / 60);

  app::render::SdlLibraries libraries;
  app::render::OffscreenTarget picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const auto font = app::render::FindDefaultFont();
  if (!libraries.Ok() || !picture.Ok() || !font) {
    state.SkipWithError("no renderer or font");
    return;
  }
  app::render::UiRenderer renderer(picture.Renderer(), engine.GetResources(), *font, dir.Path());
  renderer.Draw(engine);  // the first frame loads and scales every sprite
  for (auto _ : state) {
    renderer.Draw(engine);
    SDL_RenderFlush(picture.Renderer());
  }
}
BENCHMARK(BoardFrame)
    ->Args({app::WindowWidth, app::WindowHeight})
    ->Args({platform::ui::Screen::ReferenceWidth, platform::ui::Screen::ReferenceHeight})
    ->Unit(benchmark::kMillisecond);

}  // namespace
