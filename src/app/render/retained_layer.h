#pragma once
// A frame as the list of draw calls that make it, kept in the target from one frame to the
// next. A frame whose calls equal the last one's draws nothing; one that differs in a few
// calls redraws only the rectangles those calls touch (before and after): the background
// and every call reaching into them, in order, clipped to them, so the pixels are the ones
// a whole redraw would give. Calls whose clipped result could differ from their whole one
// (scaled copies, triangles) are never cut: a rectangle reaching one grows to hold it whole.
//
// Only a software renderer keeps its target's pixels (a plain surface) from one frame to
// the next; on any other a frame that differs is drawn whole, and one equal to the frame
// last shown is not drawn at all (the window still shows it as long as nothing presents). Nothing else may draw into
// the target between frames, and textures named by calls must not change their pixels while a frame refers to them
// (cached copies are made once and freed only after going unused).
//
// On a software renderer whose target's pixels the layer can reach, one-to-one copies of
// pictures prepared for it (BlitSource) are drawn by the layer itself: the same pixels as
// SDL's, several times faster; everything else still goes through SDL.
#include <cstddef>
#include <functional>
#include <vector>

#include <SDL.h>

#include "app/render/letterbox.h"

namespace app::render {

class BlitSource;

class RetainedLayer {
 public:
  // A redraw of more than this share of the target is done whole.
  static constexpr float WholeRedrawShare = 0.6f;
  // More separate dirty rectangles than this are merged into one.
  static constexpr std::size_t MaxDirtyRects = 8;

  // The surface the renderer draws into now, or null when it cannot be reached.
  using TargetPixels = std::function<SDL_Surface*()>;

  // `pixels`: the software renderer's target surface (none: every call goes through SDL).
  explicit RetainedLayer(SDL_Renderer* renderer, TargetPixels pixels = {});

  // Whether copies of prepared pictures can be drawn by the layer: worth preparing them.
  bool DrawsCopies() const { return keepsPixels_ && static_cast<bool>(targetPixels_); }

  // Starts recording the frame of a target of width × height pixels with the stage where
  // `letterbox` puts it.
  void Begin(const Letterbox& letterbox, int width, int height);
  // A tinted copy of part of a texture; `src` the same size as `dst` is copied one to one.
  // A texture whose blend mode is none is opaque: with an opaque tint it overwrites what is
  // under it (and hides it: nothing under it is drawn); a translucent tint blends it.
  // `pixels`, when not null, are the texture's own, prepared for the layer to draw.
  void Copy(SDL_Texture* texture, SDL_Color tint, const SDL_Rect& src, const SDL_Rect& dst,
            const BlitSource* pixels = nullptr);
  // A rectangle of plain colour, blended.
  void FillRect(SDL_Color color, const SDL_Rect& dst);
  // A rectangle of opaque colour written without blending (its alpha is ignored): a plain
  // memory fill on the software renderer. Like an opaque copy it hides what lies under it.
  void SolidFillRect(SDL_Color color, const SDL_Rect& dst);
  // Triangles, textured (tinted by `tint` and the vertex colours) or plain; always blended.
  void Geometry(SDL_Texture* texture, SDL_Color tint, const SDL_Vertex* vertices, int count);
  // Untextured triangles written over what lies below without blending: their colours'
  // alpha is ignored. Far cheaper than blended ones on the software renderer, which blends
  // each triangle through a surface of its own.
  void SolidGeometry(const SDL_Vertex* vertices, int count);
  // Brings the target up to the recorded frame: bars of `bar` beside the stage, the stage
  // of `stage`, then the calls.
  void Present(SDL_Color bar, SDL_Color stage);

  // The target's pixels may have been lost or spoiled (a window event): the next Present
  // draws whole.
  void Forget() { kept_ = shown_ = false; }

  // Target pixels drawn again by the last Present (0: the kept frame was reused, and there
  // is nothing new to present).
  long LastRedrawnPixels() const { return lastRedrawn_; }

 private:
  enum class Kind : Uint8 { Copy, Fill, SolidFill, Geometry, SolidGeometry };
  struct Op {
    Kind kind;
    bool exactWhenClipped;
    bool opaque;  // sets every pixel of its bounds, whatever lies under them
    SDL_Texture* texture;
    const BlitSource* pixels;  // the texture's, when the layer may draw it
    SDL_Color color;
    SDL_Rect src, dst;
    int firstVertex, vertexCount;
    SDL_Rect bounds;  // target pixels it may touch, within the target
  };
  struct Frame {
    Letterbox letterbox;
    int width = 0, height = 0;
    std::vector<Op> ops;
    std::vector<SDL_Vertex> vertices;
  };

  bool SameOp(const Op& a, const Op& b) const;  // a of the last frame, b of this one
  void Push(Op op, SDL_Rect bounds);
  void AddGeometry(Kind kind, SDL_Texture* texture, SDL_Color tint, const SDL_Vertex* vertices, int count);
  // The rectangles that differ between the kept frame and this one; false: redraw whole.
  bool DirtyRects(std::vector<SDL_Rect>& out) const;
  bool SamePlacement() const;
  bool SameFrame() const;
  void AddDirty(std::vector<SDL_Rect>& rects, SDL_Rect r) const;
  void GrowOverUnclippable(std::vector<SDL_Rect>& rects) const;
  void Redraw(const SDL_Rect* clip, SDL_Color bar, SDL_Color stage);
  void Run(const Op& op, const SDL_Rect& clip);
  // The renderer's target when the layer can write it directly, else null.
  SDL_Surface* ReachableTarget() const;
  // Where this redraw starts: past the last call that alone covers `area` (-1: none does).
  int LastCovering(const SDL_Rect& area) const;
  static void Blended(SDL_Texture* texture, SDL_BlendMode& was);

  SDL_Renderer* renderer_;
  TargetPixels targetPixels_;
  SDL_Surface* target_ = nullptr;  // during a Present: the surface written directly
  bool sdlQueued_ = false;         // SDL may hold draws not yet done on the target
  bool keepsPixels_;
  bool kept_ = false;   // the target holds `last_`
  bool shown_ = false;  // `last_` is the picture last presented
  Frame last_, current_;
  std::vector<SDL_Rect> dirty_;  // kept from frame to frame: a steady frame allocates nothing
  long lastRedrawn_ = 0;
};

}  // namespace app::render
