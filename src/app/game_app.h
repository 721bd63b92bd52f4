#pragma once
// The application object of the first scene. The first copy keeps the UI camera, the UI
// root and the event system alive across scene loads, creates the ad facade, moves the
// game into its first state and runs the one-second tick for the whole run; a copy that
// arrives with a reloaded first scene removes itself with its own camera and logo.
#include "platform/component.h"
#include "platform/node.h"
#include "platform/routine.h"

namespace app {

class GameApp final : public platform::Component {
 public:
  // The scene's nodes this object looks after; the logo may be absent.
  struct SceneParts {
    platform::Node* uiCamera = nullptr;
    platform::Node* uiRoot = nullptr;
    platform::Node* eventSystem = nullptr;
    platform::Node* startLogo = nullptr;
  };
  explicit GameApp(SceneParts parts);

  static GameApp* Instance();

  platform::Handle<platform::Node> uiCamera;
  platform::Handle<platform::Node> uiRoot;
  platform::Handle<platform::Node> eventSystem;
  platform::Handle<platform::Node> startLogo;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  platform::Routine StartUp();
  // Every second of scaled game time, for ever: the first call comes 1 s after the start.
  platform::Routine RunUpdate();
};

}  // namespace app
