#pragma once
// Base of the modules that own one area of persisted progress (levels, board, shop, tasks).
// A module's constructor only sets field defaults; Init loads the store and the tables and
// is run once by DataManager on the first request.
#include <string>

namespace core {

class DataModule {
 public:
  virtual ~DataModule() = default;
  // The runtime type's name without namespace: the registry key.
  virtual std::string GetName() const;
  virtual void Init() {}
  virtual void OnUpdateSec() {}
  virtual void OnPause(bool /*state*/) {}

  bool isInit = false;
};

}  // namespace core
