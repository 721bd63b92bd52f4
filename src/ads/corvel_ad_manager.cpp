/*
 * Gives the game static calls for rewarded, interstitial and banner ads. Listener setters store
 * callbacks in three static sets, requests go to the AdMediationSDK instance, and that object's
 * event handlers run whatever the sets hold when an event arrives, so listeners belong in place
 * before the request. Until Init has created the instance, requests do nothing and the readiness
 * checks answer false.
 */
#include "ads/corvel_ad_manager.h"

#include "ads/ad_mediation_sdk.h"
#include "core/game_session.h"
#include "platform/engine.h"
#include "platform/node.h"

namespace ads {

ADAction CorvelAdManager::adVideo;
ADAction CorvelAdManager::adInterstitial;
ADAction CorvelAdManager::adBanner;

void CorvelAdManager::Init() {
  // A repeated call stops here, so neither a second node nor a second reset hook is added while an
  // instance lives.
  if (AdMediationSDK::Instance()) return;
  platform::Node* node = platform::Node::Create("AdMediationSDK");
  // The node must survive scene changes, because it carries the network's listener.
  platform::Engine::Current().GetScenes().DontDestroyOnLoad(*node);
  node->AddComponent<AdMediationSDK>();
  // The sets hold callbacks bound to this launch's facade; a fresh game starts empty.
  core::GameSession::AtReset([] { adVideo = adInterstitial = adBanner = ADAction{}; });
}

bool CorvelAdManager::IsRewardAdReady() {
  AdMediationSDK* sdk = AdMediationSDK::Instance();
  return sdk && sdk->IsReadyVideo();
}

bool CorvelAdManager::IsInterstitialAdReady() {
  AdMediationSDK* sdk = AdMediationSDK::Instance();
  return sdk && sdk->IsReadyInterstitial();
}

// Replaces all four slots at once; an empty function leaves its slot silent. The parameters share
// one type, so a swapped order compiles: close comes before reward.
void CorvelAdManager::SetShowRewardAdListener(std::function<void()> onAdShowed, std::function<void()> onAdClicked,
                                              std::function<void()> onAdClosed, std::function<void()> onAdReward) {
  adVideo.onShow = std::move(onAdShowed);
  adVideo.onClick = std::move(onAdClicked);
  adVideo.onClose = std::move(onAdClosed);
  adVideo.onReward = std::move(onAdReward);
}

// The load-failure slot of this set is left as it was.
void CorvelAdManager::SetShowInterstitialAdListener(std::function<void()> onAdShowed, std::function<void()> onAdClicked,
                                                    std::function<void()> onAdClosed) {
  adInterstitial.onShow = std::move(onAdShowed);
  adInterstitial.onClick = std::move(onAdClicked);
  adInterstitial.onClose = std::move(onAdClosed);
}

void CorvelAdManager::SetLoadBannerAdListener(std::function<void()> onSuccess,
                                              std::function<void(std::string_view reason)> onFail) {
  adBanner.onLoad = std::move(onSuccess);
  adBanner.onLoadFail = std::move(onFail);
}

// The argument is ignored: the same video is asked for whatever text is passed.
void CorvelAdManager::ShowRewardAd(std::string_view) {
  if (AdMediationSDK* sdk = AdMediationSDK::Instance()) sdk->ShowVideo();
}

void CorvelAdManager::LoadInterstitialAd() {
  if (AdMediationSDK* sdk = AdMediationSDK::Instance()) sdk->LoadInterstitial();
}

void CorvelAdManager::ShowInterstitialAd(std::string_view) {
  if (AdMediationSDK* sdk = AdMediationSDK::Instance()) sdk->ShowInterstitial();
}

void CorvelAdManager::LoadBannerAd() {
  if (AdMediationSDK* sdk = AdMediationSDK::Instance()) sdk->LoadBanner();
}

// Neither position nor text reaches the network.
void CorvelAdManager::ShowBannerAd(BannerAdPosition, std::string_view) {
  if (AdMediationSDK* sdk = AdMediationSDK::Instance()) sdk->ShowBanner();
}

// Hiding destroys the banner; it is not kept for a later show.
void CorvelAdManager::HideBannerAd() {
  if (AdMediationSDK* sdk = AdMediationSDK::Instance()) sdk->DestroyBanner();
}

}  // namespace ads
