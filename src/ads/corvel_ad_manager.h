#pragma once
// The static ad manager the facade calls: it creates the mediation adapter, forwards load,
// show and readiness requests to it and keeps one listener set per ad format. Trigger texts
// stop here: the adapter never learns which place asked. Every setter replaces the slots it
// names (one listener per slot, the latest caller wins).
#include <functional>
#include <string_view>

#include "ads/ad_action.h"

namespace ads {

class CorvelAdManager {
 public:
  enum class BannerAdPosition { TOP = 0, BOTTOM = 1 };

  static ADAction adVideo;
  static ADAction adInterstitial;
  static ADAction adBanner;

  // Creates the adapter on a kept-alive node when none lives.
  static void Init();

  static bool IsRewardAdReady();
  static bool IsInterstitialAdReady();
  static bool IsBannerAdRready() { return false; }

  static void SetShowRewardAdListener(std::function<void()> onAdShowed, std::function<void()> onAdClicked,
                                      std::function<void()> onAdClosed, std::function<void()> onAdReward);
  static void SetShowInterstitialAdListener(std::function<void()> onAdShowed, std::function<void()> onAdClicked,
                                            std::function<void()> onAdClosed);
  static void SetLoadBannerAdListener(std::function<void()> onSuccess,
                                      std::function<void(std::string_view reason)> onFail);

  // The mediation SDK loads rewarded videos by itself.
  static void LoadRewardAd() {}
  static void ShowRewardAd(std::string_view trigger);
  static void LoadInterstitialAd();
  static void ShowInterstitialAd(std::string_view tirgger);
  static void LoadBannerAd();
  static void ShowBannerAd(BannerAdPosition bannerAdPosition, std::string_view trigger);
  static void HideBannerAd();
  static void checkSDKInit() {}
  static void Destroy() {}
};

}  // namespace ads
