/*
 * Builds the game's table manager around a loader that fetches file bytes from the engine.
 */
#include "economy/game_tables.h"

#include <utility>

#include "platform/engine.h"
#include "platform/resources.h"

namespace economy {

namespace {

config::TableLoader CurrentEngineLoader() {
  // Looks the engine up on every load, not when the loader is made.
  return [](const std::string& path) { return platform::Engine::Current().GetResources().LoadBytes(path); };
}

}  // namespace

GameTables::GameTables() : manager_(CurrentEngineLoader()) {}

void GameTables::ReadFrom(config::TableLoader loader) {
  Instance().manager_ = config::LocalModelManager(std::move(loader));
}

}  // namespace economy
