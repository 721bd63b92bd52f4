/*
 * Checks that a frame patched from the kept one equals a frame drawn from nothing. Each case of
 * the table renders the sample board until nothing is left to draw, applies one change, renders
 * again, then checks how many pixels were redrawn and whether any row differs from a second
 * renderer's picture of the same engine. A separate test wipes the picture and makes the renderer
 * forget its frame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "render_fixture.h"
#include "support/case_name.h"
#include "support/sample_board.h"

namespace {

namespace widgets = platform::widgets;
using platform::Node;

// The renderer keeps the last frame and draws again only what changed: after any change
// the picture must be the one a renderer drawing everything gives.
struct Change {
  const char* name;
  std::function<void(Node& board)> apply;
  bool partial;  // only a part of the picture is drawn again
};

class KeptFrameAfterALoss : public render_test::RenderFixture {
 protected:
  // The tests below spell out 540 by 960 again when they count pixels, so the sizes must change
  // together.
  KeptFrameAfterALoss() : RenderFixture(540, 960) {}

  // Rows of pixels that differ from what a fresh renderer draws now.
  int RowsUnlikeAWholeRedraw() {
    // Same size as the kept picture, so that rows can be compared one to one. The new renderer has
    // no earlier frame to build on.
    app::render::OffscreenTarget whole(picture.Surface()->w, picture.Surface()->h);
    app::render::UiRenderer fresh(whole.Renderer(), engine->GetResources(), app::render::FindDefaultFont().value_or(""),
                                  dir.Path(), whole.Pixels());
    fresh.Draw(*engine);
    // SDL may still hold drawing commands in a batch; both pictures are flushed because their
    // pixels are read straight from the surfaces.
    SDL_RenderFlush(whole.Renderer());
    SDL_RenderFlush(picture.Renderer());
    const SDL_Surface* a = picture.Surface();
    const SDL_Surface* b = whole.Surface();
    int unlike = 0;
    // Rows are compared one by one because the pitch may be wider than the picture, and padding
    // bytes must not count. A row adds 1 however many of its bytes differ.
    for (int y = 0; y < a->h; ++y)
      unlike += std::memcmp(static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                            static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch,
                            static_cast<std::size_t>(a->w) * 4) != 0;
    return unlike;
  }
};

class KeptFrame : public KeptFrameAfterALoss, public ::testing::WithParamInterface<Change> {};

TEST_P(KeptFrame, DrawsTheSamePictureAsAWholeRedraw) {
  Node* board = testing_support::BuildSampleBoard(*engine, {1, 4, 7, 10, 0, 16, 22, 31, 40, 52, 61, 0});
  // The second render has nothing new to draw, so the count read after the change belongs to that
  // change alone.
  Render();
  Render();
  ASSERT_EQ(renderer->Layer().LastRedrawnPixels(), 0) << "an unchanged frame draws nothing";
  GetParam().apply(*board);
  Render();
  // 518400 pixels; a partial change must redraw fewer than a quarter, 129600.
  const long whole = 540L * 960L;
  if (GetParam().partial) {
    EXPECT_GT(renderer->Layer().LastRedrawnPixels(), 0);
    EXPECT_LT(renderer->Layer().LastRedrawnPixels(), whole / 4);
  } else {
    EXPECT_EQ(renderer->Layer().LastRedrawnPixels(), whole);
  }
  // The count cannot show stale pixels left by too small a redraw; this comparison does.
  EXPECT_EQ(RowsUnlikeAWholeRedraw(), 0);
}

TEST_F(KeptFrameAfterALoss, IsDrawnWholeAgainOnceForgotten) {
  testing_support::BuildSampleBoard(*engine, {1, 4, 7, 10, 0, 16, 22, 31, 40, 52, 61, 0});
  Render();
  // Flushed before the wipe, or waiting commands could paint over it afterwards.
  SDL_RenderFlush(picture.Renderer());
  SDL_FillRect(picture.Surface(), nullptr, 0);  // as a window whose pixels went
  // The board itself is unchanged, so without this call the next frame would have nothing to
  // redraw and the picture would stay wiped.
  renderer->ForgetKeptFrame();
  Render();
  EXPECT_EQ(renderer->Layer().LastRedrawnPixels(), 540L * 960L);
  EXPECT_EQ(RowsUnlikeAWholeRedraw(), 0);
}

// Uses EXPECT because ASSERT needs a function returning void. The changes below use the pointer
// unchecked, so their paths must name nodes that have the component.
template <class T>
T* Get(Node& board, const char* path) {
  Node* node = board.Find(path);
  EXPECT_NE(node, nullptr) << path;
  return node ? node->GetComponent<T>() : nullptr;
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptFrame,
                         ::testing::Values(Change{"GunOfACell",
                                                  [](Node& b) {
                                                    Get<widgets::Image>(b, "Board/Cell2/Gun")->sprite =
                                                        "Texture/GunIcon/gun5";
                                                  },
                                                  true},
                                           Change{"GunInAnEmptyCell",
                                                  [](Node& b) {
                                                    auto* gun = Get<widgets::Image>(b, "Board/Cell5/Gun");
                                                    gun->sprite = "Texture/GunIcon/gun3";
                                                    gun->SetEnabled(true);
                                                  },
                                                  true},
                                           Change{"LevelBadgeHidden",
                                                  [](Node& b) { b.Find("Board/Cell3/Level")->SetActive(false); }, true},
                                           Change{"TextAndDialApart",
                                                  [](Node& b) {
                                                    // Two nodes of different subtrees change in one
                                                    // frame, and both together must stay under the
                                                    // quarter.
                                                    Get<widgets::Text>(b, "BuyButton/Price")->text = "12.5K";
                                                    Get<widgets::Image>(b, "AutoMerge/Dial")->SetFillAmount(0.3f);
                                                  },
                                                  true},
                                           Change{"TurnedGun",
                                                  [](Node& b) {
                                                    // Turning moves the corners, so both the area left
                                                    // and the area newly covered have to be redrawn.
                                                    b.Find("Board/Cell4/Gun")->SetLocalEulerAngles({0, 0, 20});
                                                  },
                                                  true},
                                           Change{"Background",
                                                  [](Node& b) {
                                                    Get<widgets::Image>(b, "Background")->color = {0.8f, 0.9f, 1, 1};
                                                  },
                                                  false}),
                         testing_support::CaseName{});

}  // namespace
