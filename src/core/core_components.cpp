#include "core/core_components.h"

#include "core/pool_item_info.h"
#include "core/sound_manager.h"
#include "platform/component_registry.h"

namespace core {

void RegisterCoreComponents(platform::ComponentRegistry& registry) {
  registry.Register<PoolItemInfo>("PoolItemInfo");
  registry.Register<SoundManager>("SoundManager");
}

}  // namespace core
