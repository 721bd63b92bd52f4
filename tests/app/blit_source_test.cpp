/*
 * Checks that drawing pictures with our own blitter gives the same pixels as SDL's software
 * renderer, bit for bit. The tests draw the same thing twice onto identical targets, once through
 * BlitSource and once through SDL, and compare the two surfaces; an empty string from the
 * comparison means they are equal. The checks widen step by step: first alphas, colours and tints
 * on one picture, then placement and clipping, then a layer that has to choose between the two
 * ways of drawing, and last a whole screen. The picture and the backdrop are computed from
 * coordinates, so a failure repeats exactly.
 */
#include "app/render/blit_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/render/retained_layer.h"
#include "render_fixture.h"
#include "support/case_name.h"
#include "support/sample_board.h"

namespace {

using app::render::BlitSource;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr SDL_Color White{255, 255, 255, 255};
// Channel values at the edges of rounding, for the source's colours.
constexpr Uint8 Levels[] = {0, 1, 2, 127, 128, 129, 200, 254, 255};
constexpr int LevelCount = static_cast<int>(sizeof Levels);

// The surface carries its own deleter, so it is freed when the test leaves its scope, also after a
// failed assertion.
SurfacePtr NewSurface(int width, int height, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
  return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface};
}

// The pitch is in bytes and may exceed four times the width, so the row is found on a byte pointer
// and only then is x counted in pixels. Only 32-bit surfaces fit this.
Uint32& Pixel(SDL_Surface& s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch)[x];
}

// Down the rows every pair of levels for red and green with blue between them; across, every
// alpha on even rows (all 255 for an opaque picture), and on odd rows long transparent and
// long opaque runs between short ones, as round a sprite's outline.
Uint32 SweepAlpha(int x, int y) {
  // The picture is 256 wide, so x runs through the alphas 0 to 255 exactly once.
  if (y % 2 == 0) return static_cast<Uint32>(x);
  // Bands of 20 pixels that repeat every 80. From x = 0 they are transparent, opaque, mixed, then
  // 1 and 128 by turns. In the mixed band x = 45 gives 0, 46 gives 255 and 47 gives 47, so runs
  // there are one pixel long.
  switch (x / 20 % 4) {
    case 0: return 0;
    case 1: return 255;
    case 2: return x % 3 == 0 ? 0 : x % 3 == 1 ? 255 : static_cast<Uint32>(x);
    default: return x % 2 ? 128 : 1;
  }
}

// Nine levels make 9 × 9 = 81 rows, one for each pair of red and green.
SurfacePtr Sweep(bool opaque) {
  SurfacePtr s = NewSurface(256, LevelCount * LevelCount);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < 256; ++x) {
      // Row 13, for example, has red Levels[1] = 1 and green Levels[4] = 128, while blue starts at
      // Levels[4] and moves on one level with each pixel.
      const Uint32 r = Levels[y / LevelCount], g = Levels[y % LevelCount], b = Levels[(y + x) % LevelCount];
      const Uint32 a = opaque ? 255u : SweepAlpha(x, y);
      Pixel(*s, x, y) = (a << 24) | (r << 16) | (g << 8) | b;
    }
  return s;
}

// A target of many colours, and alphas of its own (the screen's is 255 but a blend changes it).
SurfacePtr Backdrop(int width, int height, Uint32 format) {
  SurfacePtr s = NewSurface(width, height, format);
  constexpr Uint32 Alphas[] = {255, 254, 128, 1, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The odd factors make neighbouring pixels differ, so a pixel written one place off shows up
      // in the comparison. At (10, 2) the colour is 96, 88, 120 and the alpha is Alphas[2] = 128.
      const Uint32 r = (x * 7 + y * 13) & 255, g = (x * 3 + y * 29) & 255, b = (x * 11 + y * 5) & 255;
      Pixel(*s, x, y) = (Alphas[(x + y) % 5] << 24) | (r << 16) | (g << 8) | b;
    }
  return s;
}

