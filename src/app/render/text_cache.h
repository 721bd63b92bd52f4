#pragma once
// Text rendered to textures in white (the renderer tints them), kept by text, font, pixel
// size, wrap width and line alignment; an entry unused for EvictAfterFrames frames is
// freed, so a steady frame neither allocates nor renders glyphs. Fonts are opened once
// per file and pixel size.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/render/blit_source.h"

namespace platform {
class Resources;
}

namespace app::render {

class TextCache {
 public:
  static constexpr unsigned EvictAfterFrames = 120;
  enum class LineAlign { Left, Center, Right };

  struct Rendered {
    SDL_Texture* texture;
    int width, height;
    const BlitSource* pixels;  // prepared for the layer when asked for, else null
  };

  TextCache(SDL_Renderer* renderer, const platform::Resources& resources, std::filesystem::path defaultFont);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `font` is a resource path, empty for the default font (also when it is missing,
  // logged once). `wrapWidth` in pixels, 0 = break at newlines only. Null for empty text
  // or when the font cannot render it. Valid until the next call.
  const Rendered* Get(const std::string& text, const std::string& font, int pixelSize, int wrapWidth, LineAlign align);

  void EndFrame();
  std::size_t Count() const;
  // Texts rendered from now on keep their pixels prepared for the layer to draw.
  void PreparePixels(bool prepare) { preparePixels_ = prepare; }

 private:
  struct Variant {
    const std::filesystem::path* fontFile;
    int pixelSize, wrapWidth;
    LineAlign align;
    Rendered rendered;
    std::unique_ptr<BlitSource> pixels;
    unsigned lastUsed;
  };

  const std::filesystem::path& FontFile(const std::string& font);
  TTF_Font* Font(const std::filesystem::path& file, int pixelSize);

  SDL_Renderer* renderer_;
  const platform::Resources& resources_;
  std::filesystem::path defaultFont_;
  std::unordered_map<std::string, std::filesystem::path> fontFiles_;  // resource path -> file
  std::map<std::pair<std::filesystem::path, int>, TTF_Font*> fonts_;  // null: cannot be opened
  std::unordered_map<std::string, std::vector<Variant>> texts_;
  unsigned frame_ = 1;
  bool preparePixels_ = false;
};

}  // namespace app::render
