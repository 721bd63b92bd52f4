#pragma once
// The battle HUD, as far as the battle exists: it stays over everything CloseAll hides,
// hides the other screens when it opens, starts the run, carries the steering pads, runs
// the shooting lesson's hand-over to the steering lesson and ends that lesson and the
// revive steering hint at the first drag; its back button leaves the battle for the merge
// board. Ammunition, health, grenades, hit flashes, the pause panel and firing itself come
// with the combat half of the battle.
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
  void OnClickStartBtn();
  void OnClickShootBtn();
  // The first drag of the steering lesson: the lesson is done and the run goes on.
  void StopNewUserMove();
  // The first drag after a revive on an early level: that level's hint is done.
  void StopGuideMove(int lvl);
  void ShowGuideMove();

 protected:
  void OnCreate() override;
  void OnOpen() override;

 private:
  void SetUIState(bool state);
  void SetShown(const char* name, bool shown);
  platform::Routine NewUserMoveRoutine();
};

void RegisterBattleScreens(ui::UIManager& manager);

}  // namespace battle
