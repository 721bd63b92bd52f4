/*
 * Builds a 32-bit surface and a software renderer that draws into it, then reads the result back
 * as one colour or as a PNG file. A step that fails in the constructor leaves its reason in
 * error_. SDL queues draws, so both ways of reading flush the renderer before they look at the
 * surface.
 */
#include "app/render/offscreen_target.h"

#include <SDL_image.h>

namespace app::render {

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("cannot make a picture of ") + std::to_string(width) + " x " + std::to_string(height) + ": " +
             SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) error_ = std::string("the software renderer did not start: ") + SDL_GetError();
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer goes first because it draws into the surface.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Color OffscreenTarget::PixelAt(int x, int y) const {
  SDL_Color c{0, 0, 0, 0};
  if (renderer_) SDL_RenderFlush(renderer_);  // the software renderer may still hold queued draws
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c;
  // The pitch counts bytes and may exceed width x 4, so the row is found in bytes before x indexes
  // 32-bit pixels.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file, std::string& error) const {
  if (!surface_) {
    error = error_;
    return false;
  }
  SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, file.c_str()) != 0) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace app::render
