#pragma once
// A value shared by every object of one kind for one game session: back to its first value
// at each GameSession::Reset (the driver's restart), like the statics of a freshly started
// app. One value per type T.
#include "core/game_session.h"

namespace publisher {

template <class T>
T& SessionState() {
  static T state;
  static bool armed = false;
  if (!armed) {
    armed = true;
    core::GameSession::AtReset([] {
      state = T{};
      armed = false;
    });
  }
  return state;
}

}  // namespace publisher
