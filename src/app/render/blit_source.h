#pragma once
// A picture prepared once, when it is loaded, for copying one to one onto a 32-bit target
// (ARGB8888, or XRGB8888 whose top byte nobody reads) without going through SDL's software
// blitter. Each row is cut into runs: long runs of fully transparent pixels are skipped,
// long fully opaque ones are copied with memcpy, and the rest blends. The pixels written are
// exactly those SDL's software renderer writes for the same copy (a blended texture, or one
// whose blend mode is none, tinted or not), so a picture drawn either way is the same to
// the bit.
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace app::render {

class BlitSource {
 public:
  // From an ARGB8888 surface; `opaque`: drawn as a texture whose blend mode is none (every
  // pixel replaces the target's).
  BlitSource(const SDL_Surface& surface, bool opaque);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Whether Draw writes what SDL would for this tint: every tint of a blended picture, an
  // opaque picture untinted or with a translucent tint (drawn blended then).
  bool CanDraw(SDL_Color tint) const;
  // The part `src` of the picture with its top left corner at (x, y) of `target`, tinted,
  // touching only the pixels inside `clip` and the target.
  void Draw(SDL_Surface& target, const SDL_Rect& src, int x, int y, SDL_Color tint, const SDL_Rect& clip) const;

 private:
  enum class RunKind : std::uint8_t {
    Solid,  // every pixel fully opaque (or the picture is drawn without blending)
    Mixed,  // anything else: blended
  };
  struct Run {
    std::int32_t x, length;
    RunKind kind;
    std::uint32_t at;  // where its pixels start in pixels_
  };

  // Picture columns [from, to) of `run` onto `under`, the target pixels under them.
  void DrawSpan(const Run& run, int from, int to, Uint32* under, SDL_Color tint) const;

  int width_, height_;
  bool opaque_;
  // The runs' pixels as loaded, one after another in drawing order, so that a draw reads
  // them in one stream; transparent pixels outside runs are not kept.
  std::vector<Uint32> pixels_;
  std::vector<Run> runs_;               // per row, left to right; transparent pixels have none
  std::vector<std::uint32_t> rowRuns_;  // first run of each row, and one past the last row's
};

}  // namespace app::render
