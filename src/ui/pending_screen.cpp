#include "ui/pending_screen.h"

#include "platform/ui/text.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {
constexpr const char* TitleNode = "Title";
}

void PendingScreen::Register(UIManager& manager, std::string uiName) {
  manager.RegisterScreen(
      std::move(uiName), [](platform::Node& n) -> UIBase* { return n.AddComponent<PendingScreen>(); }, Layout);
}

void PendingScreen::OnCreate() {
  CheckObjDic(GetNode());
  // The shared stand-in layout shows which screen it stands for.
  if (auto* title = GetChildElement<platform::widgets::Text>(TitleNode); title && title->text.empty()) title->text = UIName();
}

}  // namespace ui
