/*
 * Picks the scene variant for the current level and turns a variant into its scene's name.
 * RandSceneType() stores its choice in indexScene, which BattleSceneName() reads, so the choice
 * has to come first.
 */
#include "app/player_ctrl_placeholder.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "core/data_manager.h"
#include "economy/level_data_module.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace app {

namespace {

// Always gives at least one part, so the caller can index the result: "1,3" gives "1" and "3",
// "1," gives "1" and an empty part. The parts are views into the text and must not outlive it.
std::vector<std::string_view> SplitAtComma(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

std::string PlayerCtrlPlaceholder::BattleSceneNameOf(SceneType variant) {
  const int index = static_cast<int>(variant);
  // Names count from 1 but the first has no number: 0 is "Battle", 1 is "Battle2", 4 is "Battle5".
  return index == 0 ? "Battle" : "Battle" + std::to_string(index + 1);
}

void PlayerCtrlPlaceholder::RandSceneType() {
  platform::Random& random = platform::Engine::Current().GetRandom();
  const auto& row = core::DataManager::Instance().GetDataModule<economy::LevelDataModule>().GetCurLevel();
  const std::string& range = row.ScenenIndexRange();
  if (range.empty()) {
    indexScene = static_cast<SceneType>(random.Range(0, SceneTypeCount));
    return;
  }
  const std::vector<std::string_view> parts = SplitAtComma(range);
  const std::string_view part = parts[static_cast<std::size_t>(random.Range(0, static_cast<int>(parts.size())))];
  int variant = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), variant);
  // The whole part must be a number: " 3" and "3x" are refused, as is an empty part.
  if (ec != std::errc() || end != part.data() + part.size() || variant < 0 || variant >= SceneTypeCount) {
    platform::Log::Error("Level_Item " + std::to_string(row.ID()) + ": ScenenIndexRange \"" + range +
                         "\" holds \"" + std::string(part) + "\", not a scene variant 0..4; using the day scene");
    variant = 0;
  }
  indexScene = static_cast<SceneType>(variant);
}

}  // namespace app
