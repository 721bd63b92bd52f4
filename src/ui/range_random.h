#pragma once
// Drops the node at a random local position inside a box, once each time it is shown (one
// frame later); each coordinate is drawn between the corners' values, ends included.
// Layout fields: "Range_MinPos", "Range_MaxPos" ([x, y, z]).
#include "platform/component.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace ui {

class RangeRandom final : public platform::Component {
 public:
  platform::Vector3 Range_MinPos;
  platform::Vector3 Range_MaxPos;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;

 private:
  platform::Routine Place();
};

}  // namespace ui
