// The mediation adapter between the ad manager and the SDK: one adapter, its guard on
// interstitial loads, and which listener slot each SDK event reaches.
#include "ads/ad_mediation_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/corvel_ad_manager.h"
#include "ads_fixture.h"

namespace {

using ads::AdMediationSDK;
using ads::CorvelAdManager;

// Starts with the adapter made and stepped once, but without Launch, so the start-up interstitial
// of SDKManager does not enter the load counts. Tests either call the adapter's SDK callbacks
// directly or let the simulated network trigger them.
class Adapter : public testing_support::AdsFixture {
 protected:
  Adapter() {
    CorvelAdManager::Init();
    Step();  // the adapter's first frame initialises the SDK
  }
  AdMediationSDK& Sdk() { return *AdMediationSDK::Instance(); }
  std::vector<std::string> seen;
  // The text is captured by value because the callback runs after this call has returned.
  std::function<void()> Note(std::string what) {
    return [this, what] { seen.push_back(what); };
  }
};

TEST_F(Adapter, InitTwiceMakesOneAdapterThatInitialisesTheSdkWithTheKey) {
  // The fixture has already called Init once, so this is the second call; the loop below counts
  // the root nodes named "AdMediationSDK" and must still find one.
  CorvelAdManager::Init();
  Step();
  int adapters = 0;
  for (std::size_t i = 0; i < engine->GetScenes().PersistentScene().RootCount(); ++i)
    if (engine->GetScenes().PersistentScene().Root(i)->Name() == "AdMediationSDK") ++adapters;
  EXPECT_EQ(adapters, 1);
  EXPECT_TRUE(Net().Initialized());
  EXPECT_TRUE(Net().ClientSideCallbacks());
  EXPECT_EQ(Net().AppKey(), "7e0f3b92");
  EXPECT_EQ(AdMediationSDK::appKey, "7e0f3b92");
}

TEST_F(Adapter, AnInterstitialLoadIsSentOnlyWhenNoneIsOutstandingOrReady) {
  Sdk().LoadInterstitial();
  // Sent while the first load is still on its way, so it must not reach the network. The third
  // call, after 40 frames, is held back for the other reason: an interstitial is ready.
  Sdk().LoadInterstitial();
  EXPECT_EQ(Net().InterstitialLoads(), 1) << "one outstanding";
  Step(40);
  ASSERT_TRUE(Net().IsInterstitialReady());
  EXPECT_FALSE(Sdk().IsLoadingInter());
  Sdk().LoadInterstitial();
  EXPECT_EQ(Net().InterstitialLoads(), 1) << "one is ready";
}

TEST_F(Adapter, AnInterstitialClickClearsTheLoadingFlagWithoutALoad) {
  Sdk().LoadInterstitial();
  ASSERT_TRUE(Sdk().IsLoadingInter());
  // Calls the callback directly, with no interstitial shown and the load still outstanding, to
  // show that a click alone resets the flag.
  Sdk().OnInterstitialClicked();
  EXPECT_FALSE(Sdk().IsLoadingInter());
}

TEST_F(Adapter, AFailedInterstitialLoadReachesTheLoadFailSlotWithTheErrorText) {
  std::string reason;
  // Copies the text into a std::string, since a string_view does not keep its characters alive
  // after the callback.
  CorvelAdManager::adInterstitial.onLoadFail = [&reason](std::string_view r) { reason = std::string(r); };
  Net().SetFill(false);
  Sdk().LoadInterstitial();
  Step(40);
  EXPECT_EQ(reason, "No Fill");
  EXPECT_FALSE(Sdk().IsLoadingInter());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "InterstitialAdLoadFailedEvent = No Fill"));
}

TEST_F(Adapter, EachSdkEventReachesItsSlotAndTheLatestListenerWins) {
  CorvelAdManager::SetShowRewardAdListener(Note("old show"), Note("old click"), Note("old close"), Note("old reward"));
  // Replaces the four callbacks set just before, so a call to a slot that still held an "old" one
  // would show up as an extra entry in seen.
  CorvelAdManager::SetShowRewardAdListener(Note("show"), Note("click"), Note("close"), Note("reward"));
  CorvelAdManager::SetShowInterstitialAdListener(Note("i show"), Note("i click"), Note("i close"));
  CorvelAdManager::SetLoadBannerAdListener(Note("b load"),
                                           [this](std::string_view r) { seen.push_back("b fail " + std::string(r)); });
  // Twelve events follow but nine entries are expected: the availability change, the
  // interstitial's opened event and the banner's screen-presented event add nothing. The order of
  // the entries is the order of the calls.
  Sdk().OnRewardedVideoOpened();
  Sdk().OnRewardedVideoClicked("p");
  Sdk().OnRewardedVideoRewarded("p");
  Sdk().OnRewardedVideoClosed();
  Sdk().OnRewardedVideoAvailabilityChanged(true);
  Sdk().OnInterstitialOpened();  // the shown slot follows show-succeeded, not opened
  Sdk().OnInterstitialShowSucceeded();
  Sdk().OnInterstitialClicked();
  Sdk().OnInterstitialClosed();
  Sdk().OnBannerLoaded();
  Sdk().OnBannerLoadFailed(509, "No Fill");
  Sdk().OnBannerScreenPresented();
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "click", "reward", "close", "i show", "i click", "i close",
                                            "b load", "b fail code 509, No Fill"}));
}

TEST_F(Adapter, ShowingWhenNothingIsReadySendsNothing) {
  // Without fill neither kind of ad gets ready. The listeners are still set, so a rewarded video
  // shown by mistake would leave an entry in seen.
  Net().SetFill(false);
  CorvelAdManager::SetShowRewardAdListener(Note("show"), Note("click"), Note("close"), Note("reward"));
  CorvelAdManager::ShowRewardAd("GetGold");
  CorvelAdManager::ShowInterstitialAd("GetGold");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(Net().NowShowing(), platform::SimulatedAdNetwork::Showing::None);
}

TEST_F(Adapter, PauseReachesTheSdk) {
  engine->DeliverPause(true);
  EXPECT_TRUE(Net().Paused());
  engine->DeliverPause(false);
  EXPECT_FALSE(Net().Paused());
}

}  // namespace
