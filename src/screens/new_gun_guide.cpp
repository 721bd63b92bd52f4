/*
 * Asks the guide whether its last step is due and only then shows it on the button's node, or on
 * null for a null button.
 */
#include "screens/new_gun_guide.h"

#include "economy/game_manager.h"
#include "platform/ui/button.h"
#include "ui/new_user_ui.h"

namespace screens {

bool IsNewGunGuideDue() { return economy::GameManager::Instance().Guide().IsGuide(ui::NewUserUI::LastStep); }

void ShowNewGunGuide(platform::widgets::Button* backBtn) {
  if (!IsNewGunGuideDue()) return;
  economy::GameManager::Instance().Guide().ShowGuide(ui::NewUserUI::LastStep, backBtn ? &backBtn->GetNode() : nullptr);
}

}  // namespace screens
