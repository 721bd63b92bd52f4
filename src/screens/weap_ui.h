#pragma once
// The weaponry screen: every gun of the gun table in a horizontal carousel that snaps to
// one centred gun, the centred gun's card, and one state button: locked (above the highest
// merged level), in use (the battle gun) or select. Selecting makes the centred gun the
// battle gun and announces OnSelcetGun. The carousel items are made on the first opening
// and reused; each opening centres the battle gun.
#include <vector>

#include "screens/gun_card.h"
#include "ui/ui_base.h"

namespace config {
class Shop_Gun;
}
namespace platform {
class Node;
}
namespace ui {
class UGUICenterOnChild;
}

namespace screens {

class WeapItem;

class WeapUI final : public ui::UIBase {
 public:
  static constexpr GunCard::Divisors BarDivisors{50, 300, 300};
  static constexpr float CentredScale = 1.5f;
  static constexpr float CentredScaleTime = 0.5f;
  static constexpr float SideScaleTime = 0.2f;

  void Refresh();
  void CheckBtnState();
  void OnClickBackBtn();
  void OnClickSelectBtn();
  void OnClickLeft();
  void OnClickRight();
  void OnDragEnd(int index);

  // The level of the centred gun (0 before the first opening).
  int CentredLevel() const;
  // The centred gun may be chosen now.
  bool CanSelect() const;

 protected:
  void OnCreate() override;
  void OnOpen() override;
  void Update() override;

 private:
  bool IsLocked(int lvl) const;
  void MoveTo(int index);

  platform::widgets::Button* BackBtn = nullptr;
  platform::widgets::Button* UsingBtn = nullptr;
  platform::widgets::Button* SelectBtn = nullptr;
  platform::widgets::Button* LockBtn = nullptr;
  WeapItem* weapItemPre = nullptr;
  platform::Node* Mask = nullptr;
  platform::Node* LeftArrow = nullptr;
  platform::Node* RightArrow = nullptr;
  GunCard card;
  std::vector<WeapItem*> weapItems;
  ui::UGUICenterOnChild* centerOnChild = nullptr;
  int centerIndex = 0;
  const std::vector<config::Shop_Gun>* datas = nullptr;
};

}  // namespace screens
