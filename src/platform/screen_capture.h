#pragma once
// Pictures of the screen asked for by the game (a development tool's key), taken by the
// front end that draws: the next drawn frame is saved to the path asked for.
#include <filesystem>
#include <optional>

#include "platform/engine.h"

namespace platform {

class ScreenCapture final : public EngineService {
 public:
  explicit ScreenCapture(Engine&) {}
  void Request(std::filesystem::path path) { pending_ = std::move(path); }
  bool Pending() const { return pending_.has_value(); }
  // The path of the picture to take now, once.
  std::optional<std::filesystem::path> Take() { return std::exchange(pending_, std::nullopt); }

 private:
  std::optional<std::filesystem::path> pending_;
};

}  // namespace platform
