/*
 * Registers one generic screen class under any name, with an optional title and close button and a
 * close action that runs once.
 */
#include "ui/pending_screen.h"

#include <utility>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {
constexpr const char* TitleNode = "Title";
constexpr const char* CloseNode = "CloseBtn";
}  // namespace

void PendingScreen::Register(UIManager& manager, std::string uiName) {
  manager.RegisterScreen(
      std::move(uiName), [](platform::Node& n) -> UIBase* { return n.AddComponent<PendingScreen>(); }, Layout);
}

// Both widgets may be missing. The title is filled in only when it is empty, so text written in
// the layout stays.
void PendingScreen::OnCreate() {
  CheckObjDic(GetNode());
  // The shared stand-in layout shows which screen it stands for.
  if (auto* title = GetChildElement<platform::widgets::Text>(TitleNode); title && title->text.empty())
    title->text = UIName();
  if (auto* close = GetChildElement<platform::widgets::Button>(CloseNode))
    SetBtnFunc(
        close, [this] { Close(); }, true);
}

void PendingScreen::OnClose() {
  // The action is taken out before it runs, so a second close does not repeat it and an action set
  // while it runs is not wiped.
  if (auto action = std::exchange(closeAction, nullptr)) action();
}

}  // namespace ui
