/*
 * Turns sprite files into textures of the exact size asked for and keeps them while they are in
 * use. Load fills one entry per path, and a failure is kept as an entry too. Scaled looks in that
 * entry for a matching copy; on a miss Render stretches or nine-slices the source surface, and the
 * result becomes a texture, with prepared pixels when these are switched on. EndFrame advances the
 * frame counter that Scaled stamps on copies and drops those left unstamped for too long.
 */
#include "app/render/sprite_cache.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/resources.h"

namespace app::render {

namespace {

// Sources and scaled copies share this format: SDL_SoftStretchLinear needs both surfaces alike,
// and Opaque reads each pixel as one Uint32.
constexpr Uint32 PixelFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Surface* NewSurface(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PixelFormat);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

// A linear stretch of part of `src` into part of `dst`. Large reductions go by halves
// first, so that no source pixel is skipped (a cheap box filter).
void Stretch(SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, SDL_Rect to) {
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
  SDL_Surface* owned = nullptr;
  // Both axes must be at least twice the target. From 100×100 to 20×20 it goes 50, 25 and stops,
  // as 25 is under 40; the last stretch does 25 to 20.
  while (from.w >= 2 * to.w && from.h >= 2 * to.h) {
    SDL_Surface* half = NewSurface(from.w / 2, from.h / 2);
    if (!half) break;
    SDL_Rect all{0, 0, half->w, half->h};
    SDL_SoftStretchLinear(src, &from, half, &all);
    // The previous half was the source of the stretch above, so it is freed only now. The caller's
    // surface is never in `owned`.
    if (owned) SDL_FreeSurface(owned);
    owned = half;
    src = half;
    from = all;
  }
  if (from.w == to.w && from.h == to.h) {
    // Without this the blit would blend with the empty target and lose the sprite's own alpha
    // values.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, &from, dst, &to);
  } else {
    SDL_SoftStretchLinear(src, &from, dst, &to);
  }
  if (owned) SDL_FreeSurface(owned);
}

// Every pixel fully opaque: such a copy may overwrite the target instead of blending.
bool Opaque(SDL_Surface* s) {
  // A surface that cannot be locked counts as translucent: blending still draws it correctly,
  // overwriting might not.
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, const platform::Resources& resources, std::filesystem::path dataDir)
    : renderer_(renderer), resources_(resources), dataDir_(std::move(dataDir)) {}

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it.
SpriteCache::~SpriteCache() {
  for (auto& [path, entry] : sprites_) {
    for (Variant& v : entry.variants) SDL_DestroyTexture(v.texture);
    if (entry.source) SDL_FreeSurface(entry.source);
  }
}

// The reference stays good while other sprites load, because unordered_map does not move its
// elements and entries are not erased before the destructor.
SpriteCache::Entry& SpriteCache::Load(const std::string& path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  Entry entry;
  std::optional<std::filesystem::path> file = resources_.Find(path);
  std::error_code ec;
  // A resource wins over a file in the data directory. With `ec` a file system error counts as not
  // found instead of throwing.
  if (!file && !dataDir_.empty() && std::filesystem::is_regular_file(dataDir_ / path, ec)) file = dataDir_ / path;
  if (file) ++fileReads_;
  if (!file) {
    platform::Log::Warning("sprite '" + path + "' not found; it draws as a plain rectangle");
  } else if (SDL_Surface* loaded = IMG_Load(file->c_str()); !loaded) {
    platform::Log::Warning("sprite '" + path + "' (" + file->string() + ") cannot be read: " + IMG_GetError() +
                           "; it draws as a plain rectangle");
  } else {
    entry.source = SDL_ConvertSurfaceFormat(loaded, PixelFormat, 0);
    SDL_FreeSurface(loaded);
    entry.borders = LoadBorders(path);
  }
  return sprites_.emplace(path, std::move(entry)).first->second;
}

// Splits "menu/button" into folder "menu" and name "button"; a path without a slash uses the table
// "nineslice" and its whole self as the name.
std::optional<Borders> SpriteCache::LoadBorders(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The new element is nullopt and stays so when the folder has no table, so each folder is looked
  // up once. A table that cannot be parsed is kept as an empty one.
  auto [it, fresh] = sliceTables_.try_emplace(folder);
  if (fresh) {
    const std::string tablePath = folder.empty() ? "nineslice" : folder + "/nineslice";
    if (resources_.Find(tablePath)) {
      std::unordered_map<std::string, Borders> table;
      if (auto json = resources_.LoadJson(tablePath); json && json->is_object()) {
        for (const auto& [sprite, b] : json->items()) {
          if (b.is_array() && b.size() == 4 &&
              std::all_of(b.begin(), b.end(), [](const auto& v) { return v.is_number(); }))
            table[sprite] = {b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()};
          else
            platform::Log::Warning(tablePath + ": borders of '" + sprite +
                                   "' are not [left, top, right, bottom]; ignored");
        }
      }
      it->second = std::move(table);
    }
  }
  if (!it->second) return std::nullopt;
  auto found = it->second->find(name);
  if (found == it->second->end()) return std::nullopt;
  return found->second;
}

bool SpriteCache::Size(const std::string& path, int& width, int& height) {
  const Entry& entry = Load(path);
  if (!entry.source) return false;
  width = entry.source->w;
  height = entry.source->h;
  return true;
}

std::optional<Borders> SpriteCache::BordersOf(const std::string& path) { return Load(path).borders; }

SDL_Surface* SpriteCache::Render(const Entry& entry, int width, int height, float borderScale) const {
  SDL_Surface* out = NewSurface(width, height);
  if (!out) return nullptr;
  SDL_Surface* src = entry.source;
  if (borderScale > 0 && entry.borders) {
    const Borders& b = *entry.borders;
    // Borders shrink together when the rectangle is smaller than both borders.
    const float l = b.left * borderScale, r = b.right * borderScale, t = b.top * borderScale,
                d = b.bottom * borderScale;
    // With borders of 20 + 20 pixels in a width of 30, kx is 0.75: each becomes 15 and the middle
    // column is 0 wide, which Stretch skips.
    const float kx = l + r > width ? width / (l + r) : 1.0f;
    const float ky = t + d > height ? height / (t + d) : 1.0f;
    const int dl = static_cast<int>(std::lround(l * kx)), dr = static_cast<int>(std::lround(r * kx));
    const int dt = static_cast<int>(std::lround(t * ky)), dd = static_cast<int>(std::lround(d * ky));
    // Cut lines of the 3 × 3 grid in source and target. A 64 wide sprite with left 10 and right 12
    // is cut at 0, 10, 52, 64; at scale 2 and width 200 these land on 0, 20, 176, 200.
    const int xs[4] = {0, b.left, src->w - b.right, src->w}, ys[4] = {0, b.top, src->h - b.bottom, src->h};
    const int xd[4] = {0, dl, width - dr, width}, yd[4] = {0, dt, height - dd, height};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        Stretch(src, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, out,
                {xd[i], yd[j], xd[i + 1] - xd[i], yd[j + 1] - yd[j]});
  } else {
    Stretch(src, {0, 0, src->w, src->h}, out, {0, 0, width, height});
  }
  return out;
}

ScaledSprite SpriteCache::Scaled(const std::string& path, int width, int height, float borderScale) {
  if (width <= 0 || height <= 0) return {};
  Entry& entry = Load(path);
  if (!entry.source) return {};
  // Without borders the scale has no effect, so it is zeroed to let all such requests share one
  // copy.
  if (!entry.borders) borderScale = 0;
  for (Variant& v : entry.variants)
    if (v.width == width && v.height == height && v.borderScale == borderScale) {
      v.lastUsed = frame_;
      return {v.texture, v.pixels.get()};
    }
  SDL_Surface* surface = Render(entry, width, height, borderScale);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  const bool opaque = texture && Opaque(surface);
  std::unique_ptr<BlitSource> pixels;
  if (texture && preparePixels_) pixels = std::make_unique<BlitSource>(*surface, opaque);
  // Texture, opacity and prepared pixels all come from this surface, so it can go only after them.
  if (surface) SDL_FreeSurface(surface);
  if (!texture) return {};
  // The texture's own mode tells the layer whether it is opaque (see RetainedLayer::Copy).
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // The prepared pixels live on the heap, so the pointer handed out survives growth of the vector;
  // it ends when EndFrame evicts the copy.
  entry.variants.push_back({width, height, borderScale, texture, std::move(pixels), frame_});
  return {texture, entry.variants.back().pixels.get()};
}

void SpriteCache::EndFrame() {
  ++frame_;
  for (auto& [path, entry] : sprites_)
    std::erase_if(entry.variants, [&](const Variant& v) {
      // A copy last used in frame 10 is kept at frame 130 and freed at 131. Only the copy goes:
      // the source surface stays, so scaling it again reads no file.
      if (frame_ - v.lastUsed <= EvictAfterFrames) return false;
      SDL_DestroyTexture(v.texture);
      return true;
    });
}

std::size_t SpriteCache::ScaledCount() const {
  std::size_t n = 0;
  for (const auto& [path, entry] : sprites_) n += entry.variants.size();
  return n;
}

}  // namespace app::render
