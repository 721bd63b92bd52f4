#include "app/pending_screens.h"

#include "ui/pending_screen.h"
#include "ui/ui_manager.h"

namespace app {

void RegisterPendingScreens(ui::UIManager& manager) {
  for (const char* name : {"BattleEndUI"}) ui::PendingScreen::Register(manager, name);
}

}  // namespace app
