/*
 * Draws a frame: the world first, then the interface's graphics in the order of the layout's draw
 * list, all recorded into a layer that is presented at the end. Place converts each rectangle to
 * target pixels, and the draw method for the graphic's type takes it from there. Upright
 * rectangles become whole-pixel copies or fills; turned or mirrored ones become triangles. Sprites
 * and texts come from caches whose frames end after the layer is presented. The point and vertex
 * buffers are shared scratch space, refilled by each shape.
 */
#include "app/render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "ui/screen_sprites.h"

namespace app::render {

using platform::Vector2;
using platform::widgets::Image;

namespace {

constexpr SDL_Color StageColor{0, 0, 0, 255};
// Scaled copies larger than this are a layout's mistake, not something to allocate.
constexpr int MaxTexturePixels = 8192;

// Clamping comes first so that values outside 0 to 1 cannot wrap in the cast; 0.5 gives 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(platform::Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

int Round(float v) { return static_cast<int>(std::lround(v)); }

bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// Pixels of the target per unit of the rectangle, along its height (node scale included).
float PixelsPerUnit(const platform::widgets::RectTransform& rect, Vector2 lower, Vector2 upper, float fallback) {
  // A rectangle 50 units high that covers 100 pixels gives 2. One without height cannot be
  // measured and takes the fallback.
  const float height = rect.Size().y;
  return height > 0 ? (upper - lower).Magnitude() / height : fallback;
}

}  // namespace

// Maps the rectangle's own coordinates to the target: u runs from corner 0 to corner 3, v from
// corner 0 to corner 1. When upright, (0, 0) is the lower left and v grows upwards, against the
// target's y. It holds for turned rectangles too.
Vector2 UiRenderer::Target::At(float u, float v) const {
  return corner[0] + (corner[3] - corner[0]) * u + (corner[1] - corner[0]) * v;
}

UiRenderer::UiRenderer(SDL_Renderer* renderer, const platform::Resources& resources, std::filesystem::path font,
                       std::filesystem::path dataDir, RetainedLayer::TargetPixels pixels)
    : renderer_(renderer),
      sprites_(renderer, resources, std::move(dataDir)),
      renderTextures_(renderer),
      texts_(renderer, resources, std::move(font)),
      layer_(renderer, std::move(pixels)),
      world_(sprites_) {
  // The setting affects only copies made after it, so it is made here, before the first draw can
  // fill the caches.
  sprites_.PreparePixels(layer_.DrawsCopies());
  texts_.PreparePixels(layer_.DrawsCopies());
}

// Asks for the output size on every call, so a resized window counts from the next draw.
Letterbox UiRenderer::CurrentLetterbox(platform::Engine& engine) const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Vector2 stage = engine.Service<platform::widgets::Screen>().Size();
  return Letterbox::Fit(width, height, stage.x, stage.y);
}

void UiRenderer::Draw(platform::Engine& engine) {
  // The sprites of the screens loaded since the last draw, hidden parts and screens read
  // ahead included: decoded now, so none is read on its first draw.
  for (const std::string& path : engine.Service<ui::ScreenSprites>().Take()) sprites_.Preload(path);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  letterbox_ = CurrentLetterbox(engine);
  layer_.Begin(letterbox_, width, height);
  world_.Record(engine, layer_, letterbox_);

  for (platform::widgets::Graphic* graphic : engine.Service<platform::widgets::UiLayout>().DrawList()) {
    if (!graphic) continue;
    const platform::widgets::RectTransform* rect = graphic->GetRectTransform();
    Target target;
    // Graphics without a rectangle, or not laid out yet, are passed over for this frame.
    if (!rect || !Place(*rect, target)) continue;
    if (auto* image = dynamic_cast<const Image*>(graphic)) {
      DrawImage(*image, target);
    } else if (auto* text = dynamic_cast<const platform::widgets::Text*>(graphic)) {
      DrawText(*text, *rect, target);
    } else if (auto* raw = dynamic_cast<const platform::widgets::RawImage*>(graphic)) {
      DrawRawImage(*raw, target);
    }
  }
  layer_.Present(BarColor, StageColor);
  // Each cache counts one frame per Draw. Sprite and text copies used above carry the current
  // frame number, so they cannot be the ones freed here.
  sprites_.EndFrame();
  renderTextures_.EndFrame();
  texts_.EndFrame();
}

