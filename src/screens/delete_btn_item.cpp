#include "screens/delete_btn_item.h"

#include "screens/main_ui.h"

namespace screens {

void DeleteBtnItem::OnPointerEnter(platform::ui::PointerEventData&) {
  if (MainUI* main = MainUI::Instance()) main->EnterDeleteArea();
}

void DeleteBtnItem::OnPointerExit(platform::ui::PointerEventData&) {
  if (MainUI* main = MainUI::Instance()) main->ExitDeleteArea();
}

}  // namespace screens
