#pragma once
// On a pooled object: returns the object to the pool whenever it is deactivated, and,
// with isAutoPool, deactivates it by itself poolTime seconds (scaled) after each
// activation. Layout fields: "poolTime", "isAutoPool".
#include "platform/component.h"

namespace core {

class PoolItemInfo : public platform::Component {
 public:
  float poolTime = 2;
  bool isAutoPool = false;

  void Recive();
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine RemoveSelf();
};

}  // namespace core
