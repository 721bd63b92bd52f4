/*
 * Drives the launch splash from decision to hand-over. Awake finds the layout's nodes, queues
 * downloads, and either loads the main scene directly or prepares the picture and sets showing_.
 * Start works only with showing_ set: it loads the main scene in the background with activation
 * held back and starts the countdown. Skip, click-through and the countdown's end meet in
 * LetMainSceneIn, which releases that scene.
 */
#include "publisher/splash_manager.h"

#include "core/game_session.h"
#include "platform/build_settings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/object.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "publisher/cloud_helper.h"

namespace publisher {

namespace {

template <class T>
T* Part(const platform::Node& root, const char* name) {
  platform::Node* node = root.FindInDescendants(name);
  T* found = node ? node->GetComponent<T>() : nullptr;
  if (!found) platform::Log::Error(std::string("SplashManager: the launch scene lacks the node ") + name);
  return found;
}

platform::Handle<SplashManager> current;
bool labelForgetsAtReset = false;

}  // namespace

SplashManager* SplashManager::Current() { return current.Get(); }

std::string SplashManager::CountdownShown() const { return countdownText ? countdownText->text : ""; }
std::string SplashManager::SponsoredShown() const { return sponsoredText ? sponsoredText->text : ""; }
bool SplashManager::ButtonShown() const { return buttonImage && buttonImage->GetNode().ActiveInHierarchy(); }

void SplashManager::OnDestroy() {
  // Clears the handle only if it still points here, so a splash created since then stays current.
  if (current.Get() == this) current = {};
}

void SplashManager::Awake() {
  current = platform::Handle<SplashManager>(this);
  // A relaunch in the same process starts with no label, as a new process would.
  if (!std::exchange(labelForgetsAtReset, true))
    core::GameSession::AtReset([] {
      Label.clear();
      labelForgetsAtReset = false;
    });
  platform::Engine& engine = platform::Engine::Current();
  const platform::Node& root = GetNode();
  splashImage = Part<platform::widgets::RawImage>(root, SplashImageNode);
  buttonImage = Part<platform::widgets::RawImage>(root, ButtonImageNode);
  countdownText = Part<platform::widgets::Text>(root, CountdownTextNode);
  sponsoredText = Part<platform::widgets::Text>(root, SponsoredTextNode);

  const splash::Pictures pictures = splash::ReadPictures(engine.Service<platform::widgets::Screen>().Width());
  _splashName = pictures.splash.path;
  _buttonName = pictures.button.path;
  // The download may finish after this component is gone, so the callback holds a handle and
  // checks it instead of capturing this. Label is static and can be passed by reference.
  platform::Handle<SplashManager> self(this);
  _splashImageIsDownloading = splash::QueueDownloads(pictures, Label, [self] {
    if (self) self.Get()->_splashImageIsDownloading = false;
  });

  const SplashCloud cloud = splash::ReadCloud();
  // Downloads were queued above, so a launch without a splash can still fetch the picture for a
  // later one. Leaving here keeps showing_ false, which makes Start do nothing.
  if (splash::CheckEligible(cloud, true) != SplashVerdict::Eligible) return LoadMainScene();
  _stayTime = cloud.stayTime;
  Label = CloudHelper::GetString(splash::KeyLabel, "");
  // Logged before the picture is tested, so this step also covers eligible launches that then go
  // straight to the main scene.
  splash::LogStep("gc_30001", Label);
  if (_splashImageIsDownloading || !splashImage || !splash::LoadPicture(pictures.splash, *splashImage, false))
    return LoadMainScene();

  splash::OnClick(splashImage->GetNode(), [this] { OnSplashClick(); });
  if (buttonImage) splash::LoadButtonPicture(pictures.button, *buttonImage);
  showing_ = true;
}

void SplashManager::Start() {
  if (!showing_) return;
  platform::Engine& engine = platform::Engine::Current();
  if (sponsoredText)
    sponsoredText->text = engine.Service<platform::BuildSettings>().Text("productName", "Muzzle Run") + SponsoredSuffix;
  splash::LogStep("gc_30002", Label);
  _async = engine.GetScenes().LoadSceneAsync(engine.GetScenes().SceneName(MainSceneIndex));
  // Held back so that the scene loads behind the splash without replacing it.
  if (_async) _async->allowSceneActivation = false;
  if (platform::Node* skip = countdownText ? countdownText->GetNode().Parent() : nullptr)
    splash::OnClick(*skip, [this] { OnSkip(); });
  // Countdown takes _stayTime by reference and lowers it, so StayTime() reports the seconds left,
  // not the configured number.
  StartRoutine(splash::Countdown(_stayTime, countdownText, [this] { LetMainSceneIn(); }), "Countdown");
  splash::CountShow();
}

void SplashManager::LoadMainScene() {
  platform::SceneManager& scenes = platform::Engine::Current().GetScenes();
  scenes.LoadScene(scenes.SceneName(MainSceneIndex));
}

void SplashManager::OnSplashClick() {
  // ClickThrough returns false when no link is configured; the splash then stays up and the
  // countdown goes on.
  if (splash::ClickThrough(Label)) LetMainSceneIn();
}

void SplashManager::OnSkip() {
  splash::LogStep("gc_30004", Label);
  LetMainSceneIn();
}

void SplashManager::LetMainSceneIn() {
  if (_async) _async->allowSceneActivation = true;
}

}  // namespace publisher
