/*
 * Draws the simulated ad or banner over the game and routes presses to the network. HitTest() and
 * Draw() work from the same stage coordinates and constants, so a change to the layout in one has
 * to be made in the other. Draw() also records what it showed, which Changed() compares with the
 * network's present state.
 */
#include "app/render/ad_overlay.h"

#include <cmath>
#include <string>

namespace app::render {

using platform::SimulatedAdNetwork;
using platform::Vector2;

namespace {

constexpr SDL_Color Backdrop{18, 20, 32, 255};
constexpr SDL_Color AdPanel{236, 132, 40, 255};
constexpr SDL_Color CloseColor{240, 240, 240, 255};
constexpr SDL_Color Ink{24, 24, 28, 255};
constexpr SDL_Color Paper{250, 250, 250, 255};
constexpr SDL_Color BannerColor{46, 110, 220, 255};

bool Inside(Vector2 p, float x, float y, float w, float h) {
  return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
}

}  // namespace

AdOverlay::Hit AdOverlay::HitTest(const SimulatedAdNetwork& network, Vector2 screen, Vector2 stage) {
  // A showing ad covers the whole stage, so it is tested first and a banner under it cannot be
  // hit. On a 1080 x 1920 stage the close button starts at x = 1080 - 40 - 150 = 890, y = 1920 -
  // 40 - 150 = 1730, near the top right corner.
  if (network.NowShowing() != SimulatedAdNetwork::Showing::None) {
    const float x = stage.x - CloseMargin - CloseSize, y = stage.y - CloseMargin - CloseSize;
    return Inside(screen, x, y, CloseSize, CloseSize) ? Hit::Close : Hit::Ad;
  }
  if (network.BannerShown() && Inside(screen, 0, 0, stage.x, BannerHeight)) return Hit::Banner;
  return Hit::None;
}

bool AdOverlay::Press(SimulatedAdNetwork& network, Vector2 screen, Vector2 stage) {
  switch (HitTest(network, screen, stage)) {
    case Hit::Close: network.Close(); return true;
    case Hit::Ad: network.Click(); return true;
    case Hit::Banner: return true;  // the banner's own page is not simulated
    case Hit::None: break;
  }
  return false;
}

bool AdOverlay::Changed(const SimulatedAdNetwork& network) const { return !(Now(network) == last_); }

void AdOverlay::FillRect(const Letterbox& box, float x, float y, float w, float h, SDL_Color color) {
  // The stage's y points up and the target's down, so the rectangle's top edge, y + h, gives the
  // corner SDL draws from.
  const Vector2 upperLeft = box.ToTarget({x, y + h});
  const SDL_Rect rect{static_cast<int>(std::lround(upperLeft.x)), static_cast<int>(std::lround(upperLeft.y)),
                      static_cast<int>(std::lround(w * box.scale)), static_cast<int>(std::lround(h * box.scale))};
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, &rect);
}

void AdOverlay::Label(const Letterbox& box, const std::string& text, int pixelSize, Vector2 centre, SDL_Color color) {
  // The font size follows the letterbox scale but stops at 8 pixels: 48 at scale 0.1 would be 5
  // and becomes 8.
  const int size = std::max(8, static_cast<int>(std::lround(pixelSize * box.scale)));
  const TextCache::Rendered* rendered = texts_.Get(text, "", size, 0, TextCache::LineAlign::Center);
  if (!rendered) return;
  const Vector2 at = box.ToTarget(centre);
  const SDL_Rect rect{static_cast<int>(std::lround(at.x)) - rendered->width / 2,
                      static_cast<int>(std::lround(at.y)) - rendered->height / 2, rendered->width, rendered->height};
  // The colour is not part of the cache request, so it is set on the texture before every copy.
  SDL_SetTextureColorMod(rendered->texture, color.r, color.g, color.b);
  SDL_RenderCopy(renderer_, rendered->texture, nullptr, &rect);
}

void AdOverlay::Draw(const SimulatedAdNetwork& network, const Letterbox& box) {
  // Recorded even when nothing is showing, so that Changed() turns false after the frame that
  // removes an ad.
  last_ = Now(network);
  const float w = box.stageWidth, h = box.stageHeight;
  if (last_.showing != SimulatedAdNetwork::Showing::None) {
    const bool reward = last_.showing == SimulatedAdNetwork::Showing::Reward;
    FillRect(box, 0, 0, w, h, Backdrop);
    FillRect(box, 90, h * 0.3f, w - 180, h * 0.4f, AdPanel);
    Label(box, "ADVERTISEMENT", 76, {w / 2, h * 0.56f}, Paper);
    std::string line = "Thanks for watching";
    if (reward && !network.RewardReported() && network.Countdown() > 0) {
      // Rounded up, so 4.2 s left reads "5 s" and the text does not reach 0 while time remains.
      const int seconds = static_cast<int>(std::ceil(network.SecondsLeft()));
      line = "Reward in " + std::to_string(seconds) + " s";
    } else if (reward && !network.RewardReported()) {
      line = "Video playing";  // headless: until the driver answers it
    } else if (reward) {
      line = "Reward earned: close to collect";
    }
    Label(box, line, 60, {w / 2, h * 0.44f}, Paper);
    const float x = w - CloseMargin - CloseSize, y = h - CloseMargin - CloseSize;
    FillRect(box, x, y, CloseSize, CloseSize, CloseColor);
    Label(box, "X", 90, {x + CloseSize / 2, y + CloseSize / 2}, Ink);
    // The banner is left out under a full-screen ad, as in HitTest().
    return;
  }
  if (last_.banner) {
    FillRect(box, 0, 0, w, BannerHeight, BannerColor);
    Label(box, "Ad banner - Muzzle Run partners", 48, {w / 2, BannerHeight / 2}, Paper);
  }
}

}  // namespace app::render