bool UiRenderer::Place(const platform::widgets::RectTransform& rect, Target& out) const {
  if (!rect.IsLaidOut()) return false;
  const auto corners = rect.ScreenCorners();
  for (int i = 0; i < 4; ++i) out.corner[i] = letterbox_.ToTarget(corners[i]);
  const Vector2* c = out.corner;
  // Upright means sides parallel to the axes and no mirroring, within a hundredth of a pixel. A
  // quarter turn or a flip fails the test and goes the way of triangles, since a plain copy cannot
  // show it.
  out.upright = Near(c[0].x, c[1].x) && Near(c[1].y, c[2].y) && Near(c[2].x, c[3].x) && Near(c[3].y, c[0].y) &&
                c[3].x > c[0].x && c[0].y > c[1].y;
  // Edges are rounded, and the size is their difference, so neighbours that share an edge meet
  // without a gap. From 10.4 to 20.6 gives 10 to 21, and the next rectangle starts at 21; rounding
  // the width 10.2 by itself would leave a column open.
  const int x0 = Round(std::min({c[0].x, c[1].x, c[2].x, c[3].x})),
            x1 = Round(std::max({c[0].x, c[1].x, c[2].x, c[3].x}));
  const int y0 = Round(std::min({c[0].y, c[1].y, c[2].y, c[3].y})),
            y1 = Round(std::max({c[0].y, c[1].y, c[2].y, c[3].y}));
  out.box = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void UiRenderer::DrawImage(const Image& image, Target target) {
  const SDL_Color color = ToSdl(image.DrawColor());
  if (color.a == 0) return;
  const float widthPx = (target.corner[3] - target.corner[0]).Magnitude();
  const float heightPx = (target.corner[1] - target.corner[0]).Magnitude();
  int spriteW = 0, spriteH = 0;
  const bool hasSprite = !image.sprite.empty() && sprites_.Size(image.sprite, spriteW, spriteH);
  if (hasSprite && image.preserveAspect && image.type != Image::Type::Sliced && widthPx > 0 && heightPx > 0) {
    // Fit the sprite's shape inside the rectangle, centred.
    const float spriteAspect = static_cast<float>(spriteW) / spriteH, rectAspect = widthPx / heightPx;
    // A square sprite in a 200 × 100 rectangle: the aspects are 1 and 2, so fu is 0.5 and fv is 1,
    // and the sprite takes u from 0.25 to 0.75, 100 pixels wide.
    const float fu = rectAspect > spriteAspect ? spriteAspect / rectAspect : 1.0f;
    const float fv = rectAspect > spriteAspect ? 1.0f : rectAspect / spriteAspect;
    // At reads the corners, so the new ones must be computed from an untouched copy.
    const Target whole = target;
    target.corner[0] = whole.At((1 - fu) / 2, (1 - fv) / 2);
    target.corner[1] = whole.At((1 - fu) / 2, (1 + fv) / 2);
    target.corner[2] = whole.At((1 + fu) / 2, (1 + fv) / 2);
    target.corner[3] = whole.At((1 + fu) / 2, (1 - fv) / 2);
    // Corner 1 is the top left only in an upright target, and only there is the box used.
    const int x0 = Round(target.corner[0].x), y0 = Round(target.corner[1].y);
    target.box = {x0, y0, Round(target.corner[3].x) - x0, Round(target.corner[0].y) - y0};
  }
  ScaledSprite sprite;
  if (hasSprite) {
    // The upright size comes from the rounded box, so the copy has exactly as many pixels as the
    // area it covers. A turned one uses its side lengths.
    const int w = target.upright ? target.box.w : Round((target.corner[3] - target.corner[0]).Magnitude());
    const int h = target.upright ? target.box.h : Round((target.corner[1] - target.corner[0]).Magnitude());
    if (w <= 0 || h <= 0 || w > MaxTexturePixels || h > MaxTexturePixels) return;
    // Borders are given in sprite pixels and grow with the rectangle's scale on the target. Zero
    // asks the cache for a plain stretch.
    const float borderScale =
        image.type == Image::Type::Sliced
            ? PixelsPerUnit(*image.GetRectTransform(), target.corner[0], target.corner[1], letterbox_.scale)
            : 0.0f;
    sprite = sprites_.Scaled(image.sprite, w, h, borderScale);
  }
  // Without a sprite the texture is null, and the same calls draw a plain area in the image's
  // colour.
  if (image.type != Image::Type::Filled) return Fill(sprite, target, {0, 0, 1, 1}, color);
  const float f = image.FillAmount();
  if (f <= 0) return;
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
      // Origin 1 fills from the far side: at 0.25 it shows u from 0.75 to 1, other origins 0 to
      // 0.25. The vertical case does the same with v, from the top or the bottom.
      return Fill(sprite, target, image.fillOrigin == 1 ? Part{1 - f, 0, 1, 1} : Part{0, 0, f, 1}, color);
    case Image::FillMethod::Vertical:
      return Fill(sprite, target, image.fillOrigin == 1 ? Part{0, 1 - f, 1, 1} : Part{0, 0, 1, f}, color);
    case Image::FillMethod::Radial360: return DrawRadial(sprite, target, image, color);
  }
}

