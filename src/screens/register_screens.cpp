#include "screens/register_screens.h"

#include "screens/loading_scene_ui.h"
#include "screens/plain_screens.h"
#include "screens/tips_ui.h"
#include "ui/ui_manager.h"

namespace screens {

void RegisterScreens(ui::UIManager& manager) {
  manager.RegisterScreen<TipsUI>();
  manager.RegisterScreen<LoadingSceneUI>();
  manager.RegisterScreen<PurchaseLoadingUI>();
  manager.RegisterScreen<LoadingView>();
}

}  // namespace screens
