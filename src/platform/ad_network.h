#pragma once
// The ad mediation SDK as the game's adapter sees it: the calls it makes and the events it
// subscribes to. On a phone this is the vendor's SDK; on the desktop it is the simulated
// network (simulated_ad_network.h). Events are delivered synchronously to the one listener.
#include <string>
#include <string_view>

namespace platform {

// Every event the SDK can raise; the adapter overrides the ones it routes.
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;

  virtual void OnRewardedVideoOpened() {}
  virtual void OnRewardedVideoClicked(std::string_view /*placement*/) {}
  virtual void OnRewardedVideoRewarded(std::string_view /*placement*/) {}
  virtual void OnRewardedVideoClosed() {}
  virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
  virtual void OnRewardedVideoStarted() {}
  virtual void OnRewardedVideoEnded() {}
  virtual void OnRewardedVideoShowFailed(std::string_view /*error*/) {}

  virtual void OnInterstitialReady() {}
  virtual void OnInterstitialLoadFailed(std::string_view /*error*/) {}
  virtual void OnInterstitialOpened() {}
  virtual void OnInterstitialShowSucceeded() {}
  virtual void OnInterstitialShowFailed(std::string_view /*error*/) {}
  virtual void OnInterstitialClicked() {}
  virtual void OnInterstitialClosed() {}

  virtual void OnBannerLoaded() {}
  virtual void OnBannerLoadFailed(int /*code*/, std::string_view /*description*/) {}
  virtual void OnBannerClicked() {}
  virtual void OnBannerScreenPresented() {}
  virtual void OnBannerScreenDismissed() {}
  virtual void OnBannerLeftApplication() {}
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // The SDK's global switch for client-side callbacks.
  virtual void SetClientSideCallbacks(bool on) = 0;
  virtual std::string AdvertiserId() const = 0;
  virtual void ValidateIntegration() = 0;
  // One listener at a time; null unsubscribes.
  virtual void SetListener(AdNetworkListener* listener) = 0;
  virtual void Init(std::string_view appKey) = 0;
  virtual void OnPause(bool paused) = 0;

  // A banner of the standard size at the bottom of the screen, shown by the SDK once loaded.
  virtual void LoadBanner() = 0;
  virtual void DisplayBanner() = 0;
  virtual void DestroyBanner() = 0;

  // Rewarded videos are loaded by the SDK on its own.
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  virtual bool IsInterstitialReady() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
};

}  // namespace platform

namespace platform {
class Engine;
// The engine's ad network: the simulated one on the desktop.
AdNetwork& AdNetworkOf(Engine& engine);
}  // namespace platform