void UiRenderer::Fill(ScaledSprite sprite, const Target& target, Part part, SDL_Color color) {
  if (target.upright) {
    const SDL_Rect& b = target.box;
    // Each edge is rounded from the box by itself, so two parts that share a fraction also share
    // the pixel edge.
    const int x0 = b.x + Round(part.u0 * b.w), x1 = b.x + Round(part.u1 * b.w);
    // Here v counts up and pixels count down. In a box at y 50 and 100 high, the part v 0 to 0.25
    // covers y 125 to 150, the bottom quarter.
    const int y0 = b.y + Round((1 - part.v1) * b.h), y1 = b.y + Round((1 - part.v0) * b.h);
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (dst.w <= 0 || dst.h <= 0) return;
    // The sprite was scaled to the size of the box, so the source is the target area moved to the
    // box's origin, and no pixel is scaled.
    if (sprite.texture)
      layer_.Copy(sprite.texture, color, {x0 - b.x, y0 - b.y, dst.w, dst.h}, dst, sprite.pixels);
    else
      layer_.FillRect(color, dst);
    return;
  }
  fanPoints_.assign({{part.u0, part.v0}, {part.u0, part.v1}, {part.u1, part.v1}, {part.u1, part.v0}});
  FillFan(sprite.texture, target, fanPoints_, color);
}

// Draws the outline as triangles that all start at the first point, so every other point must be
// in order around it and visible from it. Five points give three triangles, nine vertices.
void UiRenderer::FillFan(SDL_Texture* texture, const Target& target, const std::vector<Vector2>& points,
                         SDL_Color color) {
  if (points.size() < 3) return;
  vertices_.clear();
  auto vertex = [&](Vector2 local) {
    const Vector2 p = target.At(local.x, local.y);
    // Texture rows run downwards, hence 1 - y. The colour sits in each vertex, so the Geometry
    // call below passes white.
    vertices_.push_back({{p.x, p.y}, color, {local.x, 1 - local.y}});
  };
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    vertex(points[0]);
    vertex(points[i]);
    vertex(points[i + 1]);
  }
  layer_.Geometry(texture, {255, 255, 255, 255}, vertices_.data(), static_cast<int>(vertices_.size()));
}

