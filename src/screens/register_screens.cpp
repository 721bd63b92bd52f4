/*
 * Hands the screen classes of this layer to the UI manager, each as a template argument. Which
 * class a name such as RewardUI or MergeUpgradeUI stands for is settled by the headers included
 * here. A new screen needs both its header and a line in RegisterScreens before it can be opened
 * by class name, and the registration has to run before any such opening.
 */
#include "screens/register_screens.h"

#include "screens/loading_scene_ui.h"
#include "screens/main_ui.h"
#include "screens/merge_new_max_gun_ui.h"
#include "screens/merge_upgrade_ui.h"
#include "screens/offer_popups.h"
#include "screens/offline_ui.h"
#include "screens/plain_screens.h"
#include "screens/quit_ui.h"
#include "screens/reward_ui.h"
#include "screens/shop_ui.h"
#include "screens/tips_ui.h"
#include "screens/turntable_ui.h"
#include "screens/weap_ui.h"
#include "ui/ui_manager.h"

namespace screens {

void RegisterScreens(ui::UIManager& manager) {
  manager.RegisterScreen<TipsUI>();
  manager.RegisterScreen<LoadingSceneUI>();
  manager.RegisterScreen<PurchaseLoadingUI>();
  manager.RegisterScreen<LoadingView>();
  manager.RegisterScreen<MainUI>();
  manager.RegisterScreen<ShopUI>();
  manager.RegisterScreen<WeapUI>();
  manager.RegisterScreen<DoubleIncomeUI>();
  manager.RegisterScreen<AddEnergyUI>();
  manager.RegisterScreen<GetBoxUI>();
  manager.RegisterScreen<GetAutoMergeUI>();
  manager.RegisterScreen<TurntableUI>();
  manager.RegisterScreen<MergeNewMaxGunUI>();
  manager.RegisterScreen<MergeUpgradeUI>();
  manager.RegisterScreen<RewardUI>();
  manager.RegisterScreen<GetGoldUI>();
  manager.RegisterScreen<OfflineUI>();
  manager.RegisterScreen<RemoveADUI>();
  manager.RegisterScreen<QuitUI>();
}

}  // namespace screens
