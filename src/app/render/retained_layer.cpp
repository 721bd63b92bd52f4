/*
 * Records a frame as a list of calls, compares it with the last one and repaints only what
 * differs. Begin empties the list, the drawing methods append to it through Push, and Present
 * picks between no drawing, clipped redraws and a whole one, then swaps the two frames. Redraw
 * paints the background and replays the calls in order through Run, which sends each to SDL or to
 * BlitSource. Both write the same surface, so sdlQueued_ tracks when SDL must be flushed to keep
 * the order right.
 */
#include "app/render/retained_layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/render/blit_source.h"

namespace app::render {

namespace {

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

long Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<long>(r.w) * r.h; }

}  // namespace

namespace {

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

RetainedLayer::RetainedLayer(SDL_Renderer* renderer, TargetPixels pixels)
    : renderer_(renderer), targetPixels_(std::move(pixels)), keepsPixels_(IsSoftware(renderer)) {}

// Clearing keeps the vectors' memory, and Present swaps the two frames, so frames of steady size
// reuse the same storage.
void RetainedLayer::Begin(const Letterbox& letterbox, int width, int height) {
  current_.letterbox = letterbox;
  current_.width = width;
  current_.height = height;
  current_.ops.clear();
  current_.vertices.clear();
}

// Bounds are cut to the target before they are stored, so dirty areas and cover tests count only
// real pixels. A call wholly outside is dropped, which AddGeometry detects by the unchanged number
// of calls.
void RetainedLayer::Push(Op op, SDL_Rect bounds) {
  const SDL_Rect target{0, 0, current_.width, current_.height};
  if (!SDL_IntersectRect(&bounds, &target, &op.bounds)) return;  // nothing of it shows
  current_.ops.push_back(op);
}

void RetainedLayer::Copy(SDL_Texture* texture, SDL_Color tint, const SDL_Rect& src, const SDL_Rect& dst,
                         const BlitSource* pixels) {
  if (!texture || Empty(src) || Empty(dst)) return;
  const bool oneToOne = src.w == dst.w && src.h == dst.h;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &mode);
  const bool opaque = mode == SDL_BLENDMODE_NONE && tint.a == 255;
  // The layer draws a copy itself only one to one and inside the picture; SDL does the rest.
  const SDL_Rect picture{0, 0, pixels ? pixels->Width() : 0, pixels ? pixels->Height() : 0};
  // With no prepared picture the rectangle above is empty and cannot contain a non-empty `src`, so
  // the test ends before `pixels` is dereferenced.
  if (!oneToOne || !Contains(picture, src) || !pixels->CanDraw(tint)) pixels = nullptr;
  // Only a one-to-one copy may be cut by a dirty rectangle: a scaled one could sample differently
  // when clipped. An opaque copy also lets Redraw skip what lies under it.
  Push({Kind::Copy, oneToOne, opaque, texture, pixels, tint, src, dst, 0, 0, {}}, dst);
}

void RetainedLayer::FillRect(SDL_Color color, const SDL_Rect& dst) {
  if (Empty(dst)) return;
  // Marked not opaque even for alpha 255, so what lies under it is still drawn.
  Push({Kind::Fill, true, false, nullptr, nullptr, color, {}, dst, 0, 0, {}}, dst);
}

void RetainedLayer::SolidFillRect(SDL_Color color, const SDL_Rect& dst) {
  if (Empty(dst)) return;
  Push({Kind::SolidFill, true, true, nullptr, nullptr, color, {}, dst, 0, 0, {}}, dst);
}

void RetainedLayer::Geometry(SDL_Texture* texture, SDL_Color tint, const SDL_Vertex* vertices, int count) {
  AddGeometry(Kind::Geometry, texture, tint, vertices, count);
}

void RetainedLayer::SolidGeometry(const SDL_Vertex* vertices, int count) {
  // The fixed white tint is not used for drawing; it makes the colour test in SameOp pass for
  // these calls, leaving the vertices to decide.
  AddGeometry(Kind::SolidGeometry, nullptr, {255, 255, 255, 255}, vertices, count);
}

