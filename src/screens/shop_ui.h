#pragma once
// The gun shop: one row (GunItem) per gun of the gun table, in table order, each offering
// its gun for gold, a video or diamonds, or showing it locked. Opened over the merge board,
// which stays open below, so a bought gun shows on the board at once. Rows are made on the
// first opening and reused; every opening recomputes their states.
#include <vector>

#include "core/event_data.h"
#include "ui/ui_base.h"

namespace platform::widgets {
class Text;
}

namespace screens {

class GunItem;

class ShopUI final : public ui::UIBase {
 public:
  void RefreshMenu();
  void OnCloseBtn();
  const std::vector<GunItem*>& Rows() const { return gunList; }

 protected:
  void OnCreate() override;
  void OnOpen() override;
  void OnActive() override;
  void OnDisActive() override;

 private:
  void OnChangeGold(const core::EventData&);
  void OnChangeDiamon(const core::EventData&);

  platform::widgets::Button* CloseBtn = nullptr;
  platform::widgets::Text* GoldNumT = nullptr;
  platform::widgets::Text* DiamonNumT = nullptr;
  GunItem* gunItem = nullptr;
  std::vector<GunItem*> gunList;
};

}  // namespace screens
