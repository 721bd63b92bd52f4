#pragma once
// A picture prepared once, when it is loaded, for copying one to one onto a 32-bit target
// (ARGB8888, or XRGB8888 whose top byte nobody reads) without going through SDL's software
// blitter. Each row is cut into runs: long runs of fully transparent pixels are skipped,
// long fully opaque ones are copied with memcpy, and the rest blends from colours
// premultiplied at load. The pixels written are exactly those SDL's software renderer writes for the same
// copy (a blended texture, or one whose blend mode is none, tinted or not), so a picture
// drawn either way is the same to the bit.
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
  enum class RunKind : std::uint8_t { Solid, Mixed };
  struct Run {
    std::int32_t x, length;
    RunKind kind;
  };

  // Source columns [from, to) of `row` onto `under`, the target pixels under them.
  void DrawRow(int row, int from, int to, Uint32* under, SDL_Color tint) const;

  int width_, height_;
  bool opaque_;
  std::vector<Uint32> straight_;       // the pixels as loaded
  std::vector<Uint32> premultiplied_;  // what each pixel adds over anything, untinted
  std::vector<std::uint16_t> keep_;    // how much of the target stays under it, of 256
  std::vector<Run> runs_;              // per row, left to right; transparent pixels have none
  std::vector<std::uint32_t> rowRuns_;  // first run of each row, and one past the last row's
};

}  // namespace app::render