// The picture drawn as the layer has SDL draw it: an opaque picture without blending unless
// its tint is translucent.
void DrawWithSdl(SDL_Surface& target, SDL_Surface& picture, bool opaque, const SDL_Rect& src, const SDL_Rect& dst,
                 SDL_Color tint, const SDL_Rect* clip) {
  // The software renderer draws straight into the target's own pixels, so the result can be read
  // from the surface without copying it back.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(&target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, &picture);
  ASSERT_NE(texture, nullptr) << SDL_GetError();
  SDL_SetTextureBlendMode(texture, opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  // A null clip turns clipping off, leaving just the target's borders.
  SDL_RenderSetClipRect(renderer, clip);
  SDL_RenderCopy(renderer, texture, &src, &dst);
  // SDL may queue the copy, so it is flushed to have the pixels in the target before they are
  // compared.
  SDL_RenderFlush(renderer);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
}

// Pixels unlike, with the first one described; a target without alpha compares colours only.
std::string Unlike(SDL_Surface& ours, SDL_Surface& sdl) {
  // In a format without alpha the top byte means nothing and the two ways may leave different
  // values in it. There 80102030 and 00102030 count as equal; with alpha they differ.
  const Uint32 mask = ours.format->Amask ? 0xffffffffu : 0x00ffffffu;
  int count = 0;
  std::string first;
  for (int y = 0; y < ours.h; ++y)
    for (int x = 0; x < ours.w; ++x) {
      // Both surfaces are read over the size of ours, so they must be of equal size.
      const Uint32 a = Pixel(ours, x, y) & mask, b = Pixel(sdl, x, y) & mask;
      if (a == b) continue;
      if (count++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, " first at (%d, %d): ours %08x, SDL's %08x", x, y, a, b);
        first = text;
      }
    }
  return count ? std::to_string(count) + " pixels differ;" + first : "";
}

// One tint, one kind of picture and one target format. Together the cases cover blended and opaque
// pictures on targets with and without alpha.
struct TintCase {
  const char* name;
  SDL_Color tint;
  bool opaque;
  Uint32 format;
};

class BlitSourceTint : public ::testing::TestWithParam<TintCase> {};

TEST_P(BlitSourceTint, WritesWhatSdlWritesForEveryAlphaAndColour) {
  const TintCase& c = GetParam();
  SurfacePtr picture = Sweep(c.opaque);
  const BlitSource source(*picture, c.opaque);
  // The comparison holds only for tints the blitter accepts; the one kind of copy it declines has
  // its own test below.
  ASSERT_TRUE(source.CanDraw(c.tint));
  // Both targets start with the same contents, so a difference can come only from the drawing.
  SurfacePtr ours = Backdrop(picture->w, picture->h, c.format), sdl = Backdrop(picture->w, picture->h, c.format);
  const SDL_Rect all{0, 0, picture->w, picture->h};
  source.Draw(*ours, all, 0, 0, c.tint, all);
  DrawWithSdl(*sdl, *picture, c.opaque, all, all, c.tint, nullptr);
  EXPECT_EQ(Unlike(*ours, *sdl), "");
}

INSTANTIATE_TEST_SUITE_P(
    Tints, BlitSourceTint,
    ::testing::Values(TintCase{"untinted", White, false, SDL_PIXELFORMAT_ARGB8888},
                      TintCase{"faded", {255, 255, 255, 230}, false, SDL_PIXELFORMAT_ARGB8888},
                      TintCase{"alpha 1", {255, 255, 255, 1}, false, SDL_PIXELFORMAT_ARGB8888},
                      TintCase{"alpha 0", {255, 255, 255, 0}, false, SDL_PIXELFORMAT_ARGB8888},
                      TintCase{"coloured", {77, 153, 255, 255}, false, SDL_PIXELFORMAT_ARGB8888},
                      TintCase{"coloured and faded", {51, 64, 115, 230}, false, SDL_PIXELFORMAT_ARGB8888},
                      TintCase{"black", {0, 0, 0, 255}, false, SDL_PIXELFORMAT_ARGB8888},
                      TintCase{"opaque untinted", White, true, SDL_PIXELFORMAT_ARGB8888},
                      TintCase{"opaque faded", {255, 255, 255, 128}, true, SDL_PIXELFORMAT_ARGB8888},
                      TintCase{"opaque coloured and faded", {255, 179, 64, 200}, true, SDL_PIXELFORMAT_ARGB8888},
                      TintCase{"untinted onto a target without alpha", White, false, SDL_PIXELFORMAT_RGB888},
                      TintCase{"coloured onto a target without alpha", {51, 64, 115, 230}, false,
                               SDL_PIXELFORMAT_RGB888},
                      TintCase{"opaque onto a target without alpha", White, true, SDL_PIXELFORMAT_RGB888}),
    testing_support::CaseName{});

