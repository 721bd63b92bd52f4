/*
 * Stores the screen size, clamping each side separately: (0, 600) becomes (1, 600).
 */
#include "platform/ui/screen.h"

#include <algorithm>

namespace platform::widgets {

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

}  // namespace platform::widgets
