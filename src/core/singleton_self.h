#pragma once
// A plain object created on first access and kept until GameSession::Reset (for the
// process, in the game): GameManager, DataManager, UIManager, PoolManager.
#include <memory>

#include "core/game_session.h"

namespace core {

template <class T>
class SingletonSelf {
 public:
  static T& Instance() {
    if (!instance_) {
      instance_ = std::make_unique<T>();
      GameSession::AtReset([] { instance_.reset(); });
    }
    return *instance_;
  }
  static bool HasInstance() { return instance_ != nullptr; }

 protected:
  SingletonSelf() = default;

 private:
  inline static std::unique_ptr<T> instance_;
};

}  // namespace core
