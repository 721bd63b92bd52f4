/*
 * Puts the cached splash picture over a running scene and takes it away on a click or when the
 * countdown ends. Show only instantiates and activates the canvas; OnEnable does the setup from
 * what SplashHelper holds, so SplashHelper::ShouldShowSplash has to run first. The flag marks the
 * overlay as shown once that setup succeeds.
 */
#include "publisher/splash_canvas_controller.h"

#include "core/game_session.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "publisher/splash_helper.h"
#include "publisher/splash_manager.h"

namespace publisher {

namespace {

bool shown = false;

template <class T>
T* Part(const platform::Node& root, const char* name) {
  platform::Node* node = root.FindInDescendants(name);
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

void SplashCanvasController::Show() {
  if (shown) return;
  platform::Node* canvas = platform::Engine::Current().GetPrefabs().Instantiate(ResourcePath);
  if (!canvas) return;
  canvas->SetActive(true);
}

bool SplashCanvasController::ShownThisRun() { return shown; }

void SplashCanvasController::OnEnable() {
  const platform::Node& root = GetNode();
  splashImage = Part<platform::widgets::RawImage>(root, SplashManager::SplashImageNode);
  buttonImage = Part<platform::widgets::RawImage>(root, SplashManager::ButtonImageNode);
  timer = Part<platform::widgets::Text>(root, TimerNode);
  const splash::Pictures& pictures = SplashHelper::Pictures();
  // A failed load returns before the flag is set and the show is counted, so a later Show in the
  // same run may try again.
  if (!splashImage || !splash::LoadPicture(pictures.splash, *splashImage, false)) {
    platform::Log::Warning("SplashCanvasController: no cached splash picture; the overlay hides");
    return Hide();
  }
  splash::OnClick(splashImage->GetNode(), [this] {
    SplashHelper::OnClick();
    Hide();
  });
  if (buttonImage) splash::LoadButtonPicture(pictures.button, *buttonImage);
  stayTime_ = SplashHelper::StayTime();
  StartRoutine(splash::Countdown(stayTime_, timer, [this] { platform::Node::Destroy(&GetNode()); }), "Countdown");
  SplashHelper::Show();
  // The reset hook is registered only when the flag was still false, so enabling the overlay again
  // adds no second hook.
  if (!std::exchange(shown, true)) core::GameSession::AtReset([] { shown = false; });
}

void SplashCanvasController::Hide() { GetNode().SetActive(false); }

}  // namespace publisher
