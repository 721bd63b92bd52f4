#pragma once
// The screen the UI is shown on, in pixels. Headless runs use the 1080 x 1920 reference
// screen; the desktop front end sets the window's size.
#include "platform/engine.h"
#include "platform/math.h"

namespace platform::widgets {

class Screen final : public EngineService {
 public:
  static constexpr int ReferenceWidth = 1080;
  static constexpr int ReferenceHeight = 1920;

  explicit Screen(Engine&) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // A size of 0 or less is a caller's mistake; it keeps at least one pixel.
  void SetSize(int width, int height);

 private:
  int width_ = ReferenceWidth;
  int height_ = ReferenceHeight;
};

}  // namespace platform::widgets