// An opaque picture with a colour tint is declined at alpha 255, where SDL copies without
// blending. One step lower, at 254, SDL blends and the blitter takes the copy, as it does for a
// picture with alpha under the same tint.
TEST(BlitSource, LeavesAnOpaquePictureWithAnOpaqueColourTintToSdl) {
  SurfacePtr picture = Sweep(true);
  EXPECT_FALSE(BlitSource(*picture, true).CanDraw({77, 153, 255, 255}));
  EXPECT_TRUE(BlitSource(*picture, true).CanDraw({77, 153, 255, 254}));
  EXPECT_TRUE(BlitSource(*Sweep(false), false).CanDraw({77, 153, 255, 255}));
}

struct PlacementCase {
  const char* name;
  SDL_Rect src;  // of the 256 × 81 picture
  // Where the top left corner of src lands on the target. It may be negative, and the part is not
  // scaled.
  int x, y;
  SDL_Rect clip;
};

class BlitSourcePlacement : public ::testing::TestWithParam<PlacementCase> {};

// The target is smaller than the picture, so most places cross its borders. A part starts
// and ends inside the picture's runs, blended and opaque.
TEST_P(BlitSourcePlacement, TouchesOnlyThePixelsSdlTouches) {
  const PlacementCase& c = GetParam();
  for (bool opaque : {false, true}) {
    SurfacePtr picture = Sweep(opaque);
    const BlitSource source(*picture, opaque);
    // The coloured tint has an alpha of 230 because the blitter declines an opaque picture with a
    // colour tint at 255. Both tints can therefore be drawn for both kinds of picture.
    for (SDL_Color tint : {White, SDL_Color{51, 64, 115, 230}}) {
      // New backdrops for each of the four combinations, so one drawing can't hide a fault in the
      // next.
      SurfacePtr ours = Backdrop(200, 60, SDL_PIXELFORMAT_ARGB8888), sdl = Backdrop(200, 60, SDL_PIXELFORMAT_ARGB8888);
      source.Draw(*ours, c.src, c.x, c.y, tint, c.clip);
      DrawWithSdl(*sdl, *picture, opaque, c.src, {c.x, c.y, c.src.w, c.src.h}, tint, &c.clip);
      EXPECT_EQ(Unlike(*ours, *sdl), "") << (opaque ? "opaque" : "blended") << ", tint alpha " << int{tint.a};
    }
  }
}

constexpr SDL_Rect WholePicture{0, 0, 256, 81};
constexpr SDL_Rect WholeTarget{0, 0, 200, 60};

// In the first case the target's pixel (0, 0) shows the picture's (70, 15), so drawing starts in
// the middle of a run, and columns 186 to 199 must stay as they were. The clip at (150, 40) leaves
// 50 × 20 pixels of the target. In the last two cases nothing may be written at all.
INSTANTIATE_TEST_SUITE_P(
    Placements, BlitSourcePlacement,
    ::testing::Values(PlacementCase{"past the left and top borders", WholePicture, -70, -15, WholeTarget},
                      PlacementCase{"past the right and bottom borders", WholePicture, 120, 30, WholeTarget},
                      PlacementCase{"a part inside", {40, 12, 90, 30}, 25, 9, WholeTarget},
                      PlacementCase{"a part past the left border", {100, 40, 60, 41}, -20, 5, WholeTarget},
                      PlacementCase{"within a clip", WholePicture, -10, -4, {30, 10, 50, 25}},
                      PlacementCase{"a clip reaching past the target", WholePicture, 0, 0, {150, 40, 100, 100}},
                      PlacementCase{"a clip apart from the picture", {0, 0, 40, 20}, 0, 0, {100, 30, 50, 20}},
                      PlacementCase{"entirely beyond the target", WholePicture, 210, 0, WholeTarget}),
    testing_support::CaseName{});

