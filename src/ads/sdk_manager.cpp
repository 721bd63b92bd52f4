/*
 * Passes ad requests to CorvelAdManager and reports the steps of an ad to CorvelSDK. A reward
 * travels in stages: ShowRewardAd stores the callback, the ad's reward listener raises
 * OnCompleteVideo, the handler queues the callback and RunFrame runs it from Update. Only the
 * instance that wins the claim in Awake sets up the SDKs, listens for the event and starts the
 * first loads. The banner cycle shares its flags and timer between LoadBanner's listeners, which
 * start the timer, and RunFrame, which advances it.
 */
#include "ads/sdk_manager.h"

#include "ads/corvel_ad_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/static_instance.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "publisher/corvel_sdk.h"
#include "ui/ui_manager.h"

namespace ads {

namespace {
using Registered = core::StaticInstance<SDKManager>;
using publisher::CorvelSDK;
}  // namespace

SDKManager* SDKManager::Instance() { return Registered::Get(); }

// The request is reported here under the caller's trigger; ShowRewardAd checks readiness again
// with reporting off, so one request is not counted twice. When no video is ready, onReward is
// dropped and a reward action stored earlier stays as it was.
bool SDKManager::RequestRewardVideo(ADTrigger trigger, std::function<void()> onReward) {
  SDKManager* sdk = Instance();
  if (!sdk) {
    platform::Log::Warning("RequestRewardVideo " + std::string(TriggerName(trigger)) + ": no SDKManager; no video");
    ui::UIManager::Instance().ShowNoVideo();
    return false;
  }
  if (sdk->IsRewardAdReady(true, trigger)) {
    sdk->ShowRewardAd(trigger, std::move(onReward));
    return true;
  }
  sdk->LoadRewardAd();
  ui::UIManager::Instance().ShowNoVideo();
  return false;
}

void SDKManager::Awake() {
  owner_ = Registered::Claim(*this);
  if (!owner_) return;
  // Only added to the list here; OnEnable and OnDisable put the list on the bus and take it off. A
  // copy that lost the claim has an empty list and so never queues a reward.
  events_.Add(core::EventNames::OnCompleteVideo, this, &SDKManager::OnCompleteVideo);
  CorvelSDK::Init();
  CorvelAdManager::Init();
}

void SDKManager::Start() {
  if (!owner_) return;
  CorvelSDK::LogMainPageShow();
  LogEvent(VexPoint::EnterGame, "");
  StartRoutine(DelayedLoad(), "DelayedLoad");
}

void SDKManager::Init() { StartRoutine(DelayedLoad(), "DelayedLoad"); }

// Spreads the loads out: one frame, 0.1 s, the interstitial, another 0.1 s, then the rewarded
// video. With ads removed the interstitial and its pause are skipped, but the rewarded video still
// loads, because removal does not cover it.
platform::Routine SDKManager::DelayedLoad() {
  co_await platform::WaitFrame{};
  // Until this line the flag has its default of true; here a removal saved in an earlier run takes
  // effect.
  isActiveADs = !IsRemovedAD();
  co_await platform::WaitSeconds{0.1};
  if (isActiveADs) {
    LoadInterstitialAd();
    co_await platform::WaitSeconds{0.1};
  }
  LoadRewardAd();
}

void SDKManager::OnEnable() { events_.Subscribe(); }

void SDKManager::OnDisable() { events_.Unsubscribe(); }

void SDKManager::OnCompleteVideo(const core::EventData&) {
  // Queues a copy: rewardAction itself stays set until the next ShowRewardAd replaces it.
  if (rewardAction) rewardActionQueue.push_back(rewardAction);
}

void SDKManager::Update() { RunFrame(platform::Engine::Current().GetTime().deltaTime); }

void SDKManager::RunFrame(double deltaTime) {
  if (!rewardActionQueue.empty()) {
    // Moved out and popped before it runs, so a callback that leads to another queued reward finds
    // the queue in order. Three waiting rewards take three frames.
    std::function<void()> reward = std::move(rewardActionQueue.front());
    rewardActionQueue.pop_front();
    if (reward) reward();
  }
  if (isbannerTimering && isActiveBanner) {
    if (bannerTime >= BannerRefreshSeconds) {
      // Stopped before LoadBanner, since the load's listeners switch the timer on again and
      // clearing it afterwards could undo an early answer. At 0.5 s a frame, 30 frames bring
      // bannerTime to 15 and the 31st asks for the new banner.
      isbannerTimering = false;
      bannerTime = 0;
      LoadBanner();
    }
    bannerTime += static_cast<float>(deltaTime);
  }
}

bool SDKManager::IsRemovedAD() const { return platform::Engine::Current().GetPrefs().GetInt(NoAdsKey, 0) == 1; }

void SDKManager::RemoveADs() {
  DestoryBanner();
  isActiveBanner = false;
  isActiveADs = false;
  platform::Engine::Current().GetPrefs().SetInt(NoAdsKey, 1);
}

void SDKManager::DestoryBanner() {
  if (!isShowBanner) return;
  CorvelAdManager::HideBannerAd();
  isShowBanner = false;
}

void SDKManager::LoadBanner() {
  if (!isActiveADs || !isActiveBanner) return;
  // Both outcomes restart the timer, so a failed load is tried again by RunFrame after
  // BannerRefreshSeconds.
  CorvelAdManager::SetLoadBannerAdListener(
      [this] {
        isbannerTimering = true;
        // The mediation SDK shows a loaded banner by itself.
        if (isActiveBanner) isShowBanner = true;
        // If RemoveADs ran while the load was under way, isActiveBanner is off and this call hides
        // the banner that has just appeared.
        ShowBanner(true);
      },
      [this](std::string_view) { isbannerTimering = true; });
  CorvelAdManager::LoadBannerAd();
}

void SDKManager::ShowBanner(bool reset) {
  if (!isActiveBanner) {
    CorvelAdManager::HideBannerAd();
    isShowBanner = false;
  } else if (reset || !isShowBanner) {
    LoadBanner();
  }
}

bool SDKManager::IsInterstitialAdReady(bool isLogEvent, ADTrigger trigger) {
  const bool ready = CorvelAdManager::IsInterstitialAdReady();
  if (isLogEvent) CorvelSDK::OnInterstitialRequest(TriggerName(trigger), ready);
  return ready;
}

void SDKManager::LoadInterstitialAd() { CorvelAdManager::LoadInterstitialAd(); }

// When nothing is ready this only asks for a load and returns; the caller is not told that no ad
// was shown.
void SDKManager::ShowInterstitialAd(bool isReadyLogEvent, ADTrigger trigger) {
  if (!IsInterstitialAdReady(isReadyLogEvent, ADTrigger::Defalut)) {
    LoadInterstitialAd();
    return;
  }
  // The view points at a string literal from TriggerName, so the listeners may keep it after this
  // method has returned.
  const std::string_view name = TriggerName(trigger);
  CorvelAdManager::SetShowInterstitialAdListener([name] { CorvelSDK::OnInterstitialShow(name); },
                                                 [name] { CorvelSDK::OnInterstitialClick(name); },
                                                 [this, name] {
                                                   CorvelSDK::OnInterstitialClose(name);
                                                   // Asks for the next interstitial as soon as this one
                                                   // closes, to have it ready for a later show.
                                                   LoadInterstitialAd();
                                                 });
  CorvelSDK::OnInterstitialOpen(name);
  CorvelAdManager::ShowInterstitialAd(name);
}

bool SDKManager::IsRewardAdReady(bool isLogEvent, ADTrigger trigger) {
  const bool ready = CorvelAdManager::IsRewardAdReady();
  if (isLogEvent) CorvelSDK::OnRewardRequest(TriggerName(trigger), ready);
  return ready;
}

void SDKManager::LoadRewardAd() { CorvelAdManager::LoadRewardAd(); }

void SDKManager::ShowRewardAd(ADTrigger trigger, std::function<void()> onFished) {
  rewardAction = std::move(onFished);
  if (!IsRewardAdReady(false, ADTrigger::Defalut)) {
    LoadRewardAd();
    return;
  }
  const std::string_view name = TriggerName(trigger);
  CorvelAdManager::SetShowRewardAdListener([name] { CorvelSDK::OnRewardShow(name); },
                                           [name] { CorvelSDK::OnRewardClick(name); },
                                           [this, name] {
                                             CorvelSDK::OnRewardClose(name);
                                             LoadRewardAd();
                                           },
                                           [trigger, name] {
                                             CorvelSDK::OnRewardFinish(name);
                                             // Goes through the event bus instead of calling the
                                             // reward here, so game code runs from the frame loop
                                             // and not inside the ad's own callback. The facade
                                             // must be enabled at this moment to receive the
                                             // event.
                                             core::EventManager::Call(core::EventNames::OnCompleteVideo, trigger);
                                           });
  CorvelSDK::OnRewardOpen(name);
  CorvelAdManager::ShowRewardAd(name);
}

// Without a value the event goes to both logs. With one it goes to LogByFlurry alone, keyed by its
// own name: "BuyGun" with "3" is sent as "BuyGun" holding the pair BuyGun = 3.
void SDKManager::LogEvent(std::string_view eventName, std::string_view eventValue) {
  if (eventValue.empty()) {
    LogByFlurry(eventName);
    LogClickVex(eventName);
    return;
  }
  LogByFlurry(eventName, {{std::string(eventName), std::string(eventValue)}});
}

void SDKManager::LogByFlurry(std::string_view eventName) { CorvelSDK::LogByFlurry(eventName); }

void SDKManager::LogByFlurry(std::string_view eventName, const std::map<std::string, std::string, std::less<>>& dic) {
  CorvelSDK::LogByFlurry(eventName, dic);
}

void SDKManager::LogClickVex(std::string_view eventName) { CorvelSDK::LogClick(eventName); }

void SDKManager::LogBuy(std::string_view itemName, std::int64_t itemNum, double itemTotalPrice) {
  CorvelSDK::LogBuy(itemName, itemNum, itemTotalPrice);
}

// CorvelSDK takes the ID before the name, the reverse of this parameter list. Both are string
// views, so the compiler would not notice a swap.
void SDKManager::LogQuest(int questIndex, economy::QuestStatus questStatus, economy::QuestType questType,
                          std::string_view questName, std::string_view questID) {
  switch (questStatus) {
    case economy::QuestStatus::START: CorvelSDK::LogQuestBegin(questIndex, questType, questID, questName, 0, 0); break;
    case economy::QuestStatus::FINISH:
      CorvelSDK::LogQuestCompleted(questIndex, questType, questID, questName, 0, 0);
      break;
    case economy::QuestStatus::Failed:
      CorvelSDK::LogQuestFailed(questIndex, questType, questID, questName, 0, 0);
      break;
  }
}

}  // namespace ads
