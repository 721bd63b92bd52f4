#pragma once
// Registers the UI component types by the names layouts use.
namespace platform {
class ComponentRegistry;
}

namespace platform::widgets {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform::widgets
