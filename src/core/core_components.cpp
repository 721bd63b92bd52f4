/*
 * Ties three component types to the strings by which the registry knows them; each string equals
 * its class name.
 */
#include "core/core_components.h"

#include "core/play_sound_script.h"
#include "core/pool_item_info.h"
#include "core/sound_manager.h"
#include "platform/component_registry.h"

namespace core {

void RegisterCoreComponents(platform::ComponentRegistry& registry) {
  registry.Register<PlaySoundScript>("PlaySoundScript");
  registry.Register<PoolItemInfo>("PoolItemInfo");
  registry.Register<SoundManager>("SoundManager");
}

}  // namespace core
