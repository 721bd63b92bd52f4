#pragma once
// An engine fixture whose game singletons, event bus and tuning start fresh, as after a
// relaunch of the game. Relaunch() keeps the data folder and the clock's start.
#include "core/game_session.h"
#include "support/engine_fixture.h"

namespace testing_support {

class SessionFixture : public EngineFixture {
 protected:
  SessionFixture() { core::GameSession::Reset(); }
  ~SessionFixture() override {
    engine.reset();  // scene hooks may still reach the singletons
    core::GameSession::Reset();
  }

  void Relaunch() {
    engine.reset();
    core::GameSession::Reset();
    EngineFixture::Reset();
  }
};

}  // namespace testing_support
