#include "core/game_session.h"

#include <utility>
#include <vector>

#include "core/data_config.h"
#include "core/event_manager.h"

namespace core {

namespace {
std::vector<std::function<void()>>& Pending() {
  static std::vector<std::function<void()>> pending;
  return pending;
}
}  // namespace

void GameSession::AtReset(std::function<void()> forget) { Pending().push_back(std::move(forget)); }

void GameSession::Reset() {
  // A destructor run here may register again (a singleton touched while another dies);
  // keep draining until nothing is left.
  while (!Pending().empty()) {
    auto batch = std::move(Pending());
    Pending().clear();
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) (*it)();
  }
  EventManager::Clear();
  DataConfig::ResetRemoteTuning();
}

}  // namespace core
