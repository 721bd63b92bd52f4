#pragma once
#include <cstdint>

namespace platform {

// The frame loop's clock. Scaled time stands still at timeScale 0.
struct FrameTime {
  double deltaTime = 0;          // scaled seconds of this frame
  double unscaledDeltaTime = 0;  // real seconds of this frame
  double timeScale = 1;
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // real seconds since start
  std::int64_t frameCount = 0;
};

}  // namespace platform
