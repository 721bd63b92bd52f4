/*
 * The timed routine only deactivates the node; OnDisable then does the return, whoever switched
 * the object off.
 */
#include "core/pool_item_info.h"

#include <nlohmann/json.hpp>

#include "core/pool_manager.h"
#include "platform/node.h"

namespace core {

void PoolItemInfo::Deserialize(const nlohmann::json& fields) {
  poolTime = fields.value("poolTime", poolTime);
  isAutoPool = fields.value("isAutoPool", isAutoPool);
}

void PoolItemInfo::OnEnable() {
  if (isAutoPool) StartRoutine(RemoveSelf(), "RemoveSelf");
}

void PoolItemInfo::OnDisable() { Recive(); }

void PoolItemInfo::Recive() {
  // Ends a countdown still running, so it cannot cut short the object's next use.
  StopAllRoutines();
  PoolManager::Instance().AddPool(&GetNode());
}

platform::Routine PoolItemInfo::RemoveSelf() {
  co_await platform::WaitSeconds{poolTime};
  GetNode().SetActive(false);
}

}  // namespace core
