/*
 * Turns finger events on the pad into steering calls on the player. Each drag is measured from
 * orignPoint, which the press sets and Steer may move; the release hands over to MoveCenter.
 */
#include "battle/move_ctrl.h"

#include "battle/battle_ui.h"
#include "battle/player_ctrl.h"
#include "battle/steering.h"
#include "core/data_manager.h"
#include "economy/game_manager.h"
#include "economy/level_data_module.h"
#include "ui/ui_manager.h"

namespace battle {

void MoveCtrl::OnPointerDown(platform::widgets::PointerEventData& eventData) {
  lastPoint = eventData.position;
  orignPoint = eventData.position;
}

void MoveCtrl::OnDrag(platform::widgets::PointerEventData& eventData) {
  economy::GameManager& game = economy::GameManager::Instance();
  // Drags do nothing while isNewUserShoot is set, so the origin stays where the press put it.
  if (game.isNewUserShoot) return;
  const auto step = Steer(orignPoint.x, eventData.position.x);
  if (!step) return;
  orignPoint.x = step->originX;
  PlayerCtrl& player = *PlayerCtrl::Instance();
  player.MoveDir(step->dir);

  // The player is already steered by now; a HUD that isn't there only skips ending the hints.
  BattleUI* hud = ui::UIManager::Instance().GetUI<BattleUI>();
  if (!hud) return;
  if (game.isNewUserMove) hud->StopNewUserMove();
  const int level = core::DataManager::Instance().GetDataModule<economy::LevelDataModule>().GetNowLevel();
  if (player.isResuscitate && game.IsMoveGuideLevel(level)) hud->StopGuideMove(level);
}

void MoveCtrl::OnPointerUp(platform::widgets::PointerEventData&) { PlayerCtrl::Instance()->MoveCenter(); }

}  // namespace battle
