/*
 * Forwards each hook to the current PlayerCtrl. Player() looks the instance up again on every
 * call, so a replaced player is picked up, but one must exist before any hook is used.
 */
#include "app/app_battle_player.h"

#include "battle/player_ctrl.h"

namespace app {

namespace {
battle::PlayerCtrl& Player() { return *battle::PlayerCtrl::Instance(); }
}  // namespace

void AppBattlePlayer::RandSceneType() { Player().RandSceneType(); }
std::string AppBattlePlayer::BattleSceneName() { return Player().BattleSceneName(); }
void AppBattlePlayer::InitPlayer() { Player().Init(); }
void AppBattlePlayer::PauseRun() { Player().PauseRun(); }
float AppBattlePlayer::LevelProcess() { return Player().LevelProcess(); }
void AppBattlePlayer::InitAnimation() { Player().InitAnimation(); }
void AppBattlePlayer::ClearBattle() { Player().Clear(); }

}  // namespace app
