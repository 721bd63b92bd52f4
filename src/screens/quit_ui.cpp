/*
 * Wires both buttons; quitting closes the popup first, then takes onQuit out of its member so that
 * one handler runs at most once.
 */
#include "screens/quit_ui.h"

#include <utility>

#include "platform/ui/button.h"

namespace screens {

void QuitUI::OnCreate() {
  CheckObjDic(GetNode());
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("StayBtn"), [this] { Close(); }, true);
  SetBtnFunc(
      RequireChildElement<platform::widgets::Button>("QuitBtn"),
      [this] {
        Close();
        if (auto quit = std::exchange(onQuit, nullptr)) quit();
      },
      true);
}

}  // namespace screens
