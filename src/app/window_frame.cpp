#include "app/window_frame.h"

#include "app/render/ui_renderer.h"
#include "platform/engine.h"

namespace app {

bool WindowFrame::Run(platform::Engine& engine, double seconds) {
  engine.Frame(seconds);
  ui_.Draw(engine);
  if (ui_.Layer().LastRedrawnPixels() == 0) return false;
  SDL_RenderPresent(renderer_);
  ++presented_;
  return true;
}

}  // namespace app
