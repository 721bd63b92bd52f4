#pragma once
// One frame of the window: the game advances, the picture is brought up to date, and it is
// presented only when a pixel changed. A still screen then costs the game's frame and a
// comparison of draw lists, not a present (with its copy, compositor wake-up and GPU work).
#include <SDL.h>

namespace platform {
class Engine;
}

namespace app {

namespace render {
class AdOverlay;
class UiRenderer;
}  // namespace render

class WindowFrame {
 public:
  // `ads`, when given, draws the simulated ad network over the game.
  WindowFrame(SDL_Renderer* renderer, render::UiRenderer& ui, render::AdOverlay* ads = nullptr)
      : renderer_(renderer), ui_(ui), ads_(ads) {}

  // True when the frame was presented.
  bool Run(platform::Engine& engine, double seconds);
  long Presented() const { return presented_; }

 private:
  SDL_Renderer* renderer_;
  render::UiRenderer& ui_;
  render::AdOverlay* ads_;
  long presented_ = 0;
};

}  // namespace app
