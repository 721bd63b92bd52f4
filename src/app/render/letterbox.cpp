/*
 * Works out the scale and the bars that centre a stage in a target.
 */
#include "app/render/letterbox.h"

#include <algorithm>
#include <cassert>

namespace app::render {

Letterbox Letterbox::Fit(int targetWidth, int targetHeight, float stageWidth, float stageHeight) {
  assert(stageWidth > 0 && stageHeight > 0 && "Letterbox::Fit needs a stage of positive size");
  Letterbox out;
  out.stageWidth = stageWidth;
  out.stageHeight = stageHeight;
  // 1920 x 1080 with a 1024 x 768 stage: min(1.875, 1.40625) = 1.40625, so offsetX is (1920 -
  // 1440) / 2 = 240 and offsetY 0.
  out.scale = std::max(0.0f, std::min(targetWidth / stageWidth, targetHeight / stageHeight));
  out.offsetX = (targetWidth - stageWidth * out.scale) * 0.5f;
  out.offsetY = (targetHeight - stageHeight * out.scale) * 0.5f;
  return out;
}

}  // namespace app::render
