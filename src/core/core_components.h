#pragma once
namespace platform {
class ComponentRegistry;
}

namespace core {

// The core component types layouts may name: "PoolItemInfo", "SoundManager".
void RegisterCoreComponents(platform::ComponentRegistry& registry);

}  // namespace core