void UiRenderer::DrawRadial(ScaledSprite sprite, const Target& target, const Image& image, SDL_Color color) {
  const float f = image.FillAmount();
  // A full turn is the whole rectangle, so it takes the plain path, which copies pixel for pixel
  // when upright.
  if (f >= 1) return Fill(sprite, target, {0, 0, 1, 1}, color);
  // Angles in degrees in the rectangle's own square, 0 = right, counter-clockwise; origin
  // 0 bottom, 1 right, 2 top, 3 left.
  static constexpr float OriginAngle[4] = {-90, 0, 90, 180};
  const float start = OriginAngle[std::clamp(image.fillOrigin, 0, 3)];
  const float sweep = 360 * f;
  const float sign = image.fillClockwise ? -1.0f : 1.0f;
  // Follows a ray from the centre to the edge of the unit square by scaling its longer component
  // to 0.5: 0 degrees gives (1, 0.5), 45 degrees gives (1, 1).
  auto edgePoint = [](float degrees) {
    const float dx = std::cos(degrees * platform::Deg2Rad), dy = std::sin(degrees * platform::Deg2Rad);
    const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return Vector2{0.5f + dx * k, 0.5f + dy * k};
  };
  fanPoints_.clear();
  fanPoints_.push_back({0.5f, 0.5f});
  fanPoints_.push_back(edgePoint(start));
  // The square's corners the sweep passes, in the order it meets them.
  float passed[4];
  int count = 0;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees travelled from the start to this corner in the fill's direction, brought into 0 to
    // 360. Clockwise from the top (90), the corner at 45 is 45 along and the one at 315 is 135
    // along; the second fmod is needed because the first keeps a negative sign.
    const float along = std::fmod(std::fmod(sign * (corner - start), 360.0f) + 360.0f, 360.0f);
    // Corners at the very start or end are left out, as those two points are added themselves. The
    // corners between are needed, or a straight edge would cut them off.
    if (along <= 0 || along >= sweep) continue;
    int at = count++;  // kept in order as they come: four at most
    for (; at > 0 && passed[at - 1] > along; --at) passed[at] = passed[at - 1];
    passed[at] = along;
  }
  // Turns the distance travelled back into an angle: 90 - 135 is -45, the corner at 315.
  for (int i = 0; i < count; ++i) fanPoints_.push_back(edgePoint(start + sign * passed[i]));
  fanPoints_.push_back(edgePoint(start + sign * sweep));
  FillFan(sprite.texture, target, fanPoints_, color);
}

void UiRenderer::DrawText(const platform::widgets::Text& text, const platform::widgets::RectTransform& rect,
                          const Target& target) {
  const SDL_Color color = ToSdl(text.DrawColor());
  if (color.a == 0 || text.text.empty()) return;
  const float pixelsPerUnit =
      PixelsPerUnit(rect, target.corner[0], target.corner[1], letterbox_.scale * rect.ScreenScale());
  // Glyphs are rendered at the size they have on the target, so an upright text is copied without
  // scaling. Less than one pixel draws nothing.
  const int pixelSize = Round(text.fontSize * pixelsPerUnit);
  if (pixelSize < 1) return;
  const float widthPx = (target.corner[3] - target.corner[0]).Magnitude();
  const float heightPx = (target.corner[1] - target.corner[0]).Magnitude();
  const Vector2 anchor = platform::widgets::AnchorFraction(text.alignment);
  const auto lines = anchor.x < 0.25f   ? TextCache::LineAlign::Left
                     : anchor.x > 0.75f ? TextCache::LineAlign::Right
                                        : TextCache::LineAlign::Center;
  // The rectangle's width is the wrap width; one that rounds to 0 leaves line breaks at newlines
  // only.
  const TextCache::Rendered* rendered = texts_.Get(text.text, text.font, pixelSize, std::max(0, Round(widthPx)), lines);
  if (!rendered) return;
  if (target.upright) {
    const SDL_Rect& b = target.box;
    // The free space is shared out by the anchor: 200 wide with a text of 80 and anchor 0.5 starts
    // 60 in. Free space may be negative: a text 20 too high and anchored in the middle sticks out
    // 10 above and 10 below.
    const SDL_Rect dst{b.x + Round((b.w - rendered->width) * anchor.x),
                       b.y + Round((b.h - rendered->height) * (1 - anchor.y)), rendered->width, rendered->height};
    layer_.Copy(rendered->texture, color, {0, 0, rendered->width, rendered->height}, dst, rendered->pixels);
    return;
  }
  if (widthPx <= 0 || heightPx <= 0) return;
  // The text's size as a fraction of the rectangle, above 1 when it overflows. At then turns the
  // text along with the rectangle.
  const float fw = rendered->width / widthPx, fh = rendered->height / heightPx;
  const float u0 = (1 - fw) * anchor.x, v0 = (1 - fh) * anchor.y;
  vertices_.clear();
  const Vector2 local[4] = {{u0, v0}, {u0, v0 + fh}, {u0 + fw, v0 + fh}, {u0 + fw, v0}};
  const SDL_FPoint uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (int i : {0, 1, 2, 0, 2, 3}) {
    const Vector2 p = target.At(local[i].x, local[i].y);
    vertices_.push_back({{p.x, p.y}, {255, 255, 255, 255}, uv[i]});
  }
  layer_.Geometry(rendered->texture, color, vertices_.data(), static_cast<int>(vertices_.size()));
}

