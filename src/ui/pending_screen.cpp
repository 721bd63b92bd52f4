#include "ui/pending_screen.h"

#include "platform/ui/text.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {
constexpr const char* TitleNode = "Title";
}

void PendingScreen::Register(UIManager& manager, std::string uiName, Traits traits) {
  manager.RegisterScreen(
      std::move(uiName), [traits](platform::Node& n) -> UIBase* { return n.AddComponent<PendingScreen>(traits); },
      Layout);
}

void PendingScreen::OnCreate() {
  CheckObjDic(GetNode());
  // The shared stand-in layout shows which screen it stands for.
  if (auto* title = GetChildElement<platform::ui::Text>(TitleNode); title && title->text.empty()) title->text = UIName();
}

void PendingScreen::OnOpen() {
  if (traits_.closesOthers) UIManager::Instance().CloseAll();
}

}  // namespace ui
