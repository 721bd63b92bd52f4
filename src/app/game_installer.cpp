#include "app/game_installer.h"

#include "ads/register_ads.h"
#include "ads/sdk_manager.h"
#include "ads/www_game_data.h"
#include "app/app_battle_player.h"
#include "app/app_guide.h"
#include "app/app_screens.h"
#include "app/game_app.h"
#include "battle/battle_components.h"
#include "battle/battle_ui.h"
#include "battle/scene_type.h"
#include "core/core_components.h"
#include "core/game_session.h"
#include "core/sound_manager.h"
#include "economy/game_manager.h"
#include "economy/quest_log.h"
#include "platform/engine.h"
#include "platform/motion/motion_components.h"
#include "platform/node.h"
#include "platform/prefab.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_components.h"
#include "platform/world/world_components.h"
#include "publisher/loom.h"
#include "publisher/rate_panel_controller.h"
#include "publisher/register_publisher.h"
#include "screens/main_ui.h"
#include "screens/register_screens.h"
#include "screens/screen_components.h"
#include "ui/ui_components.h"
#include "ui/ui_manager.h"

namespace app {

namespace {

constexpr const char* SplashSceneName = "Splash";
constexpr const char* StartSceneName = "Start";
constexpr const char* MainSceneName = "Main";

// The first scene: the application object and what it keeps alive, the sound manager and
// the node the remote tuning fetch will sit on.
void BuildStartScene(platform::Scene&) {
  GameApp::SceneParts parts;
  parts.uiCamera = platform::Node::Create("UICamera");
  parts.uiRoot = platform::Node::Create("UIRoot");
  parts.uiRoot->AddComponent<platform::widgets::RectTransform>();
  parts.uiRoot->AddComponent<platform::widgets::Canvas>();  // 1080 x 1920 portrait, scaled by width
  parts.eventSystem = platform::Node::Create("EventSystem");
  platform::Node::Create("GameApp")->AddComponent<GameApp>(parts);
  platform::Node::Create("SoundManager")->AddComponent<core::SoundManager>();
  platform::Node::Create("WWWGameData")->AddComponent<ads::WWWGameData>();
  publisher::Loom::Init();
}

// A scene laid out as data: the node tree "Scenes/<name>" (a missing file is logged by the
// loader and leaves the scene empty).
void BuildSceneFromFile(const std::string& name) {
  platform::Engine::Current().GetPrefabs().Instantiate("Scenes/" + name);
}

}  // namespace

void InstallGame(platform::Engine& engine) {
  core::RegisterCoreComponents(engine.GetRegistry());
  platform::RegisterMotionComponents(engine.GetRegistry());
  platform::widgets::RegisterUiComponents(engine.GetRegistry());
  platform::RegisterWorldComponents(engine.GetRegistry());
  ui::RegisterGameUiComponents(engine.GetRegistry());
  screens::RegisterScreenComponents(engine.GetRegistry());
  battle::RegisterBattleComponents(engine.GetRegistry());
  screens::RegisterScreens(ui::UIManager::Instance());
  battle::RegisterBattleScreens(ui::UIManager::Instance());
  ads::RegisterAdsComponents(engine.GetRegistry());
  publisher::RegisterPublisherComponents(engine.GetRegistry());

  platform::SceneManager& scenes = engine.GetScenes();
  // The launch scene first: its splash either shows or hands over to "Start" at once.
  scenes.Register(SplashSceneName, [](platform::Scene&) { BuildSceneFromFile(SplashSceneName); });
  scenes.Register(StartSceneName, BuildStartScene);
  scenes.Register(MainSceneName, [](platform::Scene&) {});
  for (int variant = 0; variant < battle::SceneTypeCount; ++variant) {
    const std::string name = battle::BattleSceneNameOf(static_cast<battle::SceneType>(variant));
    scenes.Register(name, [name](platform::Scene&) { BuildSceneFromFile(name); });
  }

  economy::GameManager& game = economy::GameManager::Instance();
  game.SetScreens(&engine.Service<AppScreens>());
  game.SetPlayer(&engine.Service<AppBattlePlayer>());
  game.SetGuide(&engine.Service<AppGuide>());
  economy::QuestLog::Instance().SetReporter(&ads::SDKManager::LogQuest);
  screens::MainUI::openRatePanel = [] { publisher::RatePanelController::ShowPanel({}, {}, {}, {}); };
}

void StartGame(platform::Engine& engine) {
  platform::SceneManager& scenes = engine.GetScenes();
  scenes.LoadSceneNow(scenes.SceneName(0));
  // A launch without a splash enters the game's first scene before the first frame.
  scenes.ActivateReadyNow();
}

void ResetGame() { core::GameSession::Reset(); }

}  // namespace app
