#pragma once
// The battle HUD, as far as the battle exists: it stays over everything CloseAll hides,
// hides the other screens when it opens, and its back button leaves the battle for the
// merge board. Ammunition, grenades, hit flashes, the pause panel and the lessons come with
// the battle itself.
#include "ui/ui_base.h"

namespace ui {
class UIManager;
}

namespace battle {

class BattleUI final : public ui::UIBase {
 public:
  bool IsKeptByCloseAll() const override { return true; }
  // Leaves the battle: no result is reported, nothing is paid, the energy spent stays spent.
  void OnBtnBackClick();

 protected:
  void OnCreate() override;
  void OnOpen() override;
};

void RegisterBattleScreens(ui::UIManager& manager);

}  // namespace battle
