#pragma once
// The whole game driven by the headless driver from an empty data folder, with the window's
// UI renderer drawing into an offscreen picture of half the reference screen: for tests that
// play a road and then look at, or count, what the window would draw.
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/driver.h"
#include "app/game_host.h"
#include "app/render/default_font.h"
#include "app/render/offscreen_target.h"
#include "app/render/sdl_libraries.h"
#include "app/render/ui_renderer.h"
#include "core/game_session.h"
#include "support/temp_dir.h"

namespace render_test {

template <class Base = ::testing::Test>
class DrawnGameFixture : public Base {
 protected:
  // Half the reference screen: every widget still spans many pixels, and drawing is cheap.
  static constexpr int Width = 540, Height = 960;

  void SetUp() override {
    core::GameSession::Reset();
    app::HostOptions options;
    options.dataDir = dir.Path();
    options.seed = 1;
    host = std::make_unique<app::GameHost>(std::move(options));
    driver = std::make_unique<app::Driver>(*host, out, err);
    ASSERT_TRUE(libraries.Ok()) << libraries.Error();
    ASSERT_TRUE(picture.Ok()) << picture.Error();
    font = app::render::FindDefaultFont();
    ASSERT_TRUE(font) << app::render::MissingFontMessage();
  }
  void TearDown() override {
    renderer.reset();
    driver.reset();
    if (host && host->Running()) host->Quit();
    host.reset();
    core::GameSession::Reset();
  }

  // Driver lines; false when one of them failed (its message is in `err`).
  bool Play(const std::string& script) {
    std::istringstream in(script);
    return driver->Run(in) == 0;
  }
  // The current frame drawn as the window draws it; the renderer is made on the first draw.
  void DrawFrame() {
    platform::Engine& engine = host->GetEngine();
    if (!renderer)
      renderer = std::make_unique<app::render::UiRenderer>(picture.Renderer(), engine.GetResources(), *font, dir.Path(),
                                                           picture.Pixels());
    renderer->Draw(engine);
    SDL_RenderFlush(picture.Renderer());
  }

  testing_support::TempDir dir;
  std::ostringstream out, err;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<app::Driver> driver;
  app::render::SdlLibraries libraries;
  app::render::OffscreenTarget picture{Width, Height};
  std::optional<std::filesystem::path> font;
  std::unique_ptr<app::render::UiRenderer> renderer;
};

}  // namespace render_test
