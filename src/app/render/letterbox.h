#pragma once
// How the reference screen (the UI's screen pixels, origin lower left, y up) sits in a
// target of another size: scaled to fit whole, centred, bars on the sides left over.
// Target pixels have their origin at the upper left, y down.
#include "platform/math.h"

namespace app::render {

struct Letterbox {
  float scale = 1;
  float offsetX = 0, offsetY = 0;         // target pixels of the stage's upper-left corner
  float stageWidth = 0, stageHeight = 0;  // reference pixels

  static Letterbox Fit(int targetWidth, int targetHeight, float stageWidth, float stageHeight);

  platform::Vector2 ToTarget(platform::Vector2 screen) const {
    return {offsetX + screen.x * scale, offsetY + (stageHeight - screen.y) * scale};
  }
  // The reference screen point under a target pixel; it may lie outside the stage.
  platform::Vector2 ToScreen(float targetX, float targetY) const {
    return {(targetX - offsetX) / scale, stageHeight - (targetY - offsetY) / scale};
  }
  bool StageContains(platform::Vector2 screen) const {
    return screen.x >= 0 && screen.y >= 0 && screen.x <= stageWidth && screen.y <= stageHeight;
  }
};

}  // namespace app::render
