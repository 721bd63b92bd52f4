#include "app/window_frame.h"

#include "app/render/ad_overlay.h"
#include "app/render/ui_renderer.h"
#include "platform/engine.h"
#include "platform/simulated_ad_network.h"

namespace app {

bool WindowFrame::Run(platform::Engine& engine, double seconds) {
  engine.Frame(seconds);
  const platform::SimulatedAdNetwork* network = ads_ ? &engine.Service<platform::SimulatedAdNetwork>() : nullptr;
  // The ad network draws over the game; when what it shows changes, the UI below is drawn whole.
  if (network && ads_->Changed(*network)) ui_.ForgetKeptFrame();
  ui_.Draw(engine);
  // A showing ad counts down, so while one shows every frame is drawn and presented; a
  // banner stands still and is drawn again with the UI under it.
  const bool adUp = network && network->NowShowing() != platform::SimulatedAdNetwork::Showing::None;
  if (ui_.Layer().LastRedrawnPixels() == 0 && !adUp) return false;
  if (network) ads_->Draw(*network, ui_.CurrentLetterbox(engine));
  SDL_RenderPresent(renderer_);
  ++presented_;
  return true;
}

}  // namespace app