// Copies the blitter does not draw as SDL would go to SDL even when their pixels are given.
TEST(OwnBlitterLayer, LeavesScaledAndColourTintedOpaqueCopiesToSdl) {
  SurfacePtr translucent = Sweep(false), opaque = Sweep(true);
  const BlitSource translucentSource(*translucent, false), opaqueSource(*opaque, true);
  auto draw = [&](app::render::OffscreenTarget& target, app::render::RetainedLayer& layer) {
    // A texture belongs to the renderer that made it, so each target needs its own pair, while the
    // sources are shared.
    SDL_Texture* t = SDL_CreateTextureFromSurface(target.Renderer(), translucent.get());
    SDL_Texture* o = SDL_CreateTextureFromSurface(target.Renderer(), opaque.get());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(o, SDL_BLENDMODE_NONE);
    layer.Begin(app::render::Letterbox::Fit(200, 60, 200, 60), 200, 60);
    // Same size as its source, but opaque with a colour tint at alpha 255, so BlitSource::CanDraw
    // refuses it and SDL must draw it.
    layer.Copy(o, {77, 153, 255, 255}, {0, 0, 256, 81}, {-40, -10, 256, 81}, &opaqueSource);
    // 256 × 81 becomes 150 × 40, and the next copy makes 180 × 60 of 60 × 20. BlitSource draws
    // unscaled, so passing a source must not lead the layer to use it here.
    layer.Copy(t, White, {0, 0, 256, 81}, {-10, -5, 150, 40}, &translucentSource);  // scaled down
    layer.Copy(t, {51, 64, 115, 230}, {0, 0, 60, 20}, {60, 30, 180, 60}, &translucentSource);  // scaled up
    layer.Copy(t, {255, 255, 255, 200}, {10, 10, 100, 30}, {110, 25, 100, 30}, &translucentSource);  // ours
    layer.Present({12, 14, 24, 255}, {0, 0, 0, 255});
    SDL_RenderFlush(target.Renderer());
    SDL_DestroyTexture(t);
    SDL_DestroyTexture(o);
  };
  app::render::OffscreenTarget ours(200, 60), sdl(200, 60);
  // Giving the layer the target's pixels is what lets it draw copies itself; the second layer has
  // none and leaves them all to SDL.
  app::render::RetainedLayer ourLayer(ours.Renderer(), ours.Pixels()), sdlLayer(sdl.Renderer());
  draw(ours, ourLayer);
  draw(sdl, sdlLayer);
  EXPECT_EQ(Unlike(*ours.Surface(), *sdl.Surface()), "");
}

// The merge screen drawn by our blitter and by SDL alone: the same picture to the bit, drawn
// whole and after a change that draws only a part again.
struct ScreenSize {
  const char* name;
  int width, height;
};

// The fixture's renderer draws with our blitter; the test sets up a second one beside it that
// leaves the copies to SDL.
class OwnBlitter : public render_test::RenderFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  OwnBlitter() : RenderFixture(GetParam().width, GetParam().height) {}
};

TEST_P(OwnBlitter, DrawsTheMergeScreenAsSdlDoes) {
  platform::Node* board = testing_support::BuildSampleBoard(*engine, {1, 4, 7, 10, 0, 16, 22, 31, 40, 52, 61, 80});
  app::render::OffscreenTarget sdlOnly(picture.Surface()->w, picture.Surface()->h);
  app::render::UiRenderer sdlRenderer(sdlOnly.Renderer(), engine->GetResources(),
                                      app::render::FindDefaultFont().value_or(""), dir.Path());
  // Guards the comparison: if both renderers drew the same way, equal pictures would say nothing
  // about the blitter.
  ASSERT_TRUE(renderer->Layer().DrawsCopies());
  ASSERT_FALSE(sdlRenderer.Layer().DrawsCopies());
  auto drawBoth = [&] {
    Render();
    sdlRenderer.Draw(*engine);
    SDL_RenderFlush(picture.Renderer());
    SDL_RenderFlush(sdlOnly.Renderer());
  };
  drawBoth();
  EXPECT_EQ(Unlike(*picture.Surface(), *sdlOnly.Surface()), "") << "drawn whole";
  // Two small changes, a new sprite in one cell and a turn of 20 degrees in another, so the
  // redrawn part holds both an upright and a rotated picture.
  board->Find("Board/Cell2/Gun")->GetComponent<platform::widgets::Image>()->sprite = "Texture/GunIcon/gun5";
  board->Find("Board/Cell4/Gun")->SetLocalEulerAngles({0, 0, 20});
  drawBoth();
  EXPECT_GT(renderer->Layer().LastRedrawnPixels(), 0);
  // Proves that only a part was drawn again: at 540 × 960 fewer than 129600 of the 518400 pixels.
  // Otherwise the last comparison would merely repeat the first.
  EXPECT_LT(renderer->Layer().LastRedrawnPixels(), static_cast<long>(picture.Surface()->w) * picture.Surface()->h / 4);
  EXPECT_EQ(Unlike(*picture.Surface(), *sdlOnly.Surface()), "") << "a part drawn again";
}

// The second size is twice the first in both directions, so the same board is compared at two
// scales.
INSTANTIATE_TEST_SUITE_P(Sizes, OwnBlitter,
                         ::testing::Values(ScreenSize{"window", 540, 960}, ScreenSize{"reference", 1080, 1920}),
                         testing_support::CaseName{});

}  // namespace
