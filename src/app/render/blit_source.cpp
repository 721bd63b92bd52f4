#include "app/render/blit_source.h"

#include <algorithm>
#include <cstring>

namespace app::render {

namespace {

bool Untinted(SDL_Color tint) { return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255; }

// Short runs cost more to start than to blend: runs of fewer pixels than this, transparent
// or opaque, are blended with their neighbours (the blend is exact for those too).
constexpr int ShortestRun = 16;

// Built for AVX2 and for any x86-64; the loader picks the one the machine runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__EMSCRIPTEN__)
#define MUZZLE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MUZZLE_VECTOR_CLONES
#endif

// SDL's untinted blend of a translucent pixel: each channel (alpha included, whose source
// value counts as 255) is source × a / 256 plus target × (255 − a) / 256, each part rounded
// down; alpha 0 keeps all of the target (256 / 256) and 255 none of it. Two channels per
// multiply: each product fits in its own 16 bits.
MUZZLE_VECTOR_CLONES
void BlendSpan(const Uint32* straight, Uint32* under, int n) {
  for (int i = 0; i < n; ++i) {
    const Uint32 s = straight[i], u = under[i], a = s >> 24;
    // An opaque pixel is taken at 256 / 256, which gives it back unchanged.
    const Uint32 times = a + (a == 255 ? 1 : 0), keep = 255 - a + (a == 0 ? 1 : 0);
    const Uint32 added = ((((s & 0x00ff00ffu) * times) >> 8) & 0x00ff00ffu) |
                         (((((s >> 8) & 0x000000ffu) | 0x00ff0000u) * times) & 0xff00ff00u);
    under[i] =
        added + ((((u & 0x00ff00ffu) * keep) >> 8) & 0x00ff00ffu) + ((((u >> 8) & 0x00ff00ffu) * keep) & 0xff00ff00u);
  }
}

// x / 255 rounded down, exactly, for x up to 255 × 255: a shift and an add instead of a
// division, so the loop below vectorises.
inline Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's tinted blend: the source's colour and alpha are multiplied by the tint, the colour
// then by its alpha (each / 255, rounded down), and the target keeps (255 − alpha) / 255.
// SDL leaves the colour as it is when the alpha is 255, which is what × 255 / 255 gives.
MUZZLE_VECTOR_CLONES
void TintedSpan(const Uint32* straight, SDL_Color tint, Uint32* under, int n) {
  const Uint32 tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
  for (int i = 0; i < n; ++i) {
    const Uint32 s = straight[i], u = under[i];
    const Uint32 a = Div255((s >> 24) * ta), keep = 255 - a;
    const Uint32 r = Div255(Div255(((s >> 16) & 0xffu) * tr) * a) + Div255(((u >> 16) & 0xffu) * keep);
    const Uint32 g = Div255(Div255(((s >> 8) & 0xffu) * tg) * a) + Div255(((u >> 8) & 0xffu) * keep);
    const Uint32 b = Div255(Div255((s & 0xffu) * tb) * a) + Div255((u & 0xffu) * keep);
    const Uint32 alpha = a + Div255((u >> 24) * keep);
    under[i] = (alpha << 24) | (r << 16) | (g << 8) | b;
  }
}

}  // namespace

BlitSource::BlitSource(const SDL_Surface& surface, bool opaque)
    : width_(surface.w), height_(surface.h), opaque_(opaque) {
  auto row = [&](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                           static_cast<std::ptrdiff_t>(y) * surface.pitch);
  };
  rowRuns_.reserve(static_cast<std::size_t>(height_) + 1);
  if (opaque_) {
    // A copy without blending replaces every pixel, whatever its alpha.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
      rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
      if (width_ == 0) continue;
      const std::uint32_t at = static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(width_);
      std::memcpy(&pixels_[at], row(y), static_cast<std::size_t>(width_) * sizeof(Uint32));
      runs_.push_back({0, width_, RunKind::Solid, at});
    }
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
    return;
  }
  pixels_.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  auto classOf = [](Uint32 pixel) {
    const Uint32 a = pixel >> 24;
    return a == 0 ? 0 : a == 255 ? 1 : 2;
  };
  for (int y = 0; y < height_; ++y) {
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const Uint32* pixels = row(y);
    for (int x = 0; x < width_;) {
      const int kind = classOf(pixels[x]);
      int end = x + 1;
      while (end < width_ && classOf(pixels[end]) == kind) ++end;
      const bool shortRun = end - x < ShortestRun;
      // Transparent pixels at either end of a row are never worth blending.
      const bool skipped = kind == 0 && (!shortRun || x == 0 || end == width_);
      if (!skipped) {
        const RunKind as = kind == 1 && !shortRun ? RunKind::Solid : RunKind::Mixed;
        if (as == RunKind::Mixed && runs_.size() > rowRuns_.back() && runs_.back().kind == RunKind::Mixed &&
            runs_.back().x + runs_.back().length == x)
          runs_.back().length += end - x;
        else
          runs_.push_back({x, end - x, as, static_cast<std::uint32_t>(pixels_.size())});
        pixels_.insert(pixels_.end(), pixels + x, pixels + end);
      }
      x = end;
    }
  }
  rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
  pixels_.shrink_to_fit();
}

bool BlitSource::CanDraw(SDL_Color tint) const {
  // SDL copies an opaque picture with an opaque colour tint by a rule of its own.
  const bool colourTint = tint.r != 255 || tint.g != 255 || tint.b != 255;
  return !(opaque_ && colourTint && tint.a == 255);
}

void BlitSource::DrawSpan(const Run& run, int from, int to, Uint32* under, SDL_Color tint) const {
  const Uint32* pixels = &pixels_[run.at + static_cast<std::uint32_t>(from - run.x)];
  if (!Untinted(tint))
    TintedSpan(pixels, tint, under, to - from);
  else if (run.kind == RunKind::Solid)
    std::memcpy(under, pixels, static_cast<std::size_t>(to - from) * sizeof(Uint32));
  else
    BlendSpan(pixels, under, to - from);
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
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + static_cast<std::ptrdiff_t>(ty) * target.pitch);
    Uint32* under = row + shown.x;  // under picture column `from`
    const int r = part.y + (ty - y);
    for (std::uint32_t i = rowRuns_[r]; i < rowRuns_[r + 1]; ++i) {
      const Run& run = runs_[i];
      if (run.x >= to) break;
      const int a = std::max(run.x, from), b = std::min(run.x + run.length, to);
      if (a < b) DrawSpan(run, a, b, under + (a - from), tint);
    }
  }
}

}  // namespace app::render
