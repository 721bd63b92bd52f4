#pragma once
// The desktop ad network: rewarded videos, interstitials and a bottom banner with the
// semantics of a mediation SDK. Loads complete after a short delay of real time when fill is
// on and fail when it is off; rewarded videos load by themselves after Init and after each
// show. Events reach the listener at the end of a frame or at once from a call made between
// frames (the driver, the window's overlay); inside the game's own call only the events of
// the show itself (opened, or show failed).
//
// A showing ad stays until it is answered: Finish (watched to the end: reward, then close),
// Close (closed early: no reward) or Click. With auto on, every show is answered at the end
// of the frame by itself. With a countdown (the window), a rewarded video reports its
// reward once the countdown ran out, and the viewer closes it.
#include <cstdint>
#include <string>

#include "platform/ad_network.h"
#include "platform/engine.h"

namespace platform {

class SimulatedAdNetwork final : public EngineService, public AdNetwork {
 public:
  enum class Showing { None, Reward, Interstitial };
  static constexpr double LoadDelaySeconds = 0.5;
  static constexpr const char* Placement = "DefaultRewardedVideo";

  explicit SimulatedAdNetwork(Engine& engine) : engine_(engine) {}

  // --- AdNetwork
  void SetClientSideCallbacks(bool on) override { clientSideCallbacks_ = on; }
  std::string AdvertiserId() const override { return "00000000-0000-0000-0000-000000000000"; }
  void ValidateIntegration() override;
  void SetListener(AdNetworkListener* listener) override { listener_ = listener; }
  void Init(std::string_view appKey) override;
  void OnPause(bool paused) override { paused_ = paused; }
  void LoadBanner() override;
  void DisplayBanner() override;
  void DestroyBanner() override;
  bool IsRewardedVideoAvailable() const override { return rewardReady_; }
  void ShowRewardedVideo() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void LoadInterstitial() override;
  void ShowInterstitial() override;

  // --- the viewer's side (driver commands, the window's overlay, tests)
  // Fill on: pending loads succeed at once and a rewarded video is ready. Off: none is.
  void SetFill(bool on);
  bool Fill() const { return fill_; }
  void SetAuto(bool on) { auto_ = on; }
  bool Auto() const { return auto_; }
  // Seconds a rewarded video runs before it pays (the window); 0 = until answered.
  void SetCountdown(double seconds) { countdown_ = seconds; }
  // The next show fails with an error event instead of showing.
  void FailNextShow() { failNextShow_ = true; }

  // False when nothing is showing.
  bool Finish();
  bool Close();
  bool Click();

  Showing NowShowing() const { return showing_; }
  // Seconds left of the countdown of the showing video (0 when watched or not counting).
  double SecondsLeft() const;
  bool RewardReported() const { return rewardReported_; }
  bool BannerShown() const { return bannerShown_; }
  bool Initialized() const { return initialized_; }
  const std::string& AppKey() const { return appKey_; }
  bool Paused() const { return paused_; }
  bool ClientSideCallbacks() const { return clientSideCallbacks_; }
  // Requests that reached the network, for tests of the callers' guards.
  int InterstitialLoads() const { return interstitialLoads_; }
  int BannerLoads() const { return bannerLoads_; }

  void EndOfFrame() override;

 private:
  static constexpr double Never = -1;
  double Now() const { return engine_.GetTime().unscaledTime; }
  void ReportReward();
  void CompleteLoads(double now);
  void EndShow();

  Engine& engine_;
  AdNetworkListener* listener_ = nullptr;
  std::string appKey_;
  bool initialized_ = false;
  bool clientSideCallbacks_ = false;
  bool paused_ = false;
  bool fill_ = true;
  bool auto_ = false;
  bool failNextShow_ = false;
  double countdown_ = 0;

  bool rewardReady_ = false;
  double rewardLoadAt_ = Never;
  bool interstitialReady_ = false;
  double interstitialLoadAt_ = Never;
  bool bannerShown_ = false;
  double bannerLoadAt_ = Never;

  Showing showing_ = Showing::None;
  double showStartedAt_ = 0;
  bool rewardReported_ = false;
  bool answerAtEndOfFrame_ = false;

  int interstitialLoads_ = 0;
  int bannerLoads_ = 0;
};

}  // namespace platform
