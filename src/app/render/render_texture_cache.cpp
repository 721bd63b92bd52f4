/*
 * Maps each run-time texture to a pair of streaming SDL textures and uploads pixels only when the
 * version has changed. Get finds or makes the entry and stamps it with the current frame number;
 * EndFrame frees entries by that stamp and then advances the number, so it has to be called once
 * per frame.
 */
#include "app/render/render_texture_cache.h"

#include <algorithm>
#include <utility>

namespace app::render {

RenderTextureCache::~RenderTextureCache() {
  for (Entry& entry : entries_) Free(entry);
}

void RenderTextureCache::Free(Entry& entry) {
  for (SDL_Texture*& t : entry.textures)
    if (t) SDL_DestroyTexture(std::exchange(t, nullptr));
}

SDL_Texture* RenderTextureCache::Get(const std::shared_ptr<const platform::RenderTexture>& texture) {
  if (!texture) return nullptr;
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // The address alone is not enough, as a new texture may reuse a dead one's. Neither owner
    // ordering before the other means both share one control block, which the weak_ptr keeps from
    // being reused.
    return e.key == texture.get() && !e.owner.owner_before(texture) && !texture.owner_before(e.owner);
  });
  if (it == entries_.end()) {
    Entry entry;
    entry.owner = texture;
    entry.key = texture.get();
    for (SDL_Texture*& t : entry.textures) {
      t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, texture->Width(),
                            texture->Height());
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    if (!entry.textures[0] || !entry.textures[1]) {
      Free(entry);
      return nullptr;
    }
    entries_.push_back(entry);
    it = entries_.end() - 1;
  }
  Entry& entry = *it;
  entry.lastUsed = frame_;
  if (!entry.uploaded || entry.version != texture->Version()) {
    // The first upload goes to texture 0, later ones alternate 1, 0, 1.
    const int next = entry.uploaded ? 1 - entry.shown : 0;
    // A failed upload leaves `shown` and `version` as they were, so the next Get tries again.
    if (SDL_UpdateTexture(entry.textures[next], nullptr, texture->Pixels(), texture->PitchBytes()) != 0) return nullptr;
    entry.shown = next;
    entry.version = texture->Version();
    entry.uploaded = true;
  }
  return entry.textures[entry.shown];
}

void RenderTextureCache::EndFrame() {
  // Last used in frame 10, an entry goes at the end of frame 131 while its owner lives, or of
  // frame 13 once it is gone.
  std::erase_if(entries_, [this](Entry& entry) {
    // Kept for two frames past its last use even when its owner is gone: the kept frame may
    // still name it.
    const bool gone = frame_ - entry.lastUsed > (entry.owner.expired() ? 2 : EvictAfterFrames);
    if (gone) Free(entry);
    return gone;
  });
  ++frame_;
}

}  // namespace app::render
