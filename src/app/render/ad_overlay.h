#pragma once
// What the simulated ad network puts over the game in the window: a full-screen
// "advertisement" with a countdown and a close button while an ad shows, and a banner
// strip along the bottom while a banner is up. A press on the overlay goes to the network,
// never to the game below: the close button closes the ad (a rewarded video closed before
// its countdown ran out pays nothing), anywhere else on the ad is a click on it.
#include <cstdint>

#include <SDL.h>

#include "app/render/letterbox.h"
#include "app/render/text_cache.h"
#include "platform/math.h"
#include "platform/simulated_ad_network.h"

namespace app::render {

class AdOverlay {
 public:
  static constexpr double VideoSeconds = 5;
  // In reference screen pixels (origin lower left, y up), on a 1080 x 1920 stage.
  static constexpr float CloseSize = 150, CloseMargin = 40, BannerHeight = 160;

  enum class Hit { None, Close, Ad, Banner };
  // What a press at `screen` lands on, given the stage's size.
  static Hit HitTest(const platform::SimulatedAdNetwork& network, platform::Vector2 screen, platform::Vector2 stage);
  // The press taken by the overlay (true), or left to the game (false).
  static bool Press(platform::SimulatedAdNetwork& network, platform::Vector2 screen, platform::Vector2 stage);

  AdOverlay(SDL_Renderer* renderer, TextCache& texts) : renderer_(renderer), texts_(texts) {}

  // True when what the overlay shows differs from the last Draw: the UI below must then be
  // drawn whole, as overlay pixels may be left on the kept frame.
  bool Changed(const platform::SimulatedAdNetwork& network) const;
  void Draw(const platform::SimulatedAdNetwork& network, const Letterbox& box);

 private:
  struct Shown {
    platform::SimulatedAdNetwork::Showing showing = platform::SimulatedAdNetwork::Showing::None;
    bool banner = false;
    bool operator==(const Shown&) const = default;
  };
  static Shown Now(const platform::SimulatedAdNetwork& network) {
    return {network.NowShowing(), network.BannerShown()};
  }
  void FillRect(const Letterbox& box, float x, float y, float w, float h, SDL_Color color);
  void Label(const Letterbox& box, const std::string& text, int pixelSize, platform::Vector2 centre, SDL_Color color);

  SDL_Renderer* renderer_;
  TextCache& texts_;
  Shown last_;
};

}  // namespace app::render
