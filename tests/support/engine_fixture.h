#pragma once
// An engine on a fresh data folder with a simulated clock and a fixed seed, stepped in
// 1/60 s frames.
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() { Reset(); }

  // A fresh engine on the same data folder, as after a relaunch.
  void Reset() {
    engine.reset();
    engine = MakeTestEngine(dir.Path());
    clock_ = &static_cast<platform::SimulatedClock&>(engine->GetClock());
  }

  // Before the derived fixture's members go: the scene's hooks may still use them.
  void TearDown() override { engine.reset(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0 / 60.0);
  }
  platform::SimulatedClock& Clock() { return *clock_; }

  TempDir dir;
  LogCapture log;
  std::unique_ptr<platform::Engine> engine;

 private:
  platform::SimulatedClock* clock_ = nullptr;
};

}  // namespace testing_support
