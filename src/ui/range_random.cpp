#include "ui/range_random.h"

#include "platform/engine.h"
#include "platform/motion/layout_fields.h"
#include "platform/node.h"

namespace ui {

void RangeRandom::OnEnable() { StartRoutine(Place(), "RangeRandom.Place"); }

platform::Routine RangeRandom::Place() {
  co_await platform::WaitFrame{};
  platform::Random& random = platform::Engine::Current().GetRandom();
  const float x = random.Range(Range_MinPos.x, Range_MaxPos.x);
  const float y = random.Range(Range_MinPos.y, Range_MaxPos.y);
  const float z = random.Range(Range_MinPos.z, Range_MaxPos.z);
  GetNode().SetLocalPosition({x, y, z});
}

void RangeRandom::Deserialize(const nlohmann::json& fields) {
  using platform::layout_fields::ReadVector3;
  const std::string where = "RangeRandom on " + GetNode().Name();
  Range_MinPos = ReadVector3(fields, "Range_MinPos", Range_MinPos, where);
  Range_MaxPos = ReadVector3(fields, "Range_MaxPos", Range_MaxPos, where);
}

}  // namespace ui
