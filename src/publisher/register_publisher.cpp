#include "publisher/register_publisher.h"

#include "platform/component_registry.h"
#include "publisher/loom.h"
#include "publisher/rate_panel_art.h"
#include "publisher/rate_panel_controller.h"
#include "publisher/splash_canvas_controller.h"
#include "publisher/splash_manager.h"
#include "publisher/stars_controller.h"

namespace publisher {

void RegisterPublisherComponents(platform::ComponentRegistry& registry) {
  registry.Register<Loom>("Loom");
  registry.Register<RatePanelController>("RatePanelController");
  registry.Register<StarsController>("StarsController");
  registry.Register<RatePanelArt>("RatePanelArt");
  registry.Register<SplashManager>("SplashManager");
  registry.Register<SplashCanvasController>("SplashCanvasController");
}

}  // namespace publisher
