#pragma once
// Registers the UI component types by the names layouts use.
namespace platform {
class ComponentRegistry;
}

namespace platform::ui {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform::ui
