/*
 * Paces a single video card by counting Play calls down in session state, and restarts the count
 * only at the end of a Play that went through.
 */
#include "publisher/game_center_player_controller.h"

#include "publisher/session_state.h"
#include "publisher/video_manager.h"

namespace publisher::gamecenter::video {

namespace {

struct SingleCards {
  int leftIntervalTimes = 1;
};

SingleCards& Singles() { return SessionState<SingleCards>(); }

struct SingleTurn : VideoCard::Turns {};

}  // namespace

VideoCard::Turns& PlayerController::Turn() { return SessionState<SingleTurn>(); }

int PlayerController::LeftIntervalTimes() { return Singles().leftIntervalTimes; }

void PlayerController::Play() {
  VideoManager::GetVideo();
  // From the starting 1, the first Play gives 0 and returns; the second gives -1 and goes on. The
  // count falls even while videos are disabled.
  if (--Singles().leftIntervalTimes >= 0 || !VideoManager::GetEnable()) return;
  StartCard();
  if (PlayerReady()) {
    PlayPrepared();
  } else if (!PrepareVideo()) {
    // The count stays below zero, so the next Play tries again.
    return;
  }
  LogPlay();
  Singles().leftIntervalTimes = VideoManager::PlayerIntervalTimes();
}

void PlayerController::StopPlay() {
  StopCard();
  PrepareVideo();
}

}  // namespace publisher::gamecenter::video
