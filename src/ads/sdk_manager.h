#pragma once
// The ad facade: the one place the game touches advertising and analytics.
//
// EVERY REWARDED-VIDEO OFFER calls one function:
//
//   ads::SDKManager::RequestRewardVideo(ads::ADTrigger::AddEnergy, [] { /* grant it */ });
//
// It reports the request under the trigger, shows a video when one is ready and runs the
// callback on a later frame once the viewer watched it to the end: the callback is the only
// place the reward is granted. It never runs on a close, a show or a failure. With no
// video ready it asks for one and shows the "No videos this time" tip. It returns whether a
// video was asked to show (a show that fails counts as closed, with the same tip). Rewards
// run from the frame loop, at most one a frame, so a callback may open screens and change
// game state freely.
//
// The pieces (IsRewardAdReady / ShowRewardAd / LoadRewardAd) stay public for the few callers
// that need them apart. Banners start only from the remote tuning (LoadBanner); "NOADS" = 1
// in the preferences store stops banners and interstitials for good (RemoveADs).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ads/vex_points.h"
#include "core/event_data.h"
#include "core/event_subscriptions.h"
#include "economy/quest_log.h"
#include "platform/component.h"

namespace ads {

class SDKManager final : public platform::Component {
 public:
  static constexpr const char* NoAdsKey = "NOADS";
  static constexpr double BannerRefreshSeconds = 15;

  static SDKManager* Instance();

  // The rewarded-video pattern in one call (see the top of this file).
  static bool RequestRewardVideo(ADTrigger trigger, std::function<void()> onReward);

  bool IsRemovedAD() const;
  // What a completed remove-ads purchase calls: no banner or interstitial again, ever.
  void RemoveADs();
  void DestoryBanner();
  bool IsBannerReady() const { return false; }
  void LoadBanner();
  void ShowBanner(bool reset);
  bool IsInterstitialAdReady(bool isLogEvent, ADTrigger trigger);
  void LoadInterstitialAd();
  void ShowInterstitialAd(bool isReadyLogEvent, ADTrigger trigger);
  bool IsRewardAdReady(bool isLogEvent, ADTrigger trigger);
  void LoadRewardAd();
  // Replaces the reward action even when nothing can be shown.
  void ShowRewardAd(ADTrigger trigger, std::function<void()> onFished);
  // Runs the delayed ad load once more.
  void Init();

  // Analytics, usable before the facade exists.
  static void LogEvent(std::string_view eventName, std::string_view eventValue);
  static void LogByFlurry(std::string_view eventName);
  static void LogByFlurry(std::string_view eventName, const std::map<std::string, std::string, std::less<>>& dic);
  static void LogClickVex(std::string_view eventName);
  static void LogBuy(std::string_view itemName, std::int64_t itemNum, double itemTotalPrice);
  static void LogQuest(int questIndex, economy::QuestStatus questStatus, economy::QuestType questType,
                       std::string_view questName, std::string_view questID);

  // The per-frame step: one queued reward, then the banner timer.
  void RunFrame(double deltaTime);
  std::size_t QueuedRewards() const { return rewardActionQueue.size(); }

  bool isShowBanner = false;
  float bannerTime = 0;
  bool isbannerTimering = false;
  bool isActiveBanner = true;
  bool isActiveADs = true;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  platform::Routine DelayedLoad();
  void OnCompleteVideo(const core::EventData& data);

  bool owner_ = false;
  core::EventSubscriptions events_;  // on the bus while the owning facade is enabled
  std::function<void()> rewardAction;
  std::deque<std::function<void()>> rewardActionQueue;
};

}  // namespace ads
