/*
 * Checks the player's place on every update: a box gives its ammunition at a ground distance of
 * BoxGetDis or less, and the marker reports the win once the player's z is more than 0.5 beyond
 * its own.
 */
#include "battle/obs.h"

#include "battle/ground.h"
#include "battle/player_ctrl.h"
#include "core/data_config.h"
#include "economy/game_manager.h"
#include "platform/node.h"

namespace battle {

namespace {
constexpr float PassedBy = 0.5f;
constexpr int Won = 1;
}  // namespace

void ObsBox::Update() {
  platform::Node* player = Player();
  if (!player || GroundDistance(player->Position(), GetNode().Position()) > core::DataConfig::BoxGetDis) return;
  PlayerCtrl::Instance()->AddClip();
  AddToPool();
}

void ObsTarget::Update() {
  platform::Node* player = Player();
  if (!player || player->Position().z <= GetNode().Position().z + PassedBy) return;
  AddToPool();
  economy::GameManager::Instance().SetBattleResult(Won);
}

}  // namespace battle
