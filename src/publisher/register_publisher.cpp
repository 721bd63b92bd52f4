/*
 * Ties publisher component classes to the strings that scenes and prefabs use for them, in one
 * call on the registry the caller passes in, with no state kept here.
 */
#include "publisher/register_publisher.h"

#include "platform/component_registry.h"
#include "publisher/game_center_player_controller.h"
#include "publisher/loom.h"
#include "publisher/native_video_controller.h"
#include "publisher/rate_panel_art.h"
#include "publisher/rate_panel_controller.h"
#include "publisher/splash_canvas_controller.h"
#include "publisher/splash_manager.h"
#include "publisher/stars_controller.h"
#include "publisher/video_canvas_controller.h"
#include "publisher/video_card_player_controller.h"

namespace publisher {

// The strings are a contract with the stored layouts: a class can be renamed in code, but a
// changed string no longer matches scenes and prefabs that carry the old one.
void RegisterPublisherComponents(platform::ComponentRegistry& registry) {
  registry.Register<Loom>("Loom");
  registry.Register<RatePanelController>("RatePanelController");
  registry.Register<StarsController>("StarsController");
  registry.Register<RatePanelArt>("RatePanelArt");
  registry.Register<SplashManager>("SplashManager");
  registry.Register<SplashCanvasController>("SplashCanvasController");
  registry.Register<NativeVideoController>("NativeVideoController");
  registry.Register<NativeVideoSlot>("NativeVideoSlot");
  registry.Register<VideoCanvasController>("VideoCanvasController");
  registry.Register<VideoFrameConfig>("VideoFrameConfig");
  registry.Register<VideoCardPlayerController>("VideoCardPlayerController");
  // This name comes from the class's own constant, so it is changed there.
  registry.Register<gamecenter::video::PlayerController>(gamecenter::video::PlayerController::TypeName);
}

}  // namespace publisher