void RetainedLayer::AddGeometry(Kind kind, SDL_Texture* texture, SDL_Color tint, const SDL_Vertex* vertices,
                                int count) {
  // Fewer than three vertices make no triangle, and the next line reads vertices[0].
  if (count < 3) return;
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
    y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
  }
  // A pixel of margin: a pixel is covered by its centre, whichever way the edge rounds.
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  // For x from 10.2 to 19.5, left is 10 - 1 = 9 and the width 20 + 1 - 9 = 12, so columns 9 to 20
  // are counted as touched.
  const SDL_Rect bounds{left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
                        static_cast<int>(std::ceil(y1)) + 1 - top};
  // The call keeps an index, not a pointer, because the vertex vector may move as it grows. It is
  // taken before the insert, so it names the first vertex added below.
  const int first = static_cast<int>(current_.vertices.size());
  const std::size_t opsBefore = current_.ops.size();
  Push({kind, false, false, texture, nullptr, tint, {}, {}, first, count, {}}, bounds);
  // Vertices are stored only if Push kept the call, so none stay behind without a call that names
  // them.
  if (current_.ops.size() > opsBefore) current_.vertices.insert(current_.vertices.end(), vertices, vertices + count);
}

bool RetainedLayer::SameOp(const Op& a, const Op& b) const {
  if (a.kind != b.kind || a.texture != b.texture || !SameColor(a.color, b.color) || !SameRect(a.bounds, b.bounds))
    return false;
  switch (a.kind) {
    case Kind::Copy: return SameRect(a.src, b.src) && SameRect(a.dst, b.dst);
    case Kind::Fill:
    case Kind::SolidFill: return SameRect(a.dst, b.dst);
    case Kind::Geometry:
    case Kind::SolidGeometry:
      // Vertices are compared by value, each list from its own first index: the same triangles may
      // sit at another place in the vector when earlier calls changed.
      if (a.vertexCount != b.vertexCount) return false;
      for (int i = 0; i < a.vertexCount; ++i)
        if (!SameVertex(last_.vertices[a.firstVertex + i], current_.vertices[b.firstVertex + i])) return false;
      return true;
  }
  return false;
}

// Keeps the rectangles from overlapping, so no pixel is redrawn or counted twice. With columns
// 0-10 and 20-30 in the list, adding 8-22 first merges to 0-22, and the restart then finds 20-30
// and gives 0-30.
void RetainedLayer::AddDirty(std::vector<SDL_Rect>& rects, SDL_Rect r) const {
  if (Empty(r)) return;
  for (auto it = rects.begin(); it != rects.end();) {
    if (SDL_HasIntersection(&*it, &r)) {
      r = Union(*it, r);
      rects.erase(it);
      it = rects.begin();  // the grown rectangle may now meet one passed before
    } else {
      ++it;
    }
  }
  rects.push_back(r);
  // The ninth separate rectangle replaces them all with one box around them, which bounds the
  // number of passes over the calls.
  if (rects.size() > MaxDirtyRects) {
    SDL_Rect all = rects.front();
    for (const SDL_Rect& each : rects) all = Union(all, each);
    rects.assign(1, all);
  }
}

void RetainedLayer::GrowOverUnclippable(std::vector<SDL_Rect>& rects) const {
  // Each growth starts the scan again, since AddDirty may reorder or merge the list and the bigger
  // rectangle may reach another uncuttable call. It ends because rectangles only grow, and never
  // past the target that bounds every call.
  for (bool grown = true; grown;) {
    grown = false;
    for (std::size_t i = 0; i < rects.size() && !grown; ++i) {
      for (const Op& op : current_.ops) {
        if (op.exactWhenClipped || !SDL_HasIntersection(&rects[i], &op.bounds) || Contains(rects[i], op.bounds))
          continue;
        const SDL_Rect bigger = Union(rects[i], op.bounds);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
        AddDirty(rects, bigger);
        grown = true;
        break;
      }
    }
  }
}

// A change of size, scale or offset moves the stage and its bars, which are not in the list of
// calls, so equal calls alone would not prove equal pixels.
bool RetainedLayer::SamePlacement() const {
  const Letterbox& a = last_.letterbox;
  const Letterbox& b = current_.letterbox;
  return last_.width == current_.width && last_.height == current_.height && a.scale == b.scale &&
         a.offsetX == b.offsetX && a.offsetY == b.offsetY && a.stageWidth == b.stageWidth &&
         a.stageHeight == b.stageHeight;
}

