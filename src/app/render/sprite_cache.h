#pragma once
// Sprites by resource path, loaded once, and the copies of them scaled to the exact pixel
// size they are drawn at, so every draw is a one-to-one copy (fast and clean on the
// software renderer). A scaled copy unused for EvictAfterFrames frames is freed; a steady
// frame finds everything cached and neither allocates nor reads a file.
//
// Nine-slice borders come from "nineslice" in the sprite's folder: a JSON object from
// sprite name to [left, top, right, bottom] in the sprite's pixels.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "app/render/blit_source.h"

namespace platform {
class Resources;
}

namespace app::render {

struct Borders {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A scaled copy: its texture, and its pixels prepared for the layer when asked for.
struct ScaledSprite {
  SDL_Texture* texture = nullptr;
  const BlitSource* pixels = nullptr;
};

class SpriteCache {
 public:
  static constexpr unsigned EvictAfterFrames = 120;

  // `dataDir`: where a raw image's file may lie when it is no resource.
  SpriteCache(SDL_Renderer* renderer, const platform::Resources& resources, std::filesystem::path dataDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // Reads and decodes the sprite now, unless it was before; a later draw finds it.
  void Preload(const std::string& path) { Load(path); }
  // Sprite files read and decoded so far.
  std::size_t FileReads() const { return fileReads_; }
  // The sprite's own size; false when it cannot be loaded (logged once per path).
  bool Size(const std::string& path, int& width, int& height);
  std::optional<Borders> BordersOf(const std::string& path);
  // The sprite drawn into width × height pixels: stretched, or nine-sliced with its
  // borders times `borderScale` when that is above 0 and the sprite has borders. Null
  // when the sprite cannot be loaded or the size is empty. A copy with no translucent pixel
  // has blend mode none, the others blend.
  ScaledSprite Scaled(const std::string& path, int width, int height, float borderScale);
  // Copies made from now on keep their pixels prepared for the layer to draw.
  void PreparePixels(bool prepare) { preparePixels_ = prepare; }

  // Ends a frame: frees the copies that have gone unused.
  void EndFrame();
  std::size_t ScaledCount() const;

 private:
  struct Variant {
    int width, height;
    float borderScale;
    SDL_Texture* texture;
    std::unique_ptr<BlitSource> pixels;
    unsigned lastUsed;
  };
  struct Entry {
    SDL_Surface* source = nullptr;  // null: known missing
    std::optional<Borders> borders;
    std::vector<Variant> variants;
  };

  Entry& Load(const std::string& path);
  std::optional<Borders> LoadBorders(const std::string& path);
  SDL_Surface* Render(const Entry& entry, int width, int height, float borderScale) const;

  SDL_Renderer* renderer_;
  const platform::Resources& resources_;
  std::filesystem::path dataDir_;
  std::unordered_map<std::string, Entry> sprites_;
  std::unordered_map<std::string, std::optional<std::unordered_map<std::string, Borders>>> sliceTables_;  // by folder
  unsigned frame_ = 1;
  bool preparePixels_ = false;
  std::size_t fileReads_ = 0;
};

}  // namespace app::render
