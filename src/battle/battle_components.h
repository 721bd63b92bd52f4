#pragma once
// Registers the battle's component types by the names scene files and prefabs use.
namespace platform {
class ComponentRegistry;
}

namespace battle {

void RegisterBattleComponents(platform::ComponentRegistry& registry);

}  // namespace battle
