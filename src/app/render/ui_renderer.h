#pragma once
// Draws an engine's 3D world (WorldRenderer) and over it the UI from the layout's draw list,
// bottom first, into an SDL renderer's
// whole target: the reference screen scaled to fit and letterboxed. The frame is kept
// (RetainedLayer): what did not change since the last frame is not drawn again. It only reads the
// UI: images (sprite, colour, nine-slice, horizontal, vertical and radial fill, preserved
// aspect), texts (font, size, alignment, colour) and raw images (a part of a texture, or of a
// run-time texture such as a video's picture).
#include <filesystem>
#include <vector>

#include <SDL.h>

#include "app/render/letterbox.h"
#include "app/render/render_texture_cache.h"
#include "app/render/retained_layer.h"
#include "app/render/sprite_cache.h"
#include "app/render/text_cache.h"
#include "app/render/world_renderer.h"
#include "platform/math.h"

namespace platform {
class Engine;
namespace widgets {
class Image;
class RawImage;
class Text;
class RectTransform;
}  // namespace widgets
}  // namespace platform

namespace app::render {

class UiRenderer {
 public:
  // The colour of the bars beside or above the stage.
  static constexpr SDL_Color BarColor{12, 14, 24, 255};

  // `pixels`: the surface a software renderer draws into, when it can be reached (copies are
  // then drawn by our own blitter; without it SDL draws everything).
  UiRenderer(SDL_Renderer* renderer, const platform::Resources& resources, std::filesystem::path font,
             std::filesystem::path dataDir, RetainedLayer::TargetPixels pixels = {});

  // Clears the target and draws the world and the UI as of the engine's last frame.
  void Draw(platform::Engine& engine);
  // The next Draw draws everything: the target's pixels are not the last frame's any more.
  void ForgetKeptFrame() { layer_.Forget(); }
  // Where the reference screen sits in the target now.
  Letterbox CurrentLetterbox(platform::Engine& engine) const;

  SpriteCache& Sprites() { return sprites_; }
  const RetainedLayer& Layer() const { return layer_; }
  TextCache& Texts() { return texts_; }
  const WorldRenderer& World() const { return world_; }

 private:
  // A graphic's rectangle in target pixels: corners lower left, upper left, upper right,
  // lower right as the player sees them; `box` is the pixel rectangle when it is upright.
  struct Target {
    platform::Vector2 corner[4];
    bool upright;
    SDL_Rect box;
    platform::Vector2 At(float u, float v) const;  // u right, v up, 0..1 over the rectangle
  };
  // A part of the rectangle in its own fractions, and the same part of the texture laid
  // over it.
  struct Part {
    float u0, v0, u1, v1;
  };

  bool Place(const platform::widgets::RectTransform& rect, Target& out) const;
  void DrawImage(const platform::widgets::Image& image, Target target);
  void DrawText(const platform::widgets::Text& text, const platform::widgets::RectTransform& rect,
                const Target& target);
  void DrawRawImage(const platform::widgets::RawImage& image, const Target& target);
  // The texture (null: plain colour) spread over the whole target, of which `part` shows.
  void Fill(ScaledSprite sprite, const Target& target, Part part, SDL_Color color);
  // A polygon of the target in its own fractions, convex round its first point; vertex
  // colours tint.
  void FillFan(SDL_Texture* texture, const Target& target, const std::vector<platform::Vector2>& points,
               SDL_Color color);
  void DrawRadial(ScaledSprite sprite, const Target& target, const platform::widgets::Image& image, SDL_Color color);

  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  RenderTextureCache renderTextures_;
  TextCache texts_;
  Letterbox letterbox_;
  RetainedLayer layer_;
  WorldRenderer world_;
  std::vector<SDL_Vertex> vertices_;          // reused every draw
  std::vector<platform::Vector2> fanPoints_;  // reused every radial fill
};

}  // namespace app::render
