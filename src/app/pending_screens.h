#pragma once
// Screens the game already opens by class whose classes are still to be built: each is a
// ui::PendingScreen under its class name until its own class registers under that name.
namespace ui {
class UIManager;
}

namespace app {

void RegisterPendingScreens(ui::UIManager& manager);

}  // namespace app
