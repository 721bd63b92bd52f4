#pragma once
// The game's shared configuration tables: the one LocalModelManager of the game, created
// on first use and forgotten at GameSession::Reset, so a fresh game in the same process
// reads the tables again. It lives here, above config, because DataManager sits in core,
// which knows nothing of the tables.
//
// Tables are read through the resources of the engine that is current when a table is
// first requested, never through a reference kept from an earlier engine.
#include "config/local_model_manager.h"
#include "config/table_loader.h"
#include "core/singleton_self.h"

namespace economy {

class GameTables : public core::SingletonSelf<GameTables> {
 public:
  GameTables();

  static config::LocalModelManager& localDataManager() { return Instance().manager_; }

  // Tests and tools: tables requested from now on are read through `loader`; tables read
  // before are dropped. Modules keep the tables they were initialised with.
  static void ReadFrom(config::TableLoader loader);

 private:
  config::LocalModelManager manager_;
};

}  // namespace economy
