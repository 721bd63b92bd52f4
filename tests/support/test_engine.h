#pragma once
// An engine for tests and benchmarks: the given data folder, resource overlays searched
// before the built-in resources, seed 1, and a simulated clock that starts at
// FixedStartTicks and moves only with frames.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine.h"

namespace testing_support {

// 2026-01-01 00:00:00 local time.
constexpr std::int64_t FixedStartTicks = 639'028'224'000'000'000;

inline std::unique_ptr<platform::Engine> MakeTestEngine(const std::filesystem::path& dataDir,
                                                        std::vector<std::filesystem::path> overlays = {}) {
  platform::EngineOptions options;
  options.dataDir = dataDir;
  options.resourceOverlays = std::move(overlays);
  options.seed = 1;
  options.clock = std::make_unique<platform::SimulatedClock>(FixedStartTicks);
  return std::make_unique<platform::Engine>(std::move(options));
}

}  // namespace testing_support
