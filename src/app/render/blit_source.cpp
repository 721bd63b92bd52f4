#include "app/render/blit_source.h"

#include <algorithm>
#include <cstring>

namespace app::render {

namespace {

bool Untinted(SDL_Color tint) { return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255; }

// Short runs cost more to start than to blend: runs of fewer pixels than this, transparent
// or opaque, are blended with their neighbours (the blend is exact for those too).
constexpr int ShortestRun = 16;

// SDL's untinted blend of a translucent pixel: each channel (alpha included, whose source
// value counts as 255) is source × a / 256 plus target × (255 − a) / 256, each part rounded
// down. The source part is fixed per pixel, so it is kept premultiplied, and with it what
// the target keeps; alpha 0 keeps all of the target (256 / 256) and 255 none of it.
Uint32 PremultipliedPart(Uint32 straight) {
  const Uint32 a = straight >> 24;
  if (a == 255) return straight;
  const Uint32 rb = (((straight & 0x00ff00ffu) * a) >> 8) & 0x00ff00ffu;
  const Uint32 ag = ((((straight >> 8) & 0x000000ffu) | 0x00ff0000u) * a) & 0xff00ff00u;
  return rb | ag;
}

std::uint16_t KeptPart(Uint32 straight) {
  const Uint32 a = straight >> 24;
  return static_cast<std::uint16_t>(a == 255 ? 0 : a == 0 ? 256 : 255 - a);
}

// Built for AVX2 and for any x86-64; the loader picks the one the machine runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__EMSCRIPTEN__)
#define MUZZLE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MUZZLE_VECTOR_CLONES
#endif

// Two channels per multiply: each product fits in its own 16 bits.
MUZZLE_VECTOR_CLONES
void BlendSpan(const Uint32* premultiplied, const std::uint16_t* keep, Uint32* under, int n) {
  for (int i = 0; i < n; ++i) {
    const Uint32 u = under[i], k = keep[i];
    under[i] = premultiplied[i] + ((((u & 0x00ff00ffu) * k) >> 8) & 0x00ff00ffu) +
               ((((u >> 8) & 0x00ff00ffu) * k) & 0xff00ff00u);
  }
}

// SDL's tinted blend: the source's colour and alpha are multiplied by the tint, the colour
// then by its alpha (each / 255, rounded down), and the target keeps (255 − alpha) / 255.
void TintedSpan(const Uint32* straight, SDL_Color tint, Uint32* under, int n) {
  const Uint32 tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
  for (int i = 0; i < n; ++i) {
    const Uint32 s = straight[i], u = under[i];
    Uint32 r = ((s >> 16) & 0xffu) * tr / 255, g = ((s >> 8) & 0xffu) * tg / 255, b = (s & 0xffu) * tb / 255;
    const Uint32 a = (s >> 24) * ta / 255;
    if (a < 255) {
      r = r * a / 255;
      g = g * a / 255;
      b = b * a / 255;
    }
    const Uint32 keep = 255 - a;
    r += ((u >> 16) & 0xffu) * keep / 255;
    g += ((u >> 8) & 0xffu) * keep / 255;
    b += (u & 0xffu) * keep / 255;
    const Uint32 alpha = a + (u >> 24) * keep / 255;
    under[i] = (alpha << 24) | (r << 16) | (g << 8) | b;
  }
}

}  // namespace

BlitSource::BlitSource(const SDL_Surface& surface, bool opaque)
    : width_(surface.w), height_(surface.h), opaque_(opaque) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  straight_.resize(count);
  for (int y = 0; y < height_; ++y)
    std::memcpy(&straight_[static_cast<std::size_t>(y) * width_],
                static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                static_cast<std::size_t>(width_) * sizeof(Uint32));
  rowRuns_.reserve(static_cast<std::size_t>(height_) + 1);
  if (opaque_) {
    // A copy without blending replaces every pixel, whatever its alpha.
    for (int y = 0; y < height_; ++y) {
      rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
      if (width_ > 0) runs_.push_back({0, width_, RunKind::Solid});
    }
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
    return;
  }
  premultiplied_.resize(count);
  keep_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    premultiplied_[i] = PremultipliedPart(straight_[i]);
    keep_[i] = KeptPart(straight_[i]);
  }
  for (int y = 0; y < height_; ++y) {
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const Uint32* row = &straight_[static_cast<std::size_t>(y) * width_];
    auto classOf = [](Uint32 pixel) {
      const Uint32 a = pixel >> 24;
      return a == 0 ? 0 : a == 255 ? 1 : 2;
    };
    for (int x = 0; x < width_;) {
      const int kind = classOf(row[x]);
      int end = x + 1;
      while (end < width_ && classOf(row[end]) == kind) ++end;
      const bool shortRun = end - x < ShortestRun;
      // Transparent pixels at either end of a row are never worth blending.
      const bool skipped = kind == 0 && (!shortRun || x == 0 || end == width_);
      if (!skipped) {
        const RunKind as = kind == 1 && !shortRun ? RunKind::Solid : RunKind::Mixed;
        if (as == RunKind::Mixed && runs_.size() > rowRuns_.back() && runs_.back().kind == RunKind::Mixed &&
            runs_.back().x + runs_.back().length == x)
          runs_.back().length += end - x;
        else
          runs_.push_back({x, end - x, as});
      }
      x = end;
    }
  }
  rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

bool BlitSource::CanDraw(SDL_Color tint) const {
  // SDL copies an opaque picture with an opaque colour tint by a rule of its own.
  const bool colourTint = tint.r != 255 || tint.g != 255 || tint.b != 255;
  return !(opaque_ && colourTint && tint.a == 255);
}

void BlitSource::DrawRow(int row, int from, int to, Uint32* under, SDL_Color tint) const {
  const bool untinted = Untinted(tint);
  const std::size_t rowStart = static_cast<std::size_t>(row) * width_;
  for (std::uint32_t r = rowRuns_[row]; r < rowRuns_[row + 1]; ++r) {
    const Run& run = runs_[r];
    const int a = std::max(run.x, from), b = std::min(run.x + run.length, to);
    if (a >= b) continue;
    const std::size_t at = rowStart + a;
    Uint32* out = under + (a - from);
    if (!untinted)
      TintedSpan(&straight_[at], tint, out, b - a);
    else if (run.kind == RunKind::Solid)
      std::memcpy(out, &straight_[at], static_cast<std::size_t>(b - a) * sizeof(Uint32));
    else
      BlendSpan(&premultiplied_[at], &keep_[at], out, b - a);
  }
}

void BlitSource::Draw(SDL_Surface& target, const SDL_Rect& src, int x, int y, SDL_Color tint,
                      const SDL_Rect& clip) const {
  // Clamp the part to the picture, moving its place on the target with it.
  const SDL_Rect picture{0, 0, width_, height_};
  SDL_Rect part;
  if (!SDL_IntersectRect(&src, &picture, &part)) return;
  x += part.x - src.x;
  y += part.y - src.y;
  const SDL_Rect placed{x, y, part.w, part.h};
  const SDL_Rect whole{0, 0, target.w, target.h};
  SDL_Rect inTarget, shown;
  if (!SDL_IntersectRect(&placed, &whole, &inTarget) || !SDL_IntersectRect(&inTarget, &clip, &shown)) return;
  const int from = part.x + (shown.x - x), to = from + shown.w;
  for (int ty = shown.y; ty < shown.y + shown.h; ++ty) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + static_cast<std::ptrdiff_t>(ty) * target.pitch);
    DrawRow(part.y + (ty - y), from, to, row + shown.x, tint);
  }
}

}  // namespace app::render
