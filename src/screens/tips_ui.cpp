/*
 * Shows one message and restarts a named close routine, so only the latest message's countdown
 * runs.
 */
#include "screens/tips_ui.h"

#include "ui/ui_manager.h"

namespace screens {

namespace {
constexpr const char* CloseRoutine = "CloseTips";
}

void TipsUI::OnCreate() {
  CheckObjDic(GetNode());
  TipText = RequireChildElement<platform::widgets::Text>("TipText");
}

void TipsUI::Refresh(std::string_view con) {
  if (TipText) TipText->text = std::string(con);
  PlayTweens();
  // Without this stop, a message arriving 0.8 s after another would vanish after 0.2 s, closed by
  // the older countdown.
  StopRoutine(CloseRoutine);
  StartRoutine(CloseLater(), CloseRoutine);
}

std::string TipsUI::ShownText() const {
  if (!GetNode().ActiveInHierarchy() || !TipText) return {};
  return TipText->text;
}

platform::Routine TipsUI::CloseLater() {
  co_await platform::WaitSeconds{ShowSeconds};
  ui::UIManager::Instance().Close<TipsUI>();
}

}  // namespace screens
