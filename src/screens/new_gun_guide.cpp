#include "screens/new_gun_guide.h"

#include "economy/game_manager.h"
#include "platform/ui/button.h"
#include "ui/new_user_ui.h"

namespace screens {

void ShowNewGunGuide(platform::widgets::Button* backBtn) {
  economy::GuideHooks& guide = economy::GameManager::Instance().Guide();
  if (!guide.IsGuide(ui::NewUserUI::LastStep)) return;
  guide.ShowGuide(ui::NewUserUI::LastStep, backBtn ? &backBtn->GetNode() : nullptr);
}

}  // namespace screens