bool RetainedLayer::SameFrame() const {
  if (!SamePlacement() || last_.ops.size() != current_.ops.size()) return false;
  for (std::size_t i = 0; i < current_.ops.size(); ++i)
    if (!SameOp(last_.ops[i], current_.ops[i])) return false;
  return true;
}

// True with an empty list means the kept pixels are already right. False means they cannot be used
// or that too much changed.
bool RetainedLayer::DirtyRects(std::vector<SDL_Rect>& out) const {
  out.clear();
  if (!kept_ || !SamePlacement()) return false;
  const std::vector<Op>& before = last_.ops;
  const std::vector<Op>& now = current_.ops;
  if (before.size() == now.size()) {
    for (std::size_t i = 0; i < now.size(); ++i)
      if (!SameOp(before[i], now[i])) {
        // Both places count: the old one must be repainted without the call, the new one with it.
        AddDirty(out, before[i].bounds);
        AddDirty(out, now[i].bounds);
      }
  } else {
    // Calls came or went: what lies between the common start and the common end changed.
    std::size_t head = 0, tail = 0;
    // From A B C D to A C D, head is 1 and tail 2, so only B's bounds become dirty. Limiting tail
    // to shorter - head keeps a call from being matched from both ends: from A to A A, the second
    // A still counts as new.
    const std::size_t shorter = std::min(before.size(), now.size());
    while (head < shorter && SameOp(before[head], now[head])) ++head;
    while (tail < shorter - head && SameOp(before[before.size() - 1 - tail], now[now.size() - 1 - tail])) ++tail;
    for (std::size_t i = head; i < before.size() - tail; ++i) AddDirty(out, before[i].bounds);
    for (std::size_t i = head; i < now.size() - tail; ++i) AddDirty(out, now[i].bounds);
  }
  // This comes before the area is summed, because growing can push a small change over the limit.
  GrowOverUnclippable(out);
  long area = 0;
  for (const SDL_Rect& r : out) area += Area(r);
  // For a 1000 x 500 target the limit is 300000 pixels; above it one whole pass replaces the
  // clipped ones.
  return area <=
         static_cast<long>(WholeRedrawShare * static_cast<float>(current_.width) * static_cast<float>(current_.height));
}

