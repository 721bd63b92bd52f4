/*
 * Joins the ad network to the callback sets of CorvelAdManager. Requests go out through Network(),
 * and the network's events come back to the overrides, which log most of them and run the matching
 * callback where there is one. Awake claims the single instance slot, and only the claimant
 * initialises the network in Start and detaches from it in OnDestroy. The flag isLoadingInter
 * spans both directions: a load request sets it and the interstitial events clear it, which keeps
 * a second request from going out meanwhile.
 */
#include "ads/ad_mediation_sdk.h"

#include "ads/corvel_ad_manager.h"
#include "core/static_instance.h"
#include "platform/build_settings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "ui/ui_manager.h"

namespace ads {

namespace {
using Registered = core::StaticInstance<AdMediationSDK>;
using platform::Log;
}  // namespace

AdMediationSDK* AdMediationSDK::Instance() { return Registered::Get(); }

// Looked up on each call and not kept, so no reference outlives its engine. It needs a current
// engine, which OnDestroy checks for first.
platform::AdNetwork& AdMediationSDK::Network() const { return platform::AdNetworkOf(platform::Engine::Current()); }

// The result is kept because Start and OnDestroy must do nothing in a copy that did not get the
// slot.
void AdMediationSDK::Awake() { owner_ = Registered::Claim(*this); }

void AdMediationSDK::Start() {
  if (!owner_) return;
  platform::AdNetwork& sdk = Network();
  Log::Info("AdMediationSDK: start");
  sdk.SetClientSideCallbacks(true);
  Log::Info("AdMediationSDK: advertiser id " + sdk.AdvertiserId());
  sdk.ValidateIntegration();
  Log::Info("AdMediationSDK: engine muzzle-platform 1");
  // The listener is set before Init, so events raised during initialisation already reach this
  // object.
  sdk.SetListener(this);
  appKey = platform::Engine::Current().Service<platform::BuildSettings>().Text("adAppKey");
  // A missing key is only logged; Init still runs with the empty text.
  if (appKey.empty()) Log::Warning("AdMediationSDK: no adAppKey in resources/settings.json");
  sdk.Init(appKey);
}

void AdMediationSDK::OnDestroy() {
  // The network holds a plain pointer to this object, so it is cleared before the object goes. A
  // copy without the slot must not do this, or it would cut off the live instance. At shutdown the
  // engine may already be gone.
  if (owner_ && platform::Engine::HasCurrent()) Network().SetListener(nullptr);
}

void AdMediationSDK::OnApplicationPause(bool paused) {
  Log::Info(std::string("AdMediationSDK: pause ") + (paused ? "true" : "false"));
  Network().OnPause(paused);
}

void AdMediationSDK::LoadBanner() { Network().LoadBanner(); }
void AdMediationSDK::ShowBanner() { Network().DisplayBanner(); }
void AdMediationSDK::DestroyBanner() { Network().DestroyBanner(); }
bool AdMediationSDK::IsReadyVideo() const { return Network().IsRewardedVideoAvailable(); }

// With no video ready this returns silently and runs no callback, so a caller that waits for a
// close should ask IsReadyVideo first.
void AdMediationSDK::ShowVideo() {
  if (IsReadyVideo()) Network().ShowRewardedVideo();
}

bool AdMediationSDK::IsReadyInterstitial() const { return Network().IsInterstitialReady(); }

void AdMediationSDK::ShowInterstitial() {
  if (IsReadyInterstitial()) Network().ShowInterstitial();
}

void AdMediationSDK::LoadInterstitial() {
  if (isLoadingInter || IsReadyInterstitial()) return;
  // Set before the call: if the network answered from inside LoadInterstitial, setting it
  // afterwards would overwrite the handler's false and block later loads.
  isLoadingInter = true;
  Network().LoadInterstitial();
}

void AdMediationSDK::OnRewardedVideoOpened() { CorvelAdManager::adVideo.FuncOnShow(); }
void AdMediationSDK::OnRewardedVideoClicked(std::string_view) { CorvelAdManager::adVideo.FuncOnClick(); }
// Reward and close are separate events with separate callbacks; closing alone pays nothing.
void AdMediationSDK::OnRewardedVideoRewarded(std::string_view) { CorvelAdManager::adVideo.FuncOnReward(); }
void AdMediationSDK::OnRewardedVideoClosed() { CorvelAdManager::adVideo.FuncOnClose(); }

void AdMediationSDK::OnRewardedVideoShowFailed(std::string_view error) {
  // The SDK sends no close after a failed show: without one the player's tap would do
  // nothing and the next load would never be asked for. Count it as closed, unpaid.
  Log::Warning("AdMediationSDK: rewarded video show failed: " + std::string(error));
  // The close callback finishes before the notice is shown, so the notice comes after any screen
  // change it makes.
  CorvelAdManager::adVideo.FuncOnClose();
  ui::UIManager::Instance().ShowNoVideo();
}

void AdMediationSDK::OnInterstitialReady() {
  isLoadingInter = false;
  Log::Info("InterstitialAdReadyEvent");
}

void AdMediationSDK::OnInterstitialLoadFailed(std::string_view error) {
  // Cleared before the callback runs, so a callback that asks for another load is not turned away
  // by LoadInterstitial. The close handler relies on the same order.
  isLoadingInter = false;
  Log::Info("InterstitialAdLoadFailedEvent = " + std::string(error));
  CorvelAdManager::adInterstitial.FuncOnLoadFail(error);
}

void AdMediationSDK::OnInterstitialOpened() {
  isLoadingInter = false;
  Log::Info("InterstitialAdOpenedEvent");
}

void AdMediationSDK::OnInterstitialShowSucceeded() {
  isLoadingInter = false;
  Log::Info("InterstitialAdShowSucceededEvent");
  // The show callback hangs on this event alone; OnInterstitialOpened just logs, so receiving both
  // events for one ad does not run it twice.
  CorvelAdManager::adInterstitial.FuncOnShow();
}

void AdMediationSDK::OnInterstitialShowFailed(std::string_view) {
  isLoadingInter = false;
  Log::Info("InterstitialAdShowFailedEvent");
}

void AdMediationSDK::OnInterstitialClicked() {
  isLoadingInter = false;
  Log::Info("InterstitialAdClickedEvent");
  CorvelAdManager::adInterstitial.FuncOnClick();
}

void AdMediationSDK::OnInterstitialClosed() {
  isLoadingInter = false;
  Log::Info("InterstitialAdClosedEvent");
  CorvelAdManager::adInterstitial.FuncOnClose();
}

void AdMediationSDK::OnBannerLoaded() {
  Log::Info("BannerAdLoadedEvent");
  CorvelAdManager::adBanner.FuncOnLoad();
}

void AdMediationSDK::OnBannerLoadFailed(int code, std::string_view description) {
  // Code 7 with "no fill" becomes "code 7, no fill". The callback gets a view of this local
  // string, so it must copy the text to keep it past the call.
  const std::string error = "code " + std::to_string(code) + ", " + std::string(description);
  Log::Info("BannerAdLoadFailedEvent " + error);
  CorvelAdManager::adBanner.FuncOnLoadFail(error);
}

void AdMediationSDK::OnBannerClicked() {
  Log::Info("BannerAdClickedEvent");
  CorvelAdManager::adBanner.FuncOnClick();
}

void AdMediationSDK::OnBannerScreenPresented() { Log::Info("BannerAdScreenPresentedEvent"); }
void AdMediationSDK::OnBannerScreenDismissed() { Log::Info("BannerAdScreenDismissedEvent"); }
void AdMediationSDK::OnBannerLeftApplication() { Log::Info("BannerAdLeftApplicationEvent"); }

}  // namespace ads
