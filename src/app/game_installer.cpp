#include "app/game_installer.h"

#include "platform/engine.h"
#include "platform/node.h"

namespace app {

namespace {

// Until the game's own bootstrap exists, the first scene holds the application node.
class ApplicationNode final : public platform::Component {};

constexpr const char* FirstScene = "Launch";

}  // namespace

void InstallGame(platform::Engine& engine) {
  engine.GetScenes().Register(FirstScene, [](platform::Scene&) {
    platform::Node* app = platform::Node::Create("GameApp");
    app->AddComponent<ApplicationNode>();
    platform::Engine::Current().GetScenes().DontDestroyOnLoad(*app);
  });
}

void StartGame(platform::Engine& engine) { engine.GetScenes().LoadSceneNow(engine.GetScenes().SceneName(0)); }

void ResetGame() {}

}  // namespace app
