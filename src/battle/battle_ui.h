#pragma once
// The battle HUD: health, ammunition (blinking below 6 in the magazine), grenades, level
// progress and gold, read from the player when its events say something changed; the start,
// shoot (held down for the automatic rifle), reload, grenade and pause buttons; the steering
// pads; the reload bar; the side flashes of a glancing attack and the death overlay; the two
// lessons of a new player's first battle and the steering hint after a revive on an early
// level. It stays over everything CloseAll hides and hides the other screens when it opens.
// Its back button leaves the battle for the merge board.
#include <vector>

#include "core/event_data.h"
#include "platform/routine.h"
#include "ui/ui_base.h"

namespace platform {
class TweenColor;
}
namespace platform::widgets {
class Graphic;
class Image;
class Text;
}  // namespace platform::widgets
namespace ui {
class OnButtonPress;
class UIManager;
}  // namespace ui

namespace battle {

class MoveCtrl;

class BattleUI final : public ui::UIBase {
 public:
  // A hit from the left (1) or the right (2) flashes that side for this long.
  static constexpr double SideFlashSeconds = 1;

  bool IsKeptByCloseAll() const override { return true; }

  void OnClickReloadBtn();
  void OnClickStartBtn();
  void OnClickShootBtn();
  void OnClikKillBtn();
  void OnBtnSuspendClick();
  void OnBtnContinueClick();
  // Leaves the battle: no result is reported, nothing is paid, the energy spent stays spent.
  void OnBtnBackClick();
  // The first drag of the steering lesson: the lesson is done and the run goes on.
  void StopNewUserMove();
  // The first drag after a revive on an early level: that level's hint is done.
  void StopGuideMove(int lvl);
  void ShowGuideMove();

  bool IsReload() const { return isReload; }
  // The ammunition panel blinks (its first colour tween plays).
  bool IsBlinking() const;

  // What the HUD shows at the moment, for the driver and the tests.
  struct View {
    bool blink = false;
    float reloadFill = 0;  // the reload bar while it shows
    bool reloading = false;
    bool flashLeft = false;
    bool flashRight = false;
    bool dead = false;    // the death overlay
    bool paused = false;  // the pause panel
    bool startBtn = false;
    bool shootLesson = false;
    bool moveHint = false;
  };
  View Shown() const;

 protected:
  void OnCreate() override;
  void OnOpen() override;
  void Update() override;

 private:
  void SetUIState(bool state);
  void OnPlayerByHit(const core::EventData& data);
  void OnChangePlayerHP(const core::EventData& data);
  void OnChangeBullet(const core::EventData& data);
  void OnStartReload(const core::EventData& data);
  void OnEndReload(const core::EventData& data);
  void OnRefreshLevelProcess(const core::EventData& data);
  void OnUseShouLei(const core::EventData& data);
  void OnGoldChange(const core::EventData& data);
  void RefreshHP();
  void RefreshBullet();
  void RefreshShouLei();
  void RefreshGold();
  void RefreshLevelProcess();
  platform::Routine SideFlash(platform::Node* side);
  platform::Routine NewUserMoveRoutine();

  platform::widgets::Button* ReloadBtn = nullptr;
  platform::Node* BulletInfo = nullptr;
  platform::widgets::Text* BulletNumT = nullptr;
  platform::widgets::Text* BulletNum = nullptr;
  platform::widgets::Image* HPProcess = nullptr;
  platform::widgets::Text* HPT = nullptr;
  platform::Node* ReloadAnim = nullptr;
  platform::widgets::Image* ReloadSlider = nullptr;
  platform::widgets::Button* StartBtn = nullptr;
  platform::widgets::Button* ShootBtn = nullptr;
  platform::widgets::Button* KillBtn = nullptr;
  platform::widgets::Text* LevelStart = nullptr;
  platform::widgets::Text* LevelEnd = nullptr;
  platform::widgets::Image* LevelProcess = nullptr;
  ui::OnButtonPress* pressBtn = nullptr;
  platform::widgets::Text* ShouLeiNum = nullptr;
  platform::Node* ByAtking = nullptr;
  platform::Node* ByAtkingLeft = nullptr;
  platform::Node* ByAtkingRight = nullptr;
  platform::widgets::Text* lblGoldNum = nullptr;
  platform::widgets::Button* btnSuspend = nullptr;
  platform::Node* GroupSuspend = nullptr;
  platform::widgets::Button* btnContinue = nullptr;
  platform::widgets::Button* btnBack = nullptr;
  platform::Node* NewUserShoot = nullptr;
  platform::Node* NewUserMove = nullptr;
  std::vector<platform::Node*> hudGroups_;  // TopLeft, Top, TopRight, RightBottom
  MoveCtrl* MoveBtn = nullptr;
  MoveCtrl* MoveBtn_FullScreen = nullptr;
  bool isReload = false;
  float reloadNowTime = 0;
  float reloadTimeTotal = 0;
  // The blink's colour tweens and the graphics they tint, found once.
  std::vector<platform::TweenColor*> blinkTweens_;
  std::vector<platform::widgets::Graphic*> bulletGraphics_;
};

void RegisterBattleScreens(ui::UIManager& manager);

}  // namespace battle
