/*
 * Binds three component types to the text names by which they are looked up; a changed name breaks
 * whatever still uses the old one.
 */
#include "ads/register_ads.h"

#include "ads/ad_mediation_sdk.h"
#include "ads/sdk_manager.h"
#include "ads/www_game_data.h"
#include "platform/component_registry.h"

namespace ads {

void RegisterAdsComponents(platform::ComponentRegistry& registry) {
  registry.Register<SDKManager>("SDKManager");
  registry.Register<AdMediationSDK>("AdMediationSDK");
  registry.Register<WWWGameData>("WWWGameData");
}

}  // namespace ads
