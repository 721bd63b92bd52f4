#pragma once
// The `state` reply: one JSON object of the game's observable figures. Field names, once
// released, never change.
#include <nlohmann/json.hpp>

namespace app {

class GameHost;

nlohmann::json CollectState(GameHost& host);
// A dotted path into the state ("board.3", "battle.enemies.0.hp"); null when absent.
const nlohmann::json* FindPath(const nlohmann::json& state, const std::string& path);
// Numbers compare as numbers, everything else as text.
bool MatchesExpected(const nlohmann::json& actual, const std::string& expected);
std::string AsText(const nlohmann::json& value);

}  // namespace app
