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
  // The size handed to HitTest and Press; the points in the cases are given in its units.
  static constexpr platform::Vector2 Stage{1080, 1920};
  AdOverlayPress() {
    platform::Node::Create("SDKManager")->AddComponent<ads::SDKManager>();
    // Gives the manager a second's worth of frames to start up before a test asks it for an ad.
    Step(60);
  }
  SimulatedAdNetwork& Net() { return engine->Service<SimulatedAdNetwork>(); }
  // A count and not a flag, so that a reward paid twice is noticed.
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
    // The banner is requested first and given 31 frames to appear. The assertion makes sure it is
    // up, or the AdCoversTheBanner case would pass with no banner there to cover.
    ads::SDKManager::Instance()->LoadBanner();
    Step(31);
    ASSERT_TRUE(Net().BannerShown());
  }
  if (c.video) ShowVideo();
  EXPECT_EQ(AdOverlay::HitTest(Net(), c.at, Stage), c.hit);
}

// The close button's point works out as (965, 1805). AdCoversTheBanner and Banner press the same
// point, (540, 50), and differ only in the video, so the pair shows that a full ad takes the press
// from the banner beneath it.
INSTANTIATE_TEST_SUITE_P(
    Window, OverlayHit,
    ::testing::Values(PressCase{"NothingShowing", false, false, {540, 960}, Hit::None},
                      PressCase{"CloseButton", true, false, {1080 - 40 - 75, 1920 - 40 - 75}, Hit::Close},
                      PressCase{"AdBody", true, false, {540, 960}, Hit::Ad},
                      PressCase{"AdCoversTheBanner", true, true, {540, 50}, Hit::Ad},
                      PressCase{"Banner", false, true, {540, 50}, Hit::Banner},
                      PressCase{"AboveTheBanner", false, true, {540, 400}, Hit::None}),
    [](const auto& info) { return info.param.name; });

// 120 frames are two of the five seconds. The press is still taken and the ad still closes, but
// the callback must not run.
TEST_F(AdOverlayPress, ClosingBeforeTheCountdownEndsPaysNothing) {
  Net().SetCountdown(5);
  ShowVideo();
  Step(60 * 2);
  EXPECT_TRUE(AdOverlay::Press(Net(), {1080 - 100, 1920 - 100}, Stage));
  // The close takes effect over the following frames, so the state is read after a few of them.
  Step(5);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Net().NowShowing(), SimulatedAdNetwork::Showing::None);
}

TEST_F(AdOverlayPress, WatchedToTheEndItPaysOnceThenTheCloseButtonCloses) {
  Net().SetCountdown(5);
  ShowVideo();
  // Five seconds are 300 frames; the two extra ones let the end of the countdown be reported.
  Step(60 * 5 + 2);
  EXPECT_TRUE(Net().RewardReported());
  EXPECT_EQ(rewards, 1) << "the reward is reported when the countdown ends";
  EXPECT_EQ(Net().NowShowing(), SimulatedAdNetwork::Showing::Reward) << "until the viewer closes it";
  EXPECT_TRUE(AdOverlay::Press(Net(), {1080 - 100, 1920 - 100}, Stage));
  Step(5);
  // Still one: closing after the reward was reported must not pay again.
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Net().NowShowing(), SimulatedAdNetwork::Showing::None);
}

// False tells the caller that the overlay did not take the press, so the game may handle it.
TEST_F(AdOverlayPress, APressOnTheGameWithNoAdIsLeftToTheGame) {
  EXPECT_FALSE(AdOverlay::Press(Net(), {540, 960}, Stage));
}

}  // namespace