// An opaque texture drawn with a translucent tint, or as triangles, blends for that draw.
void RetainedLayer::Blended(SDL_Texture* texture, SDL_BlendMode& was) {
  // The old mode goes back through `was`, so that Run can restore it after the draw.
  SDL_GetTextureBlendMode(texture, &was);
  if (was != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void RetainedLayer::Run(const Op& op, const SDL_Rect& clip) {
  if (op.pixels && target_) {
    // Draws SDL still holds go first: they lie under this one.
    if (sdlQueued_) SDL_RenderFlush(renderer_);
    // Cleared so that a row of direct copies flushes only once; the next call through SDL sets it
    // again.
    sdlQueued_ = false;
    op.pixels->Draw(*target_, op.src, op.dst.x, op.dst.y, op.color, clip);
    return;
  }
  sdlQueued_ = true;
  SDL_BlendMode was = SDL_BLENDMODE_BLEND;
  switch (op.kind) {
    case Kind::Copy:
      // Tint and alpha belong to the texture and stay from its last draw, so they are set every
      // time, even for plain white.
      SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
      SDL_SetTextureAlphaMod(op.texture, op.color.a);
      if (op.color.a != 255) Blended(op.texture, was);
      SDL_RenderCopy(renderer_, op.texture, &op.src, &op.dst);
      break;
    case Kind::Fill:
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
      SDL_RenderFillRect(renderer_, &op.dst);
      return;
    case Kind::SolidFill:
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      // Alpha is written as 255 because the call promises an opaque fill whatever alpha it was
      // given.
      SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, 255);
      SDL_RenderFillRect(renderer_, &op.dst);
      return;
    case Kind::Geometry:
      if (op.texture) {
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        Blended(op.texture, was);
      } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      }
      // Vertices come from current_, so calls can be replayed only before Present swaps the
      // frames.
      SDL_RenderGeometry(renderer_, op.texture, &current_.vertices[op.firstVertex], op.vertexCount, nullptr, 0);
      break;
    case Kind::SolidGeometry:
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(renderer_, nullptr, &current_.vertices[op.firstVertex], op.vertexCount, nullptr, 0);
      return;
  }
  // Copy reads the texture's blend mode to decide whether a call is opaque, so a mode left at
  // blend would make later copies of an opaque texture lose that.
  if (op.texture && was != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(op.texture, was);
}

// Searches from the top down, so the covering call found is the one that hides the most. One call
// must cover the area alone: two opaque halves side by side do not count.
int RetainedLayer::LastCovering(const SDL_Rect& area) const {
  for (int i = static_cast<int>(current_.ops.size()) - 1; i >= 0; --i) {
    const Op& op = current_.ops[static_cast<std::size_t>(i)];
    if (op.opaque && Contains(op.bounds, area)) return i;
  }
  return -1;
}

void RetainedLayer::Redraw(const SDL_Rect* clip, SDL_Color bar, SDL_Color stage) {
  const Letterbox& l = current_.letterbox;
  const SDL_Rect all{0, 0, current_.width, current_.height};
  const int first = LastCovering(clip ? *clip : all);
  if (clip) SDL_RenderSetClipRect(renderer_, clip);
  // The fills below go through SDL, and earlier draws may still be queued, so the first direct
  // copy has to flush.
  sdlQueued_ = true;
  // An opaque picture over the whole area hides the bars, the stage and every call before it.
  if (first < 0) {
    const SDL_FRect stageRect{l.offsetX, l.offsetY, l.stageWidth * l.scale, l.stageHeight * l.scale};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, bar.a);
    const bool stageCoversAll = stageRect.x == 0 && stageRect.y == 0 &&
                                stageRect.w == static_cast<float>(current_.width) &&
                                stageRect.h == static_cast<float>(current_.height);
    // SDL_RenderClear ignores the clip rectangle, so a partial redraw has to fill its own area or
    // it would wipe the kept pixels around it.
    if (clip)
      SDL_RenderFillRect(renderer_, clip);
    else if (!stageCoversAll)  // else the stage's fill below sets every pixel
      SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, stage.r, stage.g, stage.b, stage.a);
    SDL_RenderFillRectF(renderer_, &stageRect);
  }
  // Drawing starts with the covering call itself, or with call 0 when `first` is -1.
  for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < current_.ops.size(); ++i) {
    const Op& op = current_.ops[i];
    // The clip is handed on because a direct copy writes to the surface itself, where SDL's clip
    // rectangle has no effect.
    if (!clip || SDL_HasIntersection(&op.bounds, clip)) Run(op, clip ? *clip : all);
  }
  // The clip is renderer state and would otherwise cut whatever is drawn next.
  if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Surface* RetainedLayer::ReachableTarget() const {
  if (!DrawsCopies()) return nullptr;
  SDL_Surface* surface = targetPixels_();
  // 32-bit pixels with SDL's own channel places, unlocked, the size the frame was laid out for.
  if (!surface || SDL_MUSTLOCK(surface) || surface->w != current_.width || surface->h != current_.height)
    return nullptr;
  const Uint32 format = surface->format->format;
  // SDL_PIXELFORMAT_RGB888 is SDL's older name for XRGB8888, which has the same colour places as
  // ARGB8888.
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? surface : nullptr;
}

void RetainedLayer::Present(SDL_Color bar, SDL_Color stage) {
  // Asked for again on each Present and dropped at the end, so no surface pointer outlives the
  // call that uses it.
  target_ = ReachableTarget();
  // A renderer that does not keep its pixels can only skip an equal frame whole; it has nothing to
  // patch.
  if (!keepsPixels_ && shown_ && SameFrame()) {
    lastRedrawn_ = 0;
  } else if (keepsPixels_ && DirtyRects(dirty_)) {
    lastRedrawn_ = 0;
    // The rectangles do not overlap, so they can be redrawn in any order and their areas simply
    // add up.
    for (const SDL_Rect& r : dirty_) {
      Redraw(&r, bar, stage);
      lastRedrawn_ += Area(r);
    }
  } else {
    Redraw(nullptr, bar, stage);
    lastRedrawn_ = static_cast<long>(current_.width) * current_.height;
  }
  target_ = nullptr;
  // From here on the target holds the recorded frame, so the next Present may patch it until
  // Forget says otherwise.
  kept_ = keepsPixels_;
  shown_ = true;
  // The frame just drawn becomes the one to compare with. current_ now holds the older frame, so
  // Begin has to run before new calls are recorded.
  std::swap(last_, current_);
}

}  // namespace app::render
