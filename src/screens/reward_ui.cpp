/*
 * Shows a reward and closes by timer or by button. Refresh stores the callback and starts the
 * timer; CloseLater and CloseNow both lead to OnClose, which runs the callback.
 */
#include "screens/reward_ui.h"

#include <utility>

#include "core/custom_tools.h"
#include "economy/game_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/screen_widgets.h"
#include "ui/ui_manager.h"

namespace screens {

void RewardUI::OnCreate() {
  CheckObjDic(GetNode());
  RewardImage = RequireChildElement<platform::widgets::Image>("RewardImage");
  RewardT = RequireChildElement<platform::widgets::Text>("RewardT");
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("btnClose"), [this] { CloseNow(); }, true);
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("GetBtn (1)"), [this] { CloseNow(); }, true);
}

void RewardUI::Refresh(core::ItemType type, double num, std::function<void()> callBack) {
  CloseCallBack = std::move(callBack);
  type_ = type;
  num_ = num;
  SetLabel(RewardT, core::CustomTools::FromatString(num));
  if (RewardImage) RewardImage->sprite = economy::GameManager::GetItemIcon(type).value_or("");
  // A second Refresh drops the old timer, so the new reward gets its full five seconds.
  if (selfClose_ != 0) StopRoutine(selfClose_);
  selfClose_ = StartRoutine(CloseLater(), "CloseLater");
}

platform::Routine RewardUI::CloseLater() {
  co_await platform::WaitSeconds{SelfCloseSeconds};
  // This routine is ending by itself, so only its id is cleared.
  selfClose_ = 0;
  ui::UIManager::Instance().Close<RewardUI>();
}

void RewardUI::CloseNow() {
  // Without this, the old timer could close a later showing.
  if (selfClose_ != 0) StopRoutine(selfClose_);
  selfClose_ = 0;
  ui::UIManager::Instance().Close<RewardUI>();
}

void RewardUI::OnClose() {
  // Emptied before the call, so the callback may safely store a new one through Refresh.
  if (auto callBack = std::exchange(CloseCallBack, nullptr)) callBack();
}

}  // namespace screens
