/*
 * Each time it is enabled, waits a frame and then sets the node's local position from three
 * independent draws, one per axis, between the two corners read from the layout.
 */
#include "ui/range_random.h"

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"

namespace ui {

void RangeRandom::OnEnable() { StartRoutine(Place(), "RangeRandom.Place"); }

platform::Routine RangeRandom::Place() {
  co_await platform::WaitFrame{};
  platform::Random& random = platform::Engine::Current().GetRandom();
  // Equal corner values pin an axis: with y at 2 in both, the node lands at y 2.
  const float x = random.Range(Range_MinPos.x, Range_MaxPos.x);
  const float y = random.Range(Range_MinPos.y, Range_MaxPos.y);
  const float z = random.Range(Range_MinPos.z, Range_MaxPos.z);
  GetNode().SetLocalPosition({x, y, z});
}

void RangeRandom::Deserialize(const nlohmann::json& fields) {
  const platform::LayoutFields f(fields, *this);
  f.Read("Range_MinPos", Range_MinPos);
  f.Read("Range_MaxPos", Range_MaxPos);
}

}  // namespace ui
