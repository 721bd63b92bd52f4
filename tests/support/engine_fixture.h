#pragma once
// An engine on a fresh data folder with a simulated clock and a fixed seed, stepped in
// 1/60 s frames.
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace testing_support {

// 2026-01-01 00:00:00 local time.
constexpr std::int64_t FixedStartTicks = 639'028'224'000'000'000;

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() { Reset(); }

  // A fresh engine on the same data folder, as after a relaunch.
  void Reset() {
    engine.reset();
    platform::EngineOptions options;
    options.dataDir = dir.Path();
    options.seed = 1;
    auto clock = std::make_unique<platform::SimulatedClock>(FixedStartTicks);
    clock_ = clock.get();
    options.clock = std::move(clock);
    engine = std::make_unique<platform::Engine>(std::move(options));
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
