/*
 * Queues each new path once; Take empties the queue but not announced_, so a path already taken is
 * not queued again.
 */
#include "ui/screen_sprites.h"

#include <utility>

namespace ui {

void ScreenSprites::Announce(std::string_view path) {
  if (path.empty() || announced_.contains(path)) return;
  announced_.emplace(path);
  pending_.emplace_back(path);
}

std::vector<std::string> ScreenSprites::Take() { return std::exchange(pending_, {}); }

}  // namespace ui
