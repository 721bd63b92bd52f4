/*
 * Brings the game up and drives its one-second tick. Awake claims the single instance and keeps
 * the shared nodes across scene loads, Start launches the StartUp routine, and that hands over to
 * RunUpdate. Pause and quit are passed on to GameManager.
 */
#include "app/game_app.h"

#include "ads/sdk_manager.h"
#include "core/static_instance.h"
#include "economy/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "ui/ui_manager.h"

namespace app {

namespace {
using Registered = core::StaticInstance<GameApp>;
constexpr const char* RunUpdateName = "RunUpdate";

void KeepAlive(const platform::Handle<platform::Node>& node) {
  if (node) platform::Engine::Current().GetScenes().DontDestroyOnLoad(*node);
}
void DestroyIfThere(const platform::Handle<platform::Node>& node) {
  if (node) platform::Node::Destroy(node.Get());
}
}  // namespace

GameApp::GameApp(SceneParts parts)
    : uiCamera(parts.uiCamera), uiRoot(parts.uiRoot), eventSystem(parts.eventSystem), startLogo(parts.startLogo) {}

GameApp* GameApp::Instance() { return Registered::Get(); }

void GameApp::Awake() {
  // A second GameApp loses the claim, drops its own camera and logo, and leaves the registered UI
  // root alone.
  if (!Registered::Claim(*this)) {
    DestroyIfThere(uiCamera);
    DestroyIfThere(startLogo);
    return;
  }
  KeepAlive(uiCamera);
  KeepAlive(uiRoot);
  KeepAlive(eventSystem);
  ui::UIManager::Instance().SetUIRoot(uiRoot.Get());
}

void GameApp::Start() { StartRoutine(StartUp(), "StartUp"); }

platform::Routine GameApp::StartUp() {
  // Created before the first state change, so the manager exists when that state starts.
  if (!ads::SDKManager::Instance()) platform::Node::Create("SDKManager")->AddComponent<ads::SDKManager>();
  economy::GameManager::Instance().ChangeScene(core::GameState::Start);
  DestroyIfThere(startLogo);  // the first state is in
  co_await platform::WaitFrame{};
  // Stopping by name first keeps a single ticker; two would run every second's update twice.
  StopRoutine(RunUpdateName);
  StartRoutine(RunUpdate(), RunUpdateName);
}

platform::Routine GameApp::RunUpdate() {
  while (true) {
    co_await platform::WaitSeconds{1};
    economy::GameManager::Instance().RunUpdateSec();
  }
}

void GameApp::OnApplicationPause(bool paused) { economy::GameManager::Instance().OnPause(paused); }

void GameApp::OnApplicationQuit() {
  platform::Log::Info("OnApplicationQuit");
  // Quitting takes the same path as going into the background.
  economy::GameManager::Instance().OnPause(true);
}

}  // namespace app
