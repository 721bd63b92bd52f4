#pragma once
// The adapter that owns the connection to the ad mediation SDK: it initialises the SDK on
// its first frame, performs the SDK calls and routes each SDK event into the ad manager's
// listener set of its format. One lives per run; a later copy destroys itself.
#include <string>

#include "platform/ad_network.h"
#include "platform/component.h"

namespace ads {

class AdMediationSDK final : public platform::Component, public platform::AdNetworkListener {
 public:
  static AdMediationSDK* Instance();
  // The application key given to the SDK: the build setting "adAppKey".
  static inline std::string appKey;

  void LoadBanner();
  void ShowBanner();
  void DestroyBanner();
  bool IsReadyVideo() const;
  void ShowVideo();
  bool IsReadyInterstitial() const;
  void ShowInterstitial();
  void LoadInterstitial();

  bool IsLoadingInter() const { return isLoadingInter; }

  // --- SDK events
  void OnRewardedVideoOpened() override;
  void OnRewardedVideoClicked(std::string_view placement) override;
  void OnRewardedVideoRewarded(std::string_view placement) override;
  void OnRewardedVideoClosed() override;
  void OnRewardedVideoShowFailed(std::string_view error) override;
  void OnInterstitialReady() override;
  void OnInterstitialLoadFailed(std::string_view error) override;
  void OnInterstitialOpened() override;
  void OnInterstitialShowSucceeded() override;
  void OnInterstitialShowFailed(std::string_view error) override;
  void OnInterstitialClicked() override;
  void OnInterstitialClosed() override;
  void OnBannerLoaded() override;
  void OnBannerLoadFailed(int code, std::string_view description) override;
  void OnBannerClicked() override;
  void OnBannerScreenPresented() override;
  void OnBannerScreenDismissed() override;
  void OnBannerLeftApplication() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  platform::AdNetwork& Network() const;

  bool isLoadingInter = false;
  bool owner_ = false;
};

}  // namespace ads
