#pragma once
// The build settings in "resources/settings.json" (ad application key, remote tuning address,
// consent answers of the publisher stand-in...): read once per engine, by key. A missing
// file, a damaged one or a value of another type answers the caller's default.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace platform {

class BuildSettings final : public EngineService {
 public:
  static constexpr const char* ResourcePath = "settings";

  explicit BuildSettings(Engine& engine);

  std::string Text(std::string_view key, std::string_view defaultValue = "") const;
  bool Bool(std::string_view key, bool defaultValue) const;

 private:
  nlohmann::json values_;
};

}  // namespace platform
