#pragma once
// Registers this layer's screen classes by name, so they open by class name.
namespace ui {
class UIManager;
}

namespace screens {

void RegisterScreens(ui::UIManager& manager);

}  // namespace screens
