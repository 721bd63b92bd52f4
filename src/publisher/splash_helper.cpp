/*
 * Keeps the overlay's pictures, label and stay time in one static object that ShouldShowSplash
 * fills and the display and click steps read, and empties it in place at a session reset.
 */
#include "publisher/splash_helper.h"

#include "core/game_session.h"
#include "platform/engine.h"
#include "platform/ui/screen.h"
#include "publisher/cloud_helper.h"

namespace publisher {

SplashHelper::Static& SplashHelper::State() {
  static Static state;
  return state;
}

bool SplashHelper::ShouldShowSplash() {
  Static& s = State();
  if (!std::exchange(s.forgetsAtReset, true)) core::GameSession::AtReset([] { State() = {}; });
  s.pictures = splash::ReadPictures(platform::Engine::Current().Service<platform::widgets::Screen>().Width());
  // Queued before the eligibility check, so a call that may not show the splash can still fetch
  // the picture for a later one. The label goes by reference and is read when the download
  // completes.
  if (splash::QueueDownloads(s.pictures, s.label, [] { State().splashImageIsDownloading = false; }))
    s.splashImageIsDownloading = true;
  const SplashCloud cloud = splash::ReadCloud();
  if (splash::CheckEligible(cloud, false) != SplashVerdict::Eligible) return false;
  s.stayTime = cloud.stayTime;
  s.label = CloudHelper::GetString(splash::KeyLabel, "");
  splash::LogStep("gc_30001", s.label);
  return !s.splashImageIsDownloading && s.pictures.splash.cached;
}

void SplashHelper::Show() { splash::CountShow(); }

void SplashHelper::OnClick() { splash::ClickThrough(State().label); }

}  // namespace publisher
