/*
 * Drives the ad facade over the simulated network and checks the rewards paid, the calls recorded
 * by the publisher bridge, the prompt on screen and the network's own counters. A typical test
 * launches, makes a request, plays the viewer through Net() and then steps frames, because a
 * reward is queued in the ad callback and paid on a later frame. Call counts taken before a
 * request keep the start-up calls out of the comparison. The banner timings count 60 frames as one
 * second.
 */
#include "ads/sdk_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/corvel_ad_manager.h"
#include "ads/vex_points.h"
#include "ads_fixture.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "platform/prefs.h"

namespace {

using ads::ADTrigger;
using ads::SDKManager;
using nlohmann::json;
using platform::SimulatedAdNetwork;

class Facade : public testing_support::AdsFixture {
 protected:
  int rewards = 0;
  // Each action made here adds to the same counter, so the counter is a total over requests. Tests
  // that must tell two actions apart give the other one its own local counter.
  std::function<void()> Pay() {
    return [this] { ++rewards; };
  }
};

// --- the rewarded-video pattern, answer by answer

struct AnswerCase {
  std::string name;
  bool failShow;                                    // the show itself fails
  std::function<void(SimulatedAdNetwork&)> answer;  // what the viewer does
  int rewards;                                      // paid after a few frames
  std::vector<json> calls;                          // bridge calls after the request
  // Last and defaulted, so the rows that end with no ad on screen can leave it out.
  bool stillShowing = false;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// Takes only the parameter interface, because TestWithParam would bring in a second testing::Test
// base next to the one Facade already has.
class RewardedVideoAnswer : public Facade, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RewardedVideoAnswer, PaysOnlyAfterTheWatchedReportAndReportsEveryStep) {
  const AnswerCase& c = GetParam();
  Launch();
  ASSERT_TRUE(Net().IsRewardedVideoAvailable());
  // Has to be armed before the request, since the request itself starts the show.
  if (c.failShow) Net().FailNextShow();
  const std::size_t before = CallCount();
  SDKManager::RequestRewardVideo(ADTrigger::AddEnergy, Pay());
  c.answer(Net());
  // The viewer's answer has already run the ad callbacks by now, so a reward paid directly inside
  // them would be counted here.
  EXPECT_EQ(rewards, 0) << "never inside the ad callbacks";
  Step(5);
  EXPECT_EQ(rewards, c.rewards);
  EXPECT_EQ(CallsSince(before), c.calls);
  EXPECT_EQ(Net().NowShowing() != SimulatedAdNetwork::Showing::None, c.stillShowing);
}

// Each row lists the whole bridge trace of one request. The 1 in logAdvReady means a video was
// ready, and it comes before logAdvOpen. A watched video reports logAdvRewarded before
// logAdvClose, an early close omits the reward, and a failed show goes from open to close without
// logAdvContentShow.
INSTANTIATE_TEST_SUITE_P(
    Facade, RewardedVideoAnswer,
    ::testing::Values(
        AnswerCase{"WatchedToTheEnd",
                   false,
                   [](SimulatedAdNetwork& n) { n.Finish(); },
                   1,
                   {json{"logAdvReady", "AddEnergy", "reward", 1}, json{"logAdvOpen", "AddEnergy", "reward"},
                    json{"logAdvContentShow", "AddEnergy", "reward"}, json{"logAdvRewarded", "AddEnergy"},
                    json{"logAdvClose", "AddEnergy", "reward"}}},
        AnswerCase{"ClickedThenWatched",
                   false,
                   [](SimulatedAdNetwork& n) {
                     // A click leaves the video showing, so Finish can still report it as watched;
                     // the trace gains one call and the reward stays at 1.
                     n.Click();
                     n.Finish();
                   },
                   1,
                   {json{"logAdvReady", "AddEnergy", "reward", 1}, json{"logAdvOpen", "AddEnergy", "reward"},
                    json{"logAdvContentShow", "AddEnergy", "reward"}, json{"logAdvContentClick", "AddEnergy", "reward"},
                    json{"logAdvRewarded", "AddEnergy"}, json{"logAdvClose", "AddEnergy", "reward"}}},
        AnswerCase{"ClosedEarly",
                   false,
                   [](SimulatedAdNetwork& n) { n.Close(); },
                   0,
                   {json{"logAdvReady", "AddEnergy", "reward", 1}, json{"logAdvOpen", "AddEnergy", "reward"},
                    json{"logAdvContentShow", "AddEnergy", "reward"}, json{"logAdvClose", "AddEnergy", "reward"}}},
        AnswerCase{"ShowFailsAndCountsAsClosed",
                   true,
                   [](SimulatedAdNetwork&) {},
                   0,
                   {json{"logAdvReady", "AddEnergy", "reward", 1}, json{"logAdvOpen", "AddEnergy", "reward"},
                    json{"logAdvClose", "AddEnergy", "reward"}}},
        AnswerCase{"LeftShowing",
                   false,
                   [](SimulatedAdNetwork&) {},
                   0,
                   {json{"logAdvReady", "AddEnergy", "reward", 1}, json{"logAdvOpen", "AddEnergy", "reward"},
                    json{"logAdvContentShow", "AddEnergy", "reward"}},
                   true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Facade, TheRewardRunsOnTheFrameAfterTheReportAndNotBefore) {
  Launch();
  SDKManager::RequestRewardVideo(ADTrigger::GetGold, Pay());
  Step(3);
  EXPECT_EQ(rewards, 0) << "a showing video pays nothing";
  Net().Finish();
  // Finish has queued the reward within the call, yet the counter stays 0 until the next Step
  // takes it from the queue.
  EXPECT_EQ(Sdk().QueuedRewards(), 1u);
  EXPECT_EQ(rewards, 0);
  Step();
  EXPECT_EQ(rewards, 1);
  // Ten more frames show that the paid entry has left the queue and is not run again.
  Step(10);
  EXPECT_EQ(rewards, 1) << "paid exactly once";
}

TEST_F(Facade, TwoReportsBeforeTheNextFrameGrantTwoRewardsOnConsecutiveFramesWithTheLatestAction) {
  Launch();
  int first = 0;
  SDKManager::RequestRewardVideo(ADTrigger::GetBox, [&first] { ++first; });
  // Closing early pays nothing, so the first action is still unpaid when the second request
  // replaces it; first must remain 0 to the end.
  Net().Close();
  Step(40);  // the next video loads
  ASSERT_TRUE(Net().IsRewardedVideoAvailable());
  SDKManager::RequestRewardVideo(ADTrigger::GetBox, Pay());
  // Calls the reward slot directly, twice in the same frame. One queued reward is paid per frame,
  // so the counter goes from 0 to 1 and then to 2 instead of jumping to 2.
  ads::CorvelAdManager::adVideo.FuncOnReward();
  ads::CorvelAdManager::adVideo.FuncOnReward();
  Step();
  EXPECT_EQ(rewards, 1);
  Step();
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(first, 0);
}

TEST_F(Facade, AShowWithNoVideoReadyStillReplacesTheActionThatALaterReportRuns) {
  Launch();
  int replaced = 0;
  SDKManager::RequestRewardVideo(ADTrigger::Offline, [&replaced] { ++replaced; });
  Net().SetFill(false);
  // Goes straight to ShowRewardAd, because RequestRewardVideo returns false when no video is
  // ready. The first video is still on screen, so its report comes after the action has been
  // replaced and pays the new one.
  Sdk().ShowRewardAd(ADTrigger::Offline, Pay());
  Net().Finish();  // the first video's report arrives late
  Step();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(replaced, 0);
}

TEST_F(Facade, ACompletionEventWithoutAnyActionQueuesNothing) {
  Launch();
  // Raises the completion event by hand. No request was made before it, so there is no action to
  // run and the queue must stay empty.
  core::EventManager::Call(core::EventNames::OnCompleteVideo, ADTrigger::Shop);
  EXPECT_EQ(Sdk().QueuedRewards(), 0u);
}

TEST_F(Facade, WithNoVideoReadyTheRequestIsReportedAndTheNoVideoTipShows) {
  Launch();
  Net().SetFill(false);
  const std::size_t before = CallCount();
  // With no video ready the trace stops at logAdvReady with 0: no open and no close follows. The
  // 60 frames below show that the action is not kept and paid later.
  EXPECT_FALSE(SDKManager::RequestRewardVideo(ADTrigger::Turntable, Pay()));
  EXPECT_EQ(Prompt(), "No videos this time");
  EXPECT_EQ(CallsSince(before), (std::vector<json>{json{"logAdvReady", "Turntable", "reward", 0}}));
  Step(60);
  EXPECT_EQ(rewards, 0);
}

TEST_F(Facade, AFailedShowLoadsTheNextVideoAndShowsTheNoVideoTip) {
  Launch();
  Net().FailNextShow();
  SDKManager::RequestRewardVideo(ADTrigger::DoubleIncome, Pay());
  // Read without a Step in between, so the prompt has to be up by the time the request returns.
  EXPECT_EQ(Prompt(), "No videos this time");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "rewarded video show failed"));
}

TEST_F(Facade, WithoutAFacadeARequestShowsTheTipAndPaysNothing) {
  // Nothing is launched, so no SDKManager exists and the static request has to cope without one.
  // The prompt still works because the fixture registers the screens itself.
  EXPECT_FALSE(SDKManager::RequestRewardVideo(ADTrigger::AutoMerge, Pay()));
  EXPECT_EQ(Prompt(), "No videos this time");
}

// --- trigger texts, exactly as spelled

TEST(TriggerNames, AreTheMemberNamesAsSpelled) {
  // Listed in the order of the enum values, since the loop turns each index into a trigger. The
  // spelling matters because these texts appear in the bridge calls.
  const std::vector<std::string> expected = {"Defalut", "DoubleIncome", "AddEnergy",    "AutoMerge",
                                             "GetGold", "GetBox",       "Shop",         "LevelEnd",
                                             "Offline", "Resuscitate",  "MergeUpgrade", "Turntable"};
  // Stops the test on a mismatch, because the loop indexes expected up to TriggerCount. A trigger
  // added to the count therefore fails here until its name is listed.
  ASSERT_EQ(static_cast<int>(expected.size()), ads::VexPoints::TriggerCount);
  for (int i = 0; i < ads::VexPoints::TriggerCount; ++i)
    EXPECT_EQ(ads::TriggerName(static_cast<ADTrigger>(i)), expected[static_cast<std::size_t>(i)]) << i;
  // A value outside the enum gives an empty text.
  EXPECT_EQ(ads::TriggerName(static_cast<ADTrigger>(99)), "");
}

TEST_F(Facade, TheFacadesOwnInterstitialCheckIsReportedAsDefalut) {
  // Switched off before Launch, so that the interstitial asked for at start-up fails to load and
  // none is ready for the check.
  Net().SetFill(false);
  Launch();
  ASSERT_FALSE(Net().IsInterstitialReady());
  const std::size_t before = CallCount();
  Sdk().ShowInterstitialAd(true, ADTrigger::LevelEnd);
  // The readiness call carries "Defalut" although LevelEnd was passed in, and no open call follows
  // it.
  EXPECT_EQ(CallsSince(before), (std::vector<json>{json{"logAdvReady", "Defalut", "interstitial", 0}}));
}

// --- start-up, interstitials, NOADS

TEST_F(Facade, StartUpReportsThePageAndEnterGameThenPreloadsAnInterstitial) {
  // Runs a single frame, which is enough for the page and EnterGame calls but comes before the
  // interstitial load; that one arrives within the next 60 frames.
  Launch(1);
  EXPECT_EQ(Calls(), (std::vector<json>{json{"logMainPageShow"}, json{"logByFlurry", "EnterGame"},
                                        json{"logClick", "EnterGame"}}));
  EXPECT_EQ(Net().InterstitialLoads(), 0);
  Step(SettleFrames);
  EXPECT_EQ(Net().InterstitialLoads(), 1);
  EXPECT_TRUE(Net().IsInterstitialReady());
  EXPECT_TRUE(Net().IsRewardedVideoAvailable());
}

TEST_F(Facade, AShownInterstitialReportsItsStepsAndPreloadsTheNext) {
  Launch();
  const std::size_t before = CallCount();
  Sdk().ShowInterstitialAd(true, ADTrigger::LevelEnd);
  Net().Click();
  Net().Close();
  // Only the readiness call says "Defalut"; the four steps after it carry the trigger that was
  // passed in.
  EXPECT_EQ(CallsSince(before), (std::vector<json>{json{"logAdvReady", "Defalut", "interstitial", 1},
                                                   json{"logAdvOpen", "LevelEnd", "interstitial"},
                                                   json{"logAdvContentShow", "LevelEnd", "interstitial"},
                                                   json{"logAdvContentClick", "LevelEnd", "interstitial"},
                                                   json{"logAdvClose", "LevelEnd", "interstitial"}}));
  // The first load is the one from start-up, the second follows this interstitial.
  EXPECT_EQ(Net().InterstitialLoads(), 2);
}

TEST_F(Facade, WithNoAdsStoredTheStartUpLoadsNoInterstitialButVideosStay) {
  // Stored before Launch, because the start-up decides from it whether to load an interstitial.
  engine->GetPrefs().SetInt("NOADS", 1);
  Launch();
  EXPECT_TRUE(Sdk().IsRemovedAD());
  EXPECT_FALSE(Sdk().isActiveADs);
  EXPECT_EQ(Net().InterstitialLoads(), 0);
  // An explicit banner request is dropped as well, so the load count stays at 0, while rewarded
  // videos below still show and pay.
  Sdk().LoadBanner();
  EXPECT_EQ(Net().BannerLoads(), 0);
  EXPECT_TRUE(SDKManager::RequestRewardVideo(ADTrigger::GetGold, Pay()));
  Net().Finish();
  Step();
  EXPECT_EQ(rewards, 1);
}

TEST_F(Facade, RemovingAdsHidesTheBannerStopsTheCycleAndIsStored) {
  Launch();
  Sdk().LoadBanner();
  Step(40);
  ASSERT_TRUE(Net().BannerShown());
  Sdk().RemoveADs();
  EXPECT_FALSE(Net().BannerShown());
  EXPECT_EQ(engine->GetPrefs().GetInt("NOADS"), 1);
  // Taken after the removal, because a shown banner has already asked for its successor and that
  // request counts too.
  const int loads = Net().BannerLoads();
  // 1200 frames are 20 seconds, longer than the 15-second banner retry, so a timer left running
  // would have asked again.
  Step(60 * 20);
  EXPECT_EQ(Net().BannerLoads(), loads) << "no banner is asked for again";
  EXPECT_FALSE(Net().BannerShown());
  // This interstitial was loaded during Launch, before the ads were removed.
  Sdk().ShowInterstitialAd(false, ADTrigger::Defalut);
  EXPECT_EQ(Net().NowShowing(), SimulatedAdNetwork::Showing::Interstitial)
      << "a ready interstitial still shows when asked";
}

TEST_F(Facade, RemovingAdsWhileNoBannerIsMarkedShownHidesTheNextLoadedOne) {
  Launch();
  Sdk().LoadBanner();  // outstanding, not yet shown
  // Comes between the request and the banner's arrival, so there is nothing to hide yet. The 40
  // frames let the banner arrive, and it must still end up hidden.
  Sdk().RemoveADs();
  Step(40);
  EXPECT_FALSE(Net().BannerShown());
}

// --- the banner cycle

TEST_F(Facade, ALoadedBannerShowsAndAsksForTheNextAtOnce) {
  Launch();
  Sdk().LoadBanner();
  EXPECT_EQ(Net().BannerLoads(), 1);
  // 31 frames cover the simulated load. The arrival both shows the banner and sends the next
  // request, which takes the count from 1 to 2.
  Step(31);
  EXPECT_TRUE(Net().BannerShown());
  EXPECT_TRUE(Sdk().isbannerTimering);
  EXPECT_EQ(Net().BannerLoads(), 2);
}

TEST_F(Facade, AFailingBannerIsRetriedEveryFifteenSecondsOfTheResumedTimer) {
  Launch();
  Net().SetFill(false);
  Sdk().LoadBanner();
  Step(31);  // the failure arrives: the timer resumes
  EXPECT_TRUE(Sdk().isbannerTimering);
  EXPECT_EQ(Net().BannerLoads(), 1);
  // 895 frames stay just short of the 900 that make 15 seconds; the 10 frames after the check
  // bring the total to 905, so the retry falls between the two checks.
  Step(60 * 15 - 5);
  EXPECT_EQ(Net().BannerLoads(), 1);
  Step(10);
  EXPECT_EQ(Net().BannerLoads(), 2);
  EXPECT_FALSE(Sdk().isbannerTimering) << "stopped until the next result";
  // 31 frames let the second failure arrive and resume the timer, 900 make up the 15 seconds and 5
  // are spare, which leads to the third request.
  Step(31 + 60 * 15 + 5);
  EXPECT_EQ(Net().BannerLoads(), 3);
  EXPECT_FALSE(Net().BannerShown());
}

// --- the quest and purchase logs

TEST_F(Facade, QuestsGoToTheirBridgeCallAndAnUnknownStatusLogsNothing) {
  SDKManager::LogQuest(3, economy::QuestStatus::START, economy::QuestType::MAIN, "Level", "");
  SDKManager::LogQuest(3, economy::QuestStatus::FINISH, economy::QuestType::MAIN, "Level", "");
  SDKManager::LogQuest(7, economy::QuestStatus::Failed, economy::QuestType::SUB, "MainTask", "");
  // Seven calls are made and six rows expected: this unknown status leaves no row, while the
  // unknown quest type in the next call is still logged, with an empty type text.
  SDKManager::LogQuest(7, static_cast<economy::QuestStatus>(9), economy::QuestType::SUB, "MainTask", "");
  SDKManager::LogQuest(2, economy::QuestStatus::FINISH, static_cast<economy::QuestType>(5), "GunLevel", "");
  SDKManager::LogBuy("DiamondGun12", 1, 350.5);
  SDKManager::LogEvent("Opened", "Shop");
  // nlohmann::json reads the flat braces as arrays and the doubled ones as key and value pairs, so
  // the last argument of the Opened row is an object with the key "Opened" and the value "Shop".
  EXPECT_EQ(Calls(), (std::vector<json>{json{"logQuestBegin", 3, "main", "", "Level", 0, 0},
                                        json{"logQuestCompleted", 3, "main", "", "Level", 0, 0},
                                        json{"logQuestFailed", 7, "sub", "", "MainTask", 0, 0},
                                        json{"logQuestCompleted", 2, "", "", "GunLevel", 0, 0},
                                        json{"logBuy", "DiamondGun12", 1, 350.5},
                                        json{"logByFlurry", "Opened", {{"Opened", "Shop"}}}}));
}

}  // namespace
