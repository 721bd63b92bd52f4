#pragma once
// The sprites a screen's layout names, announced when the screen loads or is read ahead, for
// a renderer to decode before it next draws: a part of the screen shown later (a hidden
// panel, a screen read ahead and opened mid-battle) then reads no file on its first draw.
// Each path is announced once per engine; headless nothing takes them, and they stay as few
// as the game's sprites.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine.h"
#include "platform/text_hash.h"

namespace ui {

class ScreenSprites : public platform::EngineService {
 public:
  ScreenSprites() = default;
  explicit ScreenSprites(platform::Engine&) {}

  void Announce(std::string_view path);
  // The paths announced since the last call, in their first announcement's order.
  std::vector<std::string> Take();

 private:
  std::vector<std::string> pending_;
  std::unordered_set<std::string, platform::TextHash, std::equal_to<>> announced_;
};

}  // namespace ui
