#pragma once
// Registers the ad components by their names for scenes and prefabs.
namespace platform {
class ComponentRegistry;
}

namespace ads {

void RegisterAdsComponents(platform::ComponentRegistry& registry);

}  // namespace ads
