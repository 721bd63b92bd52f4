// One rendered battle frame offscreen at 540 × 960 on SDL's software renderer: sky, ten road
// tiles with grass, thirty enemies, the ammunition box, the finish gate, the gun in the hand
// and rain, under a HUD-less UI. Every frame is drawn whole, as in a battle where the camera
// moves every frame.
#include <benchmark/benchmark.h>

#include "app/render/default_font.h"
#include "app/render/offscreen_target.h"
#include "app/render/sdl_libraries.h"
#include "app/render/ui_renderer.h"
#include "platform/engine.h"
#include "support/battle_frame.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

void BattleFrame(benchmark::State& state) {
  testing_support::TempDir dir;
  auto engine = testing_support::MakeTestEngine(dir.Path());
  testing_support::BuildBattleFrame(*engine, 29);
  for (int frame = 0; frame < 60; ++frame) engine->Frame(1.0 / 60);  // the rain fills the air

  app::render::SdlLibraries libraries;
  app::render::OffscreenTarget picture(540, 960);
  const auto font = app::render::FindDefaultFont();
  if (!libraries.Ok() || !picture.Ok() || !font) {
    state.SkipWithError("no renderer or font");
    return;
  }
  app::render::UiRenderer renderer(picture.Renderer(), engine->GetResources(), *font, dir.Path(), picture.Pixels());
  renderer.Draw(*engine);
  for (auto _ : state) {
    renderer.ForgetKeptFrame();
    renderer.Draw(*engine);
    SDL_RenderFlush(picture.Renderer());
  }
  state.counters["triangles"] = static_cast<double>(renderer.World().LastTriangleCount());
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
