/*
 * Loads the settings object once at construction and answers typed look-ups from it.
 */
#include "platform/build_settings.h"

#include "platform/log.h"

namespace platform {

BuildSettings::BuildSettings(Engine& engine) {
  if (auto json = engine.GetResources().LoadJson(ResourcePath); json && json->is_object())
    values_ = std::move(*json);
  else if (json)
    Log::Error("settings: resources/settings.json is not an object; built-in defaults are used");
}

std::string BuildSettings::Text(std::string_view key, std::string_view defaultValue) const {
  // When no object was loaded, values_ is still null and the look-up goes straight to end().
  auto it = values_.is_object() ? values_.find(key) : values_.end();
  if (it == values_.end() || !it->is_string()) return std::string(defaultValue);
  return it->get<std::string>();
}

bool BuildSettings::Bool(std::string_view key, bool defaultValue) const {
  auto it = values_.is_object() ? values_.find(key) : values_.end();
  // Nothing is converted: a setting written as the string "true" or the number 1 yields
  // defaultValue.
  if (it == values_.end() || !it->is_boolean()) return defaultValue;
  return it->get<bool>();
}

}  // namespace platform
