#pragma once
// A picture in memory with SDL's software renderer drawing into it: no display needed.
#include <filesystem>
#include <functional>
#include <string>

#include <SDL.h>

namespace app::render {

class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Surface* Surface() const { return surface_; }
  // The surface as a UI renderer asks for the pixels it may write itself.
  std::function<SDL_Surface*()> Pixels() const {
    return [surface = surface_] { return surface; };
  }

  // The colour at a pixel, origin upper left.
  SDL_Color PixelAt(int x, int y) const;
  // False with the reason in `error`.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace app::render
