/*
 * Shows the popup for a merge that produced a new best gun: two copies of the old gun, then a
 * flash, then the new one. Merge fills the popup and starts the timed reveal, and it may be called
 * again while a reveal is still running. From that call until the popup closes, the main screen
 * holds auto-merge back. Closing lifts the hold and then runs the caller's callback.
 */
#include "screens/merge_new_max_gun_ui.h"

#include <utility>

#include "core/data_manager.h"
#include "economy/game_manager.h"
#include "economy/shop_data_module.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "screens/main_ui.h"
#include "screens/new_gun_guide.h"
#include "screens/screen_widgets.h"
#include "screens/weap_item.h"
#include "ui/ui_manager.h"

namespace screens {

using economy::GameManager;

void MergeNewMaxGunUI::OnCreate() {
  CheckObjDic(GetNode());
  BackBtn = RequireChildElement<platform::widgets::Button>("BackBtn");
  item = RequireChildElement<WeapItem>("WeapItem");
  item1 = RequireChildElement<WeapItem>("WeapItem1");
  item2 = RequireChildElement<WeapItem>("WeapItem2");
  CircleFL = GetChildNode("CircleFL");
  card.Find(GetNode());
  SetBtnFunc(
      BackBtn, [this] { OnClickBackBtn(); }, true);
}

void MergeNewMaxGunUI::Merge(int start, int end, std::function<void()> ac) {
  start_ = start;
  end_ = end;
  SetNodeActive(CircleFL, false);
  if (MainUI* main = MainUI::Instance()) main->SetDuringShowMergeMaxGun(true);
  if (const config::Shop_Gun* row =
          core::DataManager::Instance().GetDataModule<economy::ShopDataModule>().GetShopGun(end))
    card.Show(*row, BarDivisors);
  SetNodeActive(item1, true);
  SetNodeActive(item2, true);
  if (item1) item1->SetIcon(GameManager::GetElementIcon(start, true));
  if (item2) item2->SetIcon(GameManager::GetElementIcon(start, true));
  SetNodeActive(item, false);
  if (item) item->SetIcon(GameManager::GetElementIcon(end, true));
  closeAction = std::move(ac);
  // An earlier reveal still waiting would otherwise uncover the new gun too soon, over the pair
  // just set up.
  if (reveal_ != 0) StopRoutine(reveal_);
  reveal_ = StartRoutine(Reveal(), "Reveal");
}

platform::Routine MergeNewMaxGunUI::Reveal() {
  // Needed because a reveal stopped during its one frame without the button would leave it
  // disabled.
  if (BackBtn) BackBtn->SetInteractable(true);
  co_await platform::WaitSeconds{FirstWait};
  SetNodeActive(item1, false);
  SetNodeActive(item2, false);
  SetNodeActive(CircleFL, true);
  co_await platform::WaitSeconds{FlashWait};
  SetNodeActive(item, true);
  if (IsNewGunGuideDue()) {
    // One frame without the back button, so the tap that ended the merge cannot close it.
    if (BackBtn) BackBtn->SetInteractable(false);
    co_await platform::WaitFrame{};
    if (BackBtn) BackBtn->SetInteractable(true);
    ShowNewGunGuide(BackBtn);
  }
  // Marks the routine as finished, so the next Merge does not try to stop an old id.
  reveal_ = 0;
}

bool MergeNewMaxGunUI::Revealed() const { return item && item->GetNode().ActiveSelf(); }

void MergeNewMaxGunUI::Update() { card.Update(static_cast<float>(platform::Engine::Current().GetTime().deltaTime)); }

void MergeNewMaxGunUI::OnClickBackBtn() { ui::UIManager::Instance().Close<MergeNewMaxGunUI>(); }

// The phone's back button closes the popup as its own back button does.
void MergeNewMaxGunUI::OnClose() {
  // The hold is lifted before the callback runs, because CheckAutoCheckMerge does nothing while it
  // is set.
  if (MainUI* main = MainUI::Instance()) main->SetDuringShowMergeMaxGun(false);
  // The exchange empties closeAction before the call, so a callback runs at most once, and one
  // that sets a new closeAction does not have it wiped afterwards.
  if (auto action = std::exchange(closeAction, nullptr)) action();
}

}  // namespace screens
