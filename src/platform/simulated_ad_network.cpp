/*
 * Plays the part of an ad SDK by keeping due times, readiness flags and at most one open show, and
 * by telling the listener, if there is one, what happened. Asking for a load only sets its due
 * time; CompleteLoads, run at the end of each frame and when fill is turned on, settles those that
 * are due by the fill_ flag. A show ends by Finish, which grants a reward still owed, or by Close,
 * which does not; both go through EndShow.
 */
#include "platform/simulated_ad_network.h"

#include <algorithm>

#include "platform/log.h"

namespace platform {

namespace {
constexpr int NoFillCode = 509;
constexpr const char* NoFill = "No Fill";
constexpr const char* NothingToShow = "No ads to show";
}  // namespace

void SimulatedAdNetwork::ValidateIntegration() {
  Log::Info("ad network: integration of the simulated network is valid");
}

void SimulatedAdNetwork::Init(std::string_view appKey) {
  appKey_ = std::string(appKey);
  initialized_ = true;
  // Rewarded videos have no load call of their own: the first is scheduled here, later ones when a
  // show closes.
  rewardLoadAt_ = Now() + LoadDelaySeconds;
}

void SimulatedAdNetwork::LoadBanner() {
  ++bannerLoads_;
  bannerLoadAt_ = Now() + LoadDelaySeconds;
}

void SimulatedAdNetwork::DisplayBanner() { bannerShown_ = true; }

void SimulatedAdNetwork::DestroyBanner() {
  bannerShown_ = false;
  // Cancels a load still under way, which would otherwise show the banner again on completing.
  bannerLoadAt_ = Never;
}

void SimulatedAdNetwork::ShowRewardedVideo() {
  // The forced failure is tested last, so it is used up only by a show that would otherwise have
  // opened. The video stays ready for the next try.
  if (showing_ != Showing::None || !rewardReady_ || std::exchange(failNextShow_, false)) {
    if (listener_) listener_->OnRewardedVideoShowFailed(NothingToShow);
    return;
  }
  rewardReady_ = false;
  showing_ = Showing::Reward;
  showStartedAt_ = Now();
  rewardReported_ = false;
  answerAtEndOfFrame_ = auto_;
  if (listener_) {
    listener_->OnRewardedVideoAvailabilityChanged(false);
    listener_->OnRewardedVideoOpened();
    listener_->OnRewardedVideoStarted();
  }
}

void SimulatedAdNetwork::LoadInterstitial() {
  ++interstitialLoads_;
  interstitialLoadAt_ = Now() + LoadDelaySeconds;
}

void SimulatedAdNetwork::ShowInterstitial() {
  if (showing_ != Showing::None || !interstitialReady_ || std::exchange(failNextShow_, false)) {
    if (listener_) listener_->OnInterstitialShowFailed(NothingToShow);
    return;
  }
  interstitialReady_ = false;
  showing_ = Showing::Interstitial;
  showStartedAt_ = Now();
  rewardReported_ = false;
  answerAtEndOfFrame_ = auto_;
  if (listener_) {
    listener_->OnInterstitialOpened();
    listener_->OnInterstitialShowSucceeded();
  }
}

void SimulatedAdNetwork::SetFill(bool on) {
  fill_ = on;
  if (!on) {
    if (rewardReady_ && listener_) listener_->OnRewardedVideoAvailabilityChanged(false);
    rewardReady_ = false;
    return;
  }
  // Loads waiting for their delay complete now, so a tester who turns fill on can use it.
  if (initialized_ && showing_ != Showing::Reward && !rewardReady_) rewardLoadAt_ = Now();
  // Only loads already asked for are hurried; one at Never stays unasked.
  if (interstitialLoadAt_ != Never) interstitialLoadAt_ = Now();
  if (bannerLoadAt_ != Never) bannerLoadAt_ = Now();
  CompleteLoads(Now());
}

double SimulatedAdNetwork::SecondsLeft() const {
  if (showing_ != Showing::Reward || countdown_ <= 0 || rewardReported_) return 0;
  // With a countdown of 5 begun at 10, the answer at 12 is 3. It is 0 once the reward is reported,
  // though the video may still be open.
  return std::max(0.0, countdown_ - (Now() - showStartedAt_));
}

bool SimulatedAdNetwork::Finish() {
  if (showing_ == Showing::None) return false;
  if (showing_ == Showing::Reward && !rewardReported_) ReportReward();
  EndShow();
  return true;
}

bool SimulatedAdNetwork::Close() {
  if (showing_ == Showing::None) return false;
  EndShow();
  return true;
}

bool SimulatedAdNetwork::Click() {
  if (showing_ == Showing::None) return false;
  if (!listener_) return true;
  if (showing_ == Showing::Reward)
    listener_->OnRewardedVideoClicked(Placement);
  else
    listener_->OnInterstitialClicked();
  return true;
}

void SimulatedAdNetwork::ReportReward() {
  // Set before the listener is told, so a Finish called from inside these callbacks cannot grant
  // the reward twice.
  rewardReported_ = true;
  if (listener_) {
    listener_->OnRewardedVideoEnded();
    listener_->OnRewardedVideoRewarded(Placement);
  }
}

void SimulatedAdNetwork::EndShow() {
  // The show is cleared before the listener hears of it, so its close callback may open the next
  // one. An interstitial is not loaded again here; that takes another LoadInterstitial.
  const Showing ended = std::exchange(showing_, Showing::None);
  answerAtEndOfFrame_ = false;
  if (ended == Showing::Reward) {
    rewardLoadAt_ = Now() + LoadDelaySeconds;  // the SDK loads the next video by itself
    if (listener_) listener_->OnRewardedVideoClosed();
  } else if (listener_) {
    listener_->OnInterstitialClosed();
  }
}

void SimulatedAdNetwork::EndOfFrame() {
  const double now = Now();
  // Finish leaves no show open, so the countdown below does not report the same reward again. A
  // countdown that runs out reports the reward but leaves the video open until Finish or Close.
  if (answerAtEndOfFrame_) Finish();
  if (showing_ == Showing::Reward && countdown_ > 0 && !rewardReported_ && now - showStartedAt_ >= countdown_)
    ReportReward();
  CompleteLoads(now);
}

void SimulatedAdNetwork::CompleteLoads(double now) {
  if (rewardLoadAt_ != Never && now >= rewardLoadAt_) {
    if (fill_) {
      rewardLoadAt_ = Never;
      rewardReady_ = true;
      if (listener_) listener_->OnRewardedVideoAvailabilityChanged(true);
    } else {
      rewardLoadAt_ = now + LoadDelaySeconds;  // keeps trying, as the SDK does
    }
  }
  if (interstitialLoadAt_ != Never && now >= interstitialLoadAt_) {
    // Cleared before the callbacks, so a listener that asks for another load from inside them
    // keeps its new due time. Without fill the load fails once and is not retried, unlike the
    // rewarded video above.
    interstitialLoadAt_ = Never;
    interstitialReady_ = fill_;
    if (listener_) {
      if (fill_)
        listener_->OnInterstitialReady();
      else
        listener_->OnInterstitialLoadFailed(NoFill);
    }
  }
  if (bannerLoadAt_ != Never && now >= bannerLoadAt_) {
    bannerLoadAt_ = Never;
    if (fill_) bannerShown_ = true;  // a loaded banner shows by itself
    if (listener_) {
      if (fill_)
        listener_->OnBannerLoaded();
      else
        listener_->OnBannerLoadFailed(NoFillCode, NoFill);
    }
  }
}

}  // namespace platform

namespace platform {
// Hands out the simulated network through the general interface, so callers need not name its
// class.
AdNetwork& AdNetworkOf(Engine& engine) { return engine.Service<SimulatedAdNetwork>(); }
}  // namespace platform
