#pragma once
// Registers the publisher components by their names for scenes and prefabs: "Loom",
// "RatePanelController", "StarsController", "RatePanelArt", the splash's and the video
// promotion's components.
namespace platform {
class ComponentRegistry;
}

namespace publisher {

void RegisterPublisherComponents(platform::ComponentRegistry& registry);

}  // namespace publisher
