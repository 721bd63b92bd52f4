/*
 * Plays the card on some Play calls only, counting the others down and reloading the count after
 * each play.
 */
#include "publisher/video_card_player_controller.h"

#include "publisher/session_state.h"
#include "publisher/video_manager.h"

namespace publisher {

namespace {
struct CardTurn : VideoCard::Turns {};
}  // namespace

VideoCard::Turns& VideoCardPlayerController::Turn() { return SessionState<CardTurn>(); }

void VideoCardPlayerController::Play(int page) {
  _page = std::to_string(page);
  // With an interval of 2, the next two calls return here and the third plays.
  if (--_leftIntervalTimes >= 0 || !VideoManager::GetEnable()) return;
  StartCard();
  PrepareVideo();
  LogPlay();
  _leftIntervalTimes = VideoManager::PlayerIntervalTimes();
}

void VideoCardPlayerController::StopPlay() { StopCard(); }

}  // namespace publisher
