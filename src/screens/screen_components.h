#pragma once
// The component types of this layer that layouts name (the board's cells and delete bin).
namespace platform {
class ComponentRegistry;
}

namespace screens {

void RegisterScreenComponents(platform::ComponentRegistry& registry);

}  // namespace screens
