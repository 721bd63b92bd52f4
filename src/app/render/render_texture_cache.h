#pragma once
// SDL textures for the game's run-time textures (video pictures). Each has two SDL textures
// used in turn: a new version of the pixels goes into the one the last frame did not show,
// so a kept frame never refers to pixels that changed under it. An unchanged version costs
// nothing; a texture unused for EvictAfterFrames frames (two once its owner is gone) is freed.
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/video/render_texture.h"

namespace app::render {

class RenderTextureCache {
 public:
  static constexpr unsigned EvictAfterFrames = 120;

  explicit RenderTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RenderTextureCache();
  RenderTextureCache(const RenderTextureCache&) = delete;
  RenderTextureCache& operator=(const RenderTextureCache&) = delete;

  // The SDL texture holding the pixels as they are now; null when it cannot be made.
  SDL_Texture* Get(const std::shared_ptr<const platform::RenderTexture>& texture);
  void EndFrame();
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const platform::RenderTexture> owner;
    const platform::RenderTexture* key;
    SDL_Texture* textures[2] = {nullptr, nullptr};
    int shown = 0;
    std::uint64_t version = 0;
    bool uploaded = false;
    unsigned lastUsed = 0;
  };
  static void Free(Entry& entry);

  SDL_Renderer* renderer_;
  std::vector<Entry> entries_;
  unsigned frame_ = 1;
};

}  // namespace app::render