void UiRenderer::DrawRawImage(const platform::widgets::RawImage& image, const Target& target) {
  const SDL_Color color = ToSdl(image.DrawColor());
  if (color.a == 0) return;
  const platform::widgets::Rect& uv = image.uvRect;
  SDL_Texture* texture = nullptr;
  const BlitSource* pixels = nullptr;
  int fullW = 0, fullH = 0;
  if (image.renderTexture) {
    // Run-time pixels are drawn scaled from their own size: they change too often to keep
    // copies at the size they show.
    texture = uv.width > 0 && uv.height > 0 ? renderTextures_.Get(image.renderTexture) : nullptr;
    // With nothing to show, the rectangle is filled with the image's colour.
    if (!texture) return Fill({}, target, {0, 0, 1, 1}, color);
    fullW = image.renderTexture->Width();
    fullH = image.renderTexture->Height();
  } else {
    int w = 0, h = 0;
    if (image.texture.empty() || uv.width <= 0 || uv.height <= 0 || !sprites_.Size(image.texture, w, h))
      return Fill({}, target, {0, 0, 1, 1}, color);
    // Scale the whole texture so that the part shown covers the rectangle.
    const float widthPx = target.upright ? target.box.w : (target.corner[3] - target.corner[0]).Magnitude();
    const float heightPx = target.upright ? target.box.h : (target.corner[1] - target.corner[0]).Magnitude();
    // If half the width of the texture is shown in 100 pixels, the whole is scaled to 200, and the
    // part copied is again one to one.
    fullW = Round(widthPx / uv.width), fullH = Round(heightPx / uv.height);
    if (fullW <= 0 || fullH <= 0 || fullW > MaxTexturePixels || fullH > MaxTexturePixels) return;
    const ScaledSprite sprite = sprites_.Scaled(image.texture, fullW, fullH, 0);
    texture = sprite.texture;
    pixels = sprite.pixels;
    if (!texture) return;
  }
  const float s0 = std::clamp(uv.x, 0.0f, 1.0f), s1 = std::clamp(uv.x + uv.width, 0.0f, 1.0f);
  // The uv rectangle counts from the bottom and texture rows from the top: y 0 with height 0.25
  // becomes t 0.75 to 1, the lowest quarter.
  const float t0 = std::clamp(1 - uv.y - uv.height, 0.0f, 1.0f), t1 = std::clamp(1 - uv.y, 0.0f, 1.0f);
  if (target.upright) {
    layer_.Copy(texture, color,
                {Round(s0 * fullW), Round(t0 * fullH), Round((s1 - s0) * fullW), Round((t1 - t0) * fullH)}, target.box,
                pixels);
    return;
  }
  vertices_.clear();
  const Vector2 local[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const SDL_FPoint tex[4] = {{s0, t1}, {s0, t0}, {s1, t0}, {s1, t1}};
  // Two triangles along the diagonal from corner 0 to corner 2; the lower corners take t1, the
  // larger value, as rows run downwards.
  for (int i : {0, 1, 2, 0, 2, 3}) {
    const Vector2 p = target.At(local[i].x, local[i].y);
    vertices_.push_back({{p.x, p.y}, color, tex[i]});
  }
  layer_.Geometry(texture, {255, 255, 255, 255}, vertices_.data(), static_cast<int>(vertices_.size()));
}

}  // namespace app::render
