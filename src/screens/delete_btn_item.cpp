/*
 * Passes pointer enter and exit on to MainUI, and does nothing while there is no MainUI.
 */
#include "screens/delete_btn_item.h"

#include "screens/main_ui.h"

namespace screens {

void DeleteBtnItem::OnPointerEnter(platform::widgets::PointerEventData&) {
  if (MainUI* main = MainUI::Instance()) main->EnterDeleteArea();
}

void DeleteBtnItem::OnPointerExit(platform::widgets::PointerEventData&) {
  if (MainUI* main = MainUI::Instance()) main->ExitDeleteArea();
}

}  // namespace screens
