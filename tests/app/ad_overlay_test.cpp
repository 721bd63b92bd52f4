// Where a press on the window's ad overlay lands, and what it does to the showing ad.
#include "app/render/ad_overlay.h"

#include <gtest/gtest.h>

#include "ads/sdk_manager.h"
#include "platform/node.h"
#include "support/session_fixture.h"

namespace {

using app::render::AdOverlay;
using Hit = AdOverlay::Hit;
using platform::SimulatedAdNetwork;

class AdOverlayPress : public testing_support::SessionFixture {
 protected:
  static constexpr platform::Vector2 Stage{1080, 1920};
  AdOverlayPress() {
    platform::Node::Create("SDKManager")->AddComponent<ads::SDKManager>();
    Step(60);
  }
  SimulatedAdNetwork& Net() { return engine->Service<SimulatedAdNetwork>(); }
  int rewards = 0;
  void ShowVideo() {
    ASSERT_TRUE(ads::SDKManager::RequestRewardVideo(ads::ADTrigger::GetGold, [this] { ++rewards; }));
  }
};

struct PressCase {
  std::string name;
  bool video, banner;
  platform::Vector2 at;
  Hit hit;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class OverlayHit : public AdOverlayPress, public ::testing::WithParamInterface<PressCase> {};

TEST_P(OverlayHit, LandsWhereTheOverlayDrawsItsParts) {
  const PressCase& c = GetParam();
  if (c.banner) {
    ads::SDKManager::Instance()->LoadBanner();
    Step(31);
    ASSERT_TRUE(Net().BannerShown());
  }
  if (c.video) ShowVideo();
  EXPECT_EQ(AdOverlay::HitTest(Net(), c.at, Stage), c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Window, OverlayHit,
    ::testing::Values(PressCase{"NothingShowing", false, false, {540, 960}, Hit::None},
                      PressCase{"CloseButton", true, false, {1080 - 40 - 75, 1920 - 40 - 75}, Hit::Close},
                      PressCase{"AdBody", true, false, {540, 960}, Hit::Ad},
                      PressCase{"AdCoversTheBanner", true, true, {540, 50}, Hit::Ad},
                      PressCase{"Banner", false, true, {540, 50}, Hit::Banner},
                      PressCase{"AboveTheBanner", false, true, {540, 400}, Hit::None}),
    [](const auto& info) { return info.param.name; });

TEST_F(AdOverlayPress, ClosingBeforeTheCountdownEndsPaysNothing) {
  Net().SetCountdown(5);
  ShowVideo();
  Step(60 * 2);
  EXPECT_TRUE(AdOverlay::Press(Net(), {1080 - 100, 1920 - 100}, Stage));
  Step(5);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Net().NowShowing(), SimulatedAdNetwork::Showing::None);
}

TEST_F(AdOverlayPress, WatchedToTheEndItPaysOnceThenTheCloseButtonCloses) {
  Net().SetCountdown(5);
  ShowVideo();
  Step(60 * 5 + 2);
  EXPECT_TRUE(Net().RewardReported());
  EXPECT_EQ(rewards, 1) << "the reward is reported when the countdown ends";
  EXPECT_EQ(Net().NowShowing(), SimulatedAdNetwork::Showing::Reward) << "until the viewer closes it";
  EXPECT_TRUE(AdOverlay::Press(Net(), {1080 - 100, 1920 - 100}, Stage));
  Step(5);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Net().NowShowing(), SimulatedAdNetwork::Showing::None);
}

TEST_F(AdOverlayPress, APressOnTheGameWithNoAdIsLeftToTheGame) {
  EXPECT_FALSE(AdOverlay::Press(Net(), {540, 960}, Stage));
}

}  // namespace

// --- what the overlay draws, pixel by pixel

#include "app/render/ad_overlay.h"
#include "core/game_session.h"
#include "render_fixture.h"

namespace {

class AdOverlayPicture : public render_test::RenderFixture {
 protected:
  AdOverlayPicture() {
    core::GameSession::Reset();
    platform::Node::Create("SDKManager")->AddComponent<ads::SDKManager>();
    Step(60);
  }
  ~AdOverlayPicture() override {
    engine.reset();
    core::GameSession::Reset();
  }
  SimulatedAdNetwork& Net() { return engine->Service<SimulatedAdNetwork>(); }
  void Draw() {
    Render();
    AdOverlay overlay(picture.Renderer(), renderer->Texts());
    overlay.Draw(Net(), renderer->CurrentLetterbox(*engine));
    if (const char* out = std::getenv("MUZZLE_AD_OVERLAY_PNG")) {  // to look at it by eye
      std::string error;
      picture.SavePng(out, error);
    }
  }
  static bool Near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
  }
};

TEST_F(AdOverlayPicture, AShowingVideoCoversTheScreenWithItsPanelAndCloseButton) {
  ASSERT_TRUE(ads::SDKManager::RequestRewardVideo(ads::ADTrigger::GetGold, [] {}));
  Draw();
  EXPECT_TRUE(Near(At({20, 20}), 18, 20, 32)) << "the backdrop fills the corners";
  EXPECT_TRUE(Near(At({120, 700}), 236, 132, 40)) << "the advertisement panel";
  EXPECT_TRUE(Near(At({1080 - 40 - 140, 1920 - 40 - 140}), 240, 240, 240)) << "the close button, top right";
}

TEST_F(AdOverlayPicture, ABannerIsAStripAlongTheBottomOnly) {
  ads::SDKManager::Instance()->LoadBanner();
  Step(31);
  ASSERT_TRUE(Net().BannerShown());
  Draw();
  EXPECT_TRUE(Near(At({20, 20}), 46, 110, 220)) << "the strip";
  EXPECT_FALSE(Near(At({20, AdOverlay::BannerHeight + 20}), 46, 110, 220)) << "nothing above it";
}

}  // namespace
