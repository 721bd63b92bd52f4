/*
 * Builds small node trees, draws them into an offscreen picture and reads single pixels back to
 * see where each image or text landed. Points are given in reference screen units with the origin
 * at the lower left, and At converts them to picture pixels. A test sets up its nodes completely
 * before Render, because a later change shows only in the next frame. Fills and text alignment run
 * one body over tables of cases, while the cache tests draw several frames and compare the
 * renderer's counters. Most probe points are chosen so that a wrong placement would show another
 * colour there.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ui/image.h"
#include "render_fixture.h"
#include "support/case_name.h"

namespace {

using platform::Color;
using platform::Vector2;
using render_test::Describe;
using render_test::Near;
using render_test::RenderFixture;
using Image = platform::widgets::Image;
namespace widgets = platform::widgets;

constexpr SDL_Color Red{255, 0, 0, 255};
constexpr SDL_Color Blue{0, 0, 255, 255};
// Seen at points of the reference screen that no image covers.
constexpr SDL_Color Stage{0, 0, 0, 255};

class UiRenderer : public RenderFixture {};

TEST_F(UiRenderer, APlainImageFillsExactlyItsRectangleAndLaterSiblingsDrawOnTop) {
  platform::Node* canvas = Canvas();
  MakeImage(canvas, {100, 100}, {400, 300}, {1, 0, 0, 1});
  // The rectangles span x 100–500, y 100–400 and x 300–700, y 200–500, so (400, 300) lies in both.
  // The probes at x 95 and y 405 are five units outside the first one.
  MakeImage(canvas, {300, 200}, {400, 300}, {0, 0, 1, 1});
  Render();
  EXPECT_TRUE(Near(At({150, 150}), Red)) << Describe(At({150, 150}));
  EXPECT_TRUE(Near(At({400, 300}), Blue)) << Describe(At({400, 300}));  // both cover it: the later wins
  EXPECT_TRUE(Near(At({95, 150}), Stage));
  EXPECT_TRUE(Near(At({150, 405}), Stage));
}

TEST_F(UiRenderer, TintAndAlphaBlendOverWhatLiesBelow) {
  platform::Node* canvas = Canvas();
  MakeImage(canvas, {0, 0}, {200, 200}, {1, 1, 1, 1});
  // Half-transparent blue over white: red and green become 255 × 0.5 = 127.5, about 128, and blue
  // is 127.5 + 127.5 = 255.
  MakeImage(canvas, {0, 0}, {200, 200}, {0, 0, 1, 0.5f});
  Render();
  EXPECT_TRUE(Near(At({100, 100}), {128, 128, 255, 255})) << Describe(At({100, 100}));
}

TEST_F(UiRenderer, ASpriteShowsItsOwnPixelsAndItsTransparencyLetsTheBackgroundThrough) {
  platform::Node* canvas = Canvas();
  MakeImage(canvas, {0, 0}, {1080, 1920}, {1, 0, 0, 1});
  MakeImage(canvas, {200, 200}, {128, 128}, {1, 1, 1, 1}, "Texture/UI/UI_Icon_01");  // a round coin, at its own size
  Render();
  EXPECT_TRUE(Near(At({201, 201}), Red)) << "the coin's corner is transparent: " << Describe(At({201, 201}));
  // The file is decoded here a second time, without the renderer, to get a reference colour for
  // the comparison.
  SDL_Surface* file = IMG_Load(engine->GetResources().Find("Texture/UI/UI_Icon_01")->c_str());
  ASSERT_NE(file, nullptr);
  SDL_Color own{};
  // SDL requires a lock before the pixels of some surfaces, such as RLE-encoded ones, are touched.
  SDL_LockSurface(file);
  // Column 64 of row 40, counted from the top left of the file. On screen the pixel's centre is x
  // = 200 + 64.5 = 264.5 and y = 200 + 128 - 40.5 = 287.5, because y runs upwards there.
  const auto* row = static_cast<const Uint8*>(file->pixels) + 40 * file->pitch;
  Uint32 pixel = 0;
  // Copies only as many bytes as a pixel of this file has, into a zeroed value, so formats of
  // different sizes work and no unaligned read occurs.
  std::memcpy(&pixel, row + 64 * file->format->BytesPerPixel, file->format->BytesPerPixel);
  SDL_GetRGBA(pixel, file->format, &own.r, &own.g, &own.b, &own.a);
  SDL_UnlockSurface(file);
  SDL_FreeSurface(file);
  // A translucent pixel would be mixed with the red below it, and its drawn colour could not be
  // compared with the file's.
  ASSERT_EQ(own.a, 255) << "the coin's face is opaque";
  // Row 40 from the top of the sprite is 87 units above its lower edge.
  EXPECT_TRUE(Near(At({264.5f, 200 + 128 - 40.5f}), own, 3))
      << Describe(At({264.5f, 287.5f})) << " vs " << Describe(own);
}

TEST_F(UiRenderer, AMissingSpriteDrawsAsAPlainRectangleAndIsReportedOnce) {
  platform::Node* canvas = Canvas();
  MakeImage(canvas, {0, 0}, {100, 100}, {0, 0, 1, 1}, "Texture/UI/no_such_sprite");
  Render();
  // The second frame meets the same missing sprite again; a renderer that forgot it would log a
  // second warning.
  Render();
  EXPECT_TRUE(Near(At({50, 50}), Blue));
  const auto warnings = log.Lines(platform::LogLevel::Warning);
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& l) { return l.find("no_such_sprite") != std::string::npos; }),
            1);
}

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  // One point that must show the fill and one that must not, both inside the rectangle.
  Vector2 filled;  // fractions of the rectangle, x right and y up
  Vector2 empty;
};

class Fills : public RenderFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fills, ShowOnlyTheFilledPart) {
  const FillCase& c = GetParam();
  platform::Node* canvas = Canvas();
  Image* image = MakeImage(canvas, {100, 100}, {400, 400}, {1, 0, 0, 1});
  image->type = Image::Type::Filled;
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillClockwise = c.clockwise;
  image->SetFillAmount(c.amount);
  Render();
  // Turns fractions into screen units: with 0.3 filled from the left the edge is at 100 + 120 =
  // 220, so 0.2 (x 180) must be red and 0.4 (x 260) must not.
  auto at = [&](Vector2 f) { return At({100 + 400 * f.x, 100 + 400 * f.y}); };
  EXPECT_TRUE(Near(at(c.filled), Red)) << Describe(at(c.filled));
  EXPECT_TRUE(Near(at(c.empty), Stage)) << Describe(at(c.empty));
}

// An origin's meaning depends on the method: 0 is left or bottom, 1 is right or top, and for
// Radial360 0 is the bottom and 2 the top. In the last case 60 % is 216° clockwise from the
// bottom: the point on the left lies at 90° and is filled, the one at the lower right at about
// 297° and is not.
INSTANTIATE_TEST_SUITE_P(
    UiRenderer, Fills,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", Image::FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        FillCase{"VerticalFromBottom", Image::FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
        FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
        // From the top, clockwise, a quarter: the upper-right quarter only.
        FillCase{
            "RadialQuarterClockwiseFromTop", Image::FillMethod::Radial360, 2, true, 0.25f, {0.7f, 0.8f}, {0.3f, 0.8f}},
        FillCase{"RadialQuarterCounterClockwiseFromTop",
                 Image::FillMethod::Radial360,
                 2,
                 false,
                 0.25f,
                 {0.3f, 0.8f},
                 {0.7f, 0.8f}},
        // From the bottom, clockwise, 60 %: the left half and the top-right eighth.
        FillCase{"RadialPastHalfFromBottom", Image::FillMethod::Radial360, 0, true, 0.6f, {0.1f, 0.5f}, {0.9f, 0.3f}}),
    testing_support::CaseName{});

TEST_F(UiRenderer, ASlicedSpriteKeepsItsBordersWhereAStretchedOneSmearsThem) {
  // The green button's lip (its bottom border) is darker than its face: sliced, the lip
  // stays as thick as the sprite's; stretched four times taller, it grows with the image.
  platform::Node* canvas = Canvas();
  Image* sliced = MakeImage(canvas, {0, 0}, {360, 560}, {1, 1, 1, 1}, "Texture/UI/button_green");
  sliced->type = Image::Type::Sliced;
  MakeImage(canvas, {500, 0}, {360, 560}, {1, 1, 1, 1}, "Texture/UI/button_green");
  Render();
  // 100 units above the bottom: inside the stretched lip (67 x 4 = 268), above the sliced one (67).
  const SDL_Color slicedFace = At({180, 280}), slicedLow = At({180, 100});
  // The same spots on the second image, which stands 500 units further right: 180 + 500 = 680.
  const SDL_Color stretchedFace = At({680, 280}), stretchedLow = At({680, 100});
  EXPECT_TRUE(Near(slicedLow, slicedFace, 20)) << Describe(slicedLow) << " vs " << Describe(slicedFace);
  EXPECT_FALSE(Near(stretchedLow, stretchedFace, 20)) << Describe(stretchedLow) << " vs " << Describe(stretchedFace);
}

TEST_F(UiRenderer, PreservedAspectCentresTheSpriteInAWideRectangle) {
  platform::Node* canvas = Canvas();
  MakeImage(canvas, {0, 0}, {1080, 1920}, {1, 0, 0, 1});
  // The largest square that fits 800 × 200 is 200 × 200, centred at x 300 to 500. So x 50 still
  // shows the red background and x 400 the middle of the coin.
  Image* coin = MakeImage(canvas, {0, 0}, {800, 200}, {1, 1, 1, 1}, "Texture/UI/UI_Icon_01");
  coin->preserveAspect = true;
  Render();
  EXPECT_TRUE(Near(At({50, 100}), Red)) << "beside the square coin: " << Describe(At({50, 100}));
  EXPECT_FALSE(Near(At({400, 100}), Red, 40)) << Describe(At({400, 100}));
}

struct TextCase {
  const char* name;
  widgets::TextAnchor alignment;
  float inkCentreX;  // where the ink's centre lies, as a fraction of the rectangle's width
  // A fraction of the height from the lower edge, so 0.85 is near the top.
  float inkCentreY;
};

class TextAlignment : public RenderFixture, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextAlignment, PlacesTheInkInsideItsRectangleByTheAlignment) {
  platform::Node* canvas = Canvas();
  const Vector2 min{100, 500}, size{800, 300};
  MakeText(canvas, min, size, "Gold", 80, GetParam().alignment, {1, 0, 0, 1});
  Render();
  // The bounding box of the red ink, in reference pixels.
  float left = 1e9f, right = -1, low = 1e9f, high = -1;
  // The whole screen is searched, not just the rectangle, so ink that spills out is found and
  // fails the bounds below. Every second point in each direction is enough, at the cost of missing
  // an edge by a unit. The colour limits leave out faint, smoothed edge pixels.
  for (int y = 0; y < 1920; y += 2)
    for (int x = 0; x < 1080; x += 2)
      if (const SDL_Color c = At({float(x), float(y)}); c.r > 128 && c.g < 60) {
        left = std::min(left, float(x)), right = std::max(right, float(x));
        low = std::min(low, float(y)), high = std::max(high, float(y));
      }
  // When no pixel matched, the start values remain and right (-1) is below left (1e9).
  ASSERT_GT(right, left) << "no text drawn";
  EXPECT_GE(left, min.x);
  EXPECT_LE(right, min.x + size.x);
  EXPECT_GE(low, min.y);
  EXPECT_LE(high, min.y + size.y);
  EXPECT_GT(right - left, 120) << "80-unit letters, four of them";
  // For UpperLeft the centre is expected near x = 100 + 800 × 0.12 = 196 and y = 500 + 300 × 0.85
  // = 755, within 60 units each, which leaves room for the font's own metrics.
  EXPECT_NEAR((left + right) / 2, min.x + size.x * GetParam().inkCentreX, 60);
  EXPECT_NEAR((low + high) / 2, min.y + size.y * GetParam().inkCentreY, 60);
}

INSTANTIATE_TEST_SUITE_P(UiRenderer, TextAlignment,
                         ::testing::Values(TextCase{"MiddleCenter", widgets::TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           TextCase{"UpperLeft", widgets::TextAnchor::UpperLeft, 0.12f, 0.85f},
                                           TextCase{"LowerRight", widgets::TextAnchor::LowerRight, 0.88f, 0.15f}),
                         testing_support::CaseName{});

TEST_F(UiRenderer, TextTexturesAreReusedWhileShownAndFreedSoonAfter) {
  platform::Node* canvas = Canvas();
  widgets::Text* label =
      MakeText(canvas, {0, 0}, {600, 100}, "100", 40, widgets::TextAnchor::MiddleCenter, {1, 1, 1, 1});
  for (int i = 0; i < 5; ++i) Render();
  EXPECT_EQ(renderer->Texts().Count(), 1u);
  // The new string needs its own texture while the one for "100" is still held, so two are counted
  // right after the change.
  label->text = "105";
  Render();
  EXPECT_EQ(renderer->Texts().Count(), 2u);
  // With <= the loop draws one frame more than the limit, enough for the unused texture to pass
  // it; the texture for "105" is drawn every time and survives.
  for (unsigned i = 0; i <= app::render::TextCache::EvictAfterFrames; ++i) Render();
  EXPECT_EQ(renderer->Texts().Count(), 1u);
}

TEST_F(UiRenderer, ASteadyFrameMakesNoNewScaledSprites) {
  platform::Node* canvas = Canvas();
  // Four separate nodes share sprite and size, so a single scaled copy must serve them all.
  for (int i = 0; i < 4; ++i) MakeImage(canvas, {i * 200.0f, 0}, {180, 180}, {1, 1, 1, 1}, "Texture/GunIcon/gun1");
  Render();
  EXPECT_EQ(renderer->Sprites().ScaledCount(), 1u);  // one size, one copy
  for (int i = 0; i < 10; ++i) Render();
  EXPECT_EQ(renderer->Sprites().ScaledCount(), 1u);
}

TEST_F(UiRenderer, ARotatedImageIsDrawnTurned) {
  platform::Node* canvas = Canvas();
  Image* bar = MakeImage(canvas, {340, 910}, {400, 100}, {1, 0, 0, 1});
  // The anchored position places the pivot. Once the pivot moves to the middle, the position has
  // to become the bar's centre, 340 + 200 = 540 and 910 + 50 = 960, for the bar to stay where it
  // was.
  bar->GetRectTransform()->SetPivot({0.5f, 0.5f});
  bar->GetRectTransform()->SetAnchoredPosition({540, 960});
  bar->GetNode().SetLocalEulerAngles({0, 0, 90});
  Render();
  // Turned about its centre the bar covers x 490–590 and y 760–1160. The first point is covered
  // only when the bar is turned, the second only when it is not, as it then spans x 340–740.
  EXPECT_TRUE(Near(At({540, 1120}), Red)) << "the bar stands upright now: " << Describe(At({540, 1120}));
  EXPECT_TRUE(Near(At({700, 960}), Stage)) << Describe(At({700, 960}));
}

class Letterboxed : public RenderFixture {
 protected:
  Letterboxed() : RenderFixture(700, 960) {}  // wider than 9:16: bars left and right
};

// The scale is the smaller of 700 / 1080 and 960 / 1920, so 0.5. The screen becomes 540 pixels
// wide, leaving (700 - 540) / 2 = 80 on each side.
TEST_F(Letterboxed, TheReferenceScreenIsScaledToFitWithBarsBeside) {
  platform::Node* canvas = Canvas();
  MakeImage(canvas, {0, 0}, {1080, 1920}, {1, 1, 1, 1});
  Render();
  const SDL_Color bar = app::render::UiRenderer::BarColor;
  // PixelAt takes picture pixels, not reference points. Columns 40 and 660 fall into the bars,
  // while 90 and 610 lie just inside the screen, which spans 80 to 620.
  EXPECT_TRUE(Near(picture.PixelAt(40, 480), bar)) << Describe(picture.PixelAt(40, 480));
  EXPECT_TRUE(Near(picture.PixelAt(660, 480), bar));
  EXPECT_TRUE(Near(picture.PixelAt(90, 480), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(picture.PixelAt(610, 10), {255, 255, 255, 255}));
  const auto box = renderer->CurrentLetterbox(*engine);
  EXPECT_FLOAT_EQ(box.scale, 0.5f);
  EXPECT_FLOAT_EQ(box.offsetX, 80);
}

}  // namespace
